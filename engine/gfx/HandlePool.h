#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/Handles.h"

namespace gfx {

// The indices and generations of one kind of resource. Reuses released indices before growing,
// so handles stay small and dense; each reuse of an index starts a new generation of it, so
// handles to what it held before no longer match. A pool hands out and takes back handles of its
// own kind only.
template <typename Tag>
class HandlePool {
public:
    static constexpr uint16_t Capacity = 4096;

    // An invalid handle when the pool is full.
    Handle<Tag> alloc() {
        Handle<Tag> handle;
        if (!m_free.empty()) {
            handle.idx = m_free.back();
            m_free.pop_back();
            m_alive[handle.idx] = true;
        } else if (m_alive.size() < Capacity) {
            handle.idx = static_cast<uint16_t>(m_alive.size());
            m_alive.push_back(true);
            m_generations.push_back(0);
        } else {
            return handle;
        }
        handle.generation = m_generations[handle.idx];
        return handle;
    }

    // The handle reads dead at once but still names its resource until recycle(), so a frame
    // that recorded work with it never sees the index reused. A handle that is not alive is
    // left alone.
    void release(Handle<Tag> handle) {
        if (!alive(handle)) {
            return;
        }
        m_alive[handle.idx] = false;
        m_released.push_back(handle.idx);
    }

    // The released indices come free, each in a new generation.
    void recycle() {
        for (uint16_t idx : m_released) {
            ++m_generations[idx];
        }
        m_free.insert(m_free.end(), m_released.begin(), m_released.end());
        m_released.clear();
    }

    // The handle's resource has not been released.
    bool alive(Handle<Tag> handle) const { return current(handle) && m_alive[handle.idx]; }

    // The handle's resource still exists: alive, or released in this frame.
    bool current(Handle<Tag> handle) const {
        return handle.idx < m_generations.size() && m_generations[handle.idx] == handle.generation;
    }

    // The handle the live resource at idx is known by; call only for an index that is alive.
    Handle<Tag> handleAt(uint16_t idx) const {
        Handle<Tag> handle;
        handle.idx = idx;
        handle.generation = m_generations[idx];
        return handle;
    }

    bool aliveAt(uint16_t idx) const { return idx < m_alive.size() && m_alive[idx]; }

private:
    std::vector<bool> m_alive;
    std::vector<uint16_t> m_generations;
    std::vector<uint16_t> m_free;
    std::vector<uint16_t> m_released;
};

// The entry of a table kept in step with a pool, grown to reach idx.
template <typename T>
T& slotFor(std::vector<T>& table, uint16_t idx) {
    if (table.size() <= idx) {
        table.resize(idx + 1u);
    }
    return table[idx];
}

}  // namespace gfx
