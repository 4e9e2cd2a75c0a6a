#pragma once
#include <string>
#include <vector>

namespace Zelmo {

// A sound file that did not load, and why.
struct SoundFault {
    std::string file;
    std::string reason;
};

// The lines that tell the player which of the sound files the configuration names (`files`)
// did not load, each ending in what the game does without them: one per file ("<file>: <reason>;
// playing on without it"), but one for the files of a folder left out for one reason ("data/sounds:
// 35 of its 41 sounds could not be loaded (each <reason>); playing on without them"), and one for a
// folder of several files none of which loaded: the folder and why, when it cannot be read
// ("data/sounds: missing; playing on without its 41 sounds"), else why its files did not load.
std::vector<std::string> soundFaultLines(const std::vector<std::string>& files, const std::vector<SoundFault>& faults);

}  // namespace Zelmo
