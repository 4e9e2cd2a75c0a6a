#pragma once

#include <string>

#include "engine/audio/BufferedSource.h"

namespace Audio {

// A sound file decoded whole at load (WAV, Ogg Vorbis); voices resample it to the output rate.
class Wav : public BufferedSource {
public:
    // False, keeping what was loaded before, when the file cannot be read, is not a sound, holds
    // no frames or decodes to more than 256 MiB; loadError then says which.
    bool load(const std::string& path);
    const std::string& loadError() const { return m_loadError; }

private:
    std::string m_loadError;
};

}  // namespace Audio
