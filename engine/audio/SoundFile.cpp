/*
 * Opens a sound through the file gate, hands the descriptor to libsndfile and checks the header
 * against the sound limits. The rate, channel count and announced frames are kept only when they
 * pass. readStereo then turns any channel layout into interleaved stereo. Stereo files are read
 * straight into the caller's buffer; other layouts go through a scratch chunk. The destructor
 * closes both the libsndfile handle and the descriptor.
 */
#include "engine/audio/SoundFile.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>

#include "engine/util/Files.h"
#include "engine/util/Limits.h"

namespace Audio {

namespace {

// Frames per scratch read for files that are not stereo; a larger request is served in chunks of
// this size.
constexpr std::size_t kScratchFrames = 1024;

// Why the header gives no sound the game plays; empty when it gives one.
std::string headerFault(const SF_INFO& info) {
    using namespace Util::SoundLimit;
    // Checked before the range tests, so a header with no frames, rate or channels is told as
    // holding no sound.
    if (info.frames <= 0 || info.samplerate <= 0 || info.channels <= 0) return "holds no sound";
    if (info.samplerate < kLowestRate || info.samplerate > kHighestRate) {
        return "a sample rate of " + std::to_string(info.samplerate) + " Hz, which no sound has (" +
               std::to_string(kLowestRate) + " to " + std::to_string(kHighestRate) + " Hz)";
    }
    if (info.channels > kChannels) {
        return std::to_string(info.channels) + " channels, more than " + std::to_string(kChannels);
    }
    return "";
}

}  // namespace

SoundFile::SoundFile(const std::string& path) {
    // libsndfile reads the file itself, from a descriptor the gate opened on a file fit to read.
    m_descriptor = Util::openFile(path, Util::FileLimit::kSound, m_fault);
    if (m_descriptor < 0) return;
    SF_INFO info{};
    // SF_FALSE keeps libsndfile from closing the descriptor, so the destructor closes it exactly
    // once.
    m_file = sf_open_fd(m_descriptor, SFM_READ, &info, SF_FALSE);
    if (!m_file) {
        m_fault = "not a sound the game can read";
        return;
    }
    m_fault = headerFault(info);
    if (!m_fault.empty()) {
        // A rejected header drops the handle so that isOpen turns false; the descriptor stays open
        // until destruction.
        sf_close(m_file);
        m_file = nullptr;
        return;
    }
    m_sampleRate = info.samplerate;
    m_channels = info.channels;
    m_announcedFrames = static_cast<std::size_t>(info.frames);
    // Stereo needs no scratch; 6 channels, for example, take 1024 x 6 = 6144 floats.
    if (m_channels != 2) m_scratch.resize(kScratchFrames * static_cast<std::size_t>(m_channels));
}

SoundFile::~SoundFile() {
    if (m_file) sf_close(m_file);
    if (m_descriptor >= 0) ::close(m_descriptor);
}

bool SoundFile::isOpen() const { return m_file != nullptr; }

int SoundFile::sampleRate() const { return m_sampleRate; }

std::size_t SoundFile::readStereo(float* stereo, std::size_t frames) {
    if (!m_file) return 0;
    if (m_channels == 2) {
        const sf_count_t readCount = sf_readf_float(m_file, stereo, static_cast<sf_count_t>(frames));
        return readCount > 0 ? static_cast<std::size_t>(readCount) : 0;
    }
    std::size_t done = 0;
    while (done < frames) {
        const auto want = static_cast<sf_count_t>(std::min(kScratchFrames, frames - done));
        const sf_count_t readCount = sf_readf_float(m_file, m_scratch.data(), want);
        if (readCount <= 0) break;
        for (sf_count_t i = 0; i < readCount; ++i) {
            const float* pFrame = m_scratch.data() + i * m_channels;
            float* pOut = stereo + 2 * (done + static_cast<std::size_t>(i));
            pOut[0] = pFrame[0];
            // Mono copies its one sample to both sides; with three or more channels only the first
            // two of each frame are kept.
            pOut[1] = m_channels == 1 ? pFrame[0] : pFrame[1];
        }
        done += static_cast<std::size_t>(readCount);
        // A short read means the file has ended, so the loop stops instead of asking again.
        if (readCount < want) break;
    }
    return done;
}

// False when the file never opened or the seek back to the first frame fails.
bool SoundFile::rewind() { return m_file && sf_seek(m_file, 0, SEEK_SET) == 0; }

}  // namespace Audio
