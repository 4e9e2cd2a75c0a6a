/*
 * Keeps one atomic count of bytes held against a fixed capacity: take adds to it with a
 * compare-and-swap loop and hands out a Share, and that Share's destruction, move-assignment or
 * shrinking subtracts its bytes again.
 */
#include "engine/util/MemoryBudget.h"

#include <utility>

#include "engine/util/Limits.h"

namespace Util {

MemoryBudget::MemoryBudget(size_t capacity) : m_capacity(capacity) {}

MemoryBudget& MemoryBudget::game() {
    static MemoryBudget budget(HeldLimit::kInAll);
    return budget;
}

bool MemoryBudget::take(size_t bytes, Share& share, std::string& reason) {
    size_t held = m_held.load();
    do {
        // Tested as capacity minus held, which cannot wrap because held never passes capacity;
        // when the exchange fails, held is reloaded and the test runs again.
        if (bytes > m_capacity - held) {
            reason = "past the " + std::to_string(m_capacity / kMiB) + " MiB the game holds from its files in all";
            return false;
        }
    } while (!m_held.compare_exchange_weak(held, held + bytes));
    share = Share(this, bytes);
    return true;
}

MemoryBudget::Share::Share(Share&& other) noexcept
    : m_budget(std::exchange(other.m_budget, nullptr)), m_bytes(std::exchange(other.m_bytes, 0)) {}

MemoryBudget::Share& MemoryBudget::Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        giveBack();
        m_budget = std::exchange(other.m_budget, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

MemoryBudget::Share::~Share() { giveBack(); }

void MemoryBudget::Share::shrinkTo(size_t bytes) {
    // A share never grows here: a size at or above what it holds leaves it as it is.
    if (!m_budget || bytes >= m_bytes) return;
    m_budget->m_held -= m_bytes - bytes;
    m_bytes = bytes;
}

void MemoryBudget::Share::giveBack() {
    if (m_budget) m_budget->m_held -= m_bytes;
    m_budget = nullptr;
    m_bytes = 0;
}

}  // namespace Util
