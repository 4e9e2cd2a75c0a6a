#include "engine/audio/DecodedSounds.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/audio/SoundFile.h"
#include "engine/util/Limits.h"

namespace Audio {

namespace {

constexpr std::size_t kBytesPerFrame = 2 * sizeof(float);
constexpr std::size_t kMostFrames = Util::HeldLimit::kDecodedSound / kBytesPerFrame;

std::string tooLong() {
    return "more than " + std::to_string(Util::HeldLimit::kDecodedSound / Util::kMiB) +
           " MiB once decoded, too long to hold";
}

// Reads to the real end, into room taken for the announced frames: a compressed file's announced
// length is only an estimate, so one that runs on past it takes more room as it goes, and stops
// at the first chunk more than the limit or the budget allows; one that ends short of it keeps
// only what it holds.
bool readWhole(SoundFile& file, SampleBuffer& samples, Util::MemoryBudget& budget, std::string& fault) {
    constexpr std::size_t kChunkFrames = 4096;
    std::size_t room = file.announcedFrames();
    if (room > kMostFrames) {
        fault = tooLong();
        return false;
    }
    if (!budget.take(room * kBytesPerFrame, samples.share, fault)) return false;
    samples.stereo.reserve(2 * room);
    std::vector<float> chunk(2 * kChunkFrames);
    std::size_t frames = 0;
    std::size_t readCount = 0;
    while ((readCount = file.readStereo(chunk.data(), kChunkFrames)) > 0) {
        if (frames + readCount > room) {
            const std::size_t grown = std::min(kMostFrames, std::max(room + room / 2, frames + kChunkFrames));
            if (frames + readCount > grown) {
                fault = tooLong();
                return false;
            }
            // The old room is held until the new is taken, as the vector holds both while it moves.
            Util::MemoryBudget::Share grownShare;
            if (!budget.take(grown * kBytesPerFrame, grownShare, fault)) return false;
            samples.stereo.reserve(2 * grown);
            samples.share = std::move(grownShare);
            room = grown;
        }
        samples.stereo.insert(samples.stereo.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(2 * readCount));
        frames += readCount;
        if (readCount < kChunkFrames) break;
    }
    // A compressed file may announce far more frames than it holds: the room taken for them is
    // not kept, nor its share of the budget.
    if (frames < room) {
        samples.stereo.shrink_to_fit();
        samples.share.shrinkTo(frames * kBytesPerFrame);
    }
    return true;
}

}  // namespace

DecodedSounds::DecodedSounds(Util::MemoryBudget& budget) : m_budget(budget) {}

std::shared_ptr<const SampleBuffer> DecodedSounds::decode(const std::string& path, std::string& fault) {
    Util::FileId id{};
    const bool known = Util::fileId(path, id);
    if (known) {
        if (auto shared = m_decoded[id].lock()) return shared;
    }
    SoundFile file(path);
    fault = file.fault();
    if (!file.isOpen()) return nullptr;
    SampleBuffer samples;
    samples.sampleRate = file.sampleRate();
    if (!readWhole(file, samples, m_budget, fault)) return nullptr;
    if (samples.frameCount() == 0) {
        fault = "holds no sound";
        return nullptr;
    }
    auto decoded = std::make_shared<const SampleBuffer>(std::move(samples));
    if (known) m_decoded[id] = decoded;
    return decoded;
}

}  // namespace Audio
