#include "engine/audio/Wav.h"

#include <string>

#include "engine/audio/SoundFile.h"

namespace Audio {

namespace {

// A compressed file within the size limit may still decode to far more than memory holds.
constexpr std::size_t kMostHeldBytes = std::size_t(256) << 20;

}  // namespace

bool Wav::load(const std::string& path) {
    SoundFile file(path);
    m_loadError = file.fault();
    if (!file.isOpen()) return false;
    // Read to the real end: a compressed file's announced length is only an estimate.
    constexpr std::size_t kChunkFrames = 4096;
    constexpr std::size_t kMostFloats = kMostHeldBytes / sizeof(float);
    SampleBuffer samples;
    samples.sampleRate = file.sampleRate();
    std::size_t readCount = 0;
    do {
        const std::size_t start = samples.stereo.size();
        if (start + 2 * kChunkFrames > kMostFloats) {
            m_loadError = "more than " + std::to_string(kMostHeldBytes >> 20) + " MiB once decoded, too long to hold";
            return false;
        }
        samples.stereo.resize(start + 2 * kChunkFrames);
        readCount = file.readStereo(samples.stereo.data() + start, kChunkFrames);
        samples.stereo.resize(start + 2 * readCount);
    } while (readCount == kChunkFrames);
    samples.stereo.shrink_to_fit();
    return setSamples(std::move(samples));
}

}  // namespace Audio
