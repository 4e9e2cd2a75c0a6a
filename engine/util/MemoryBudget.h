#pragma once
#include <atomic>
#include <cstddef>
#include <string>

namespace Util {

// What the game holds from its files (decoded sounds, speech, fonts, pictures) against one budget,
// so that no number of files, or of entries naming one file, grows it without bound. A holder
// takes a share before it allocates (or, for what only its making can size, such as a baked font
// atlas, as soon as it is made, and lets it go when refused) and keeps it as long as it keeps what
// it read; the share goes back when it is destroyed, on whichever thread drops the last of what it
// held.
class MemoryBudget {
public:
    explicit MemoryBudget(size_t capacity);
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // The game's own, of HeldLimit::kInAll.
    static MemoryBudget& game();

    class Share {
    public:
        Share() = default;
        Share(Share&& other) noexcept;
        Share& operator=(Share&& other) noexcept;
        ~Share();
        size_t bytes() const { return m_bytes; }

    private:
        friend class MemoryBudget;
        Share(MemoryBudget* budget, size_t bytes) : m_budget(budget), m_bytes(bytes) {}
        void giveBack();

        MemoryBudget* m_budget = nullptr;
        size_t m_bytes = 0;
    };

    // False, taking nothing, when the bytes are more than is left; the reason then says so in a
    // few words, for a line that names the file.
    bool take(size_t bytes, Share& share, std::string& reason);

    size_t capacity() const { return m_capacity; }
    size_t held() const { return m_held.load(); }

private:
    const size_t m_capacity;
    std::atomic<size_t> m_held{0};
};

}  // namespace Util
