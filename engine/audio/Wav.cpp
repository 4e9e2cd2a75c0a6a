/*
 * Decodes a file whole through a DecodedSounds and hands the samples to this source.
 */
#include "engine/audio/Wav.h"

namespace Audio {

bool Wav::load(const std::string& path, DecodedSounds& decoded) {
    auto samples = decoded.decode(path, m_loadError);
    return samples && setSamples(std::move(samples));
}

bool Wav::load(const std::string& path) {
    DecodedSounds once;
    return load(path, once);
}

}  // namespace Audio
