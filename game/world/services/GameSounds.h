#pragma once

namespace Sound {
class SoundController;
}

namespace Zelmo {

// The game world's sounds: every one plays at full volume, centred.
class GameSounds {
public:
    explicit GameSounds(Sound::SoundController& sounds) : m_sounds(sounds) {}
    // The voice, which a looping sound needs to be stopped.
    int play(int id);
    void stop(int voice);

private:
    Sound::SoundController& m_sounds;
};

}  // namespace Zelmo
