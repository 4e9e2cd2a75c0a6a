#pragma once

#include <string>

#include "engine/audio/BufferedSource.h"
#include "engine/audio/DecodedSounds.h"

namespace Audio {

// A sound file decoded whole at load (WAV, Ogg Vorbis); voices resample it to the output rate.
class Wav : public BufferedSource {
public:
    // False, keeping what was loaded before, when the file cannot be read, is not a sound, holds
    // no frames or decodes to more than one file or the budget may hold; loadError then says which.
    // Sources loaded through one DecodedSounds share the samples of a file they both name.
    bool load(const std::string& path, DecodedSounds& decoded);
    // The same, decoded for this source alone.
    bool load(const std::string& path);
    const std::string& loadError() const { return m_loadError; }

private:
    std::string m_loadError;
};

}  // namespace Audio
