/*
 * Plays a SampleBuffer held in memory. Each reader from createReader keeps its own shared pointer
 * to the samples and its own position, so voices read one buffer at different places. setSamples
 * swaps the buffer only for readers made later. A source with no samples gives no reader and
 * reports 0 frames and rate.
 */
#include "engine/audio/BufferedSource.h"

#include <algorithm>

namespace Audio {

namespace {

class BufferReader : public SourceReader {
public:
    explicit BufferReader(std::shared_ptr<const SampleBuffer> samples) : m_samples(std::move(samples)) {}

    int sampleRate() const override { return m_samples->sampleRate; }

    std::size_t read(float* stereo, std::size_t frames) override {
        // The count is clamped to the frames left, so position never passes frameCount: with 10
        // frames left and 64 asked, 10 are copied, and at the end 0 is returned.
        const std::size_t count = std::min(frames, m_samples->frameCount() - m_position);
        // Frames are interleaved left/right pairs, so frame n starts at float 2n.
        const float* pFrom = m_samples->stereo.data() + 2 * m_position;
        std::copy(pFrom, pFrom + 2 * count, stereo);
        m_position += count;
        return count;
    }

    bool rewind() override {
        m_position = 0;
        return true;
    }

private:
    std::shared_ptr<const SampleBuffer> m_samples;
    std::size_t m_position = 0;
};

}  // namespace

std::unique_ptr<SourceReader> BufferedSource::createReader() const {
    if (!m_samples) return nullptr;
    return std::make_unique<BufferReader>(m_samples);
}

std::size_t BufferedSource::frameCount() const { return m_samples ? m_samples->frameCount() : 0; }

int BufferedSource::sampleRate() const { return m_samples ? m_samples->sampleRate : 0; }

bool BufferedSource::setSamples(std::shared_ptr<const SampleBuffer> samples) {
    if (!samples || samples->frameCount() == 0 || samples->sampleRate <= 0) return false;
    m_samples = std::move(samples);
    return true;
}

}  // namespace Audio
