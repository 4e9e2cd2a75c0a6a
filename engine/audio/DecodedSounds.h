#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/BufferedSource.h"
#include "engine/util/FileIdentity.h"
#include "engine/util/MemoryBudget.h"

namespace Audio {

// Sound files decoded whole, each once however many sounds name it: a file asked for again, by
// any name that leads to it, shares the samples decoded first for as long as a sound holds them.
// What is decoded takes its share of the budget, and no file decodes to more than
// HeldLimit::kDecodedSound; both are held to before the samples are allocated, from the frames
// the file's header announces, and again while it decodes, for a header that belies its file.
class DecodedSounds {
public:
    explicit DecodedSounds(Util::MemoryBudget& budget = Util::MemoryBudget::game());

    // Null, with the fault in a few words, when the file cannot be read, is not a sound, holds no
    // frames, or decodes to more than one file or the budget may hold.
    std::shared_ptr<const SampleBuffer> decode(const std::string& path, std::string& fault);

private:
    Util::MemoryBudget& m_budget;
    std::map<Util::FileId, std::weak_ptr<const SampleBuffer>> m_decoded;
};

}  // namespace Audio
