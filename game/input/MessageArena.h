#pragma once
#include <flatbuffers/flatbuffers.h>

#include <cstddef>
#include <cstdint>

namespace Zelmo {

// Lends a message builder its first buffer from within itself, so that an event message of a
// key press, a few dozen bytes, takes no memory from the heap; a message that outgrows it moves
// to the heap. One builder at a time, which must not outlive the arena.
class MessageArena : public flatbuffers::Allocator {
public:
    static constexpr size_t kBytes = 256;

    uint8_t* allocate(size_t size) override {
        if (!m_lent && size <= kBytes) {
            m_lent = true;
            return m_bytes;
        }
        return new uint8_t[size];
    }

    void deallocate(uint8_t* bytes, size_t) override {
        if (bytes == m_bytes) {
            m_lent = false;
        } else {
            delete[] bytes;
        }
    }

private:
    alignas(std::max_align_t) uint8_t m_bytes[kBytes];
    bool m_lent = false;
};

}  // namespace Zelmo
