#pragma once

#include <string>

#include "engine/audio/BufferedSource.h"
#include "engine/util/MemoryBudget.h"

namespace Audio {

// English speech synthesised once, when the text is set, and then played like a decoded file. Its
// samples take their share of the budget of what the game holds, as a decoded file's do.
class Speech : public BufferedSource {
public:
    // False, keeping what was said before, when the text yields no sound, the synthesiser cannot
    // start (its voice data missing, say) or the samples are past what is left of the budget;
    // loadError then says which. The synthesiser is tried once per process.
    bool setText(const std::string& text, Util::MemoryBudget& budget = Util::MemoryBudget::game());
    const std::string& loadError() const { return m_loadError; }

private:
    std::string m_loadError;
};

}  // namespace Audio
