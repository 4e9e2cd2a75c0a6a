/*
 * Keeps one singly linked list per grid cell, all threaded through a single preallocated entry
 * array, with index 0 marking the end of a list. insert calls findOverlap first, and findOverlap
 * leaves the box's cells in m_cells. Only when nothing overlaps does insert add one entry to each
 * of those cells. remove hands entries back through m_freed, and takeEntry reuses them before
 * fresh ones; reset empties every list at once.
 */
#include "game/world/level/EntityGrid.h"

#include <algorithm>

namespace Zelmo {
namespace {

// Edges count on both sides: boxes spanning x 0..10 and x 10..20 overlap.
bool overlaps(const IntBox& q, const IntBox& e) {
    return q.x <= e.x + e.w && q.x + q.w >= e.x && q.y <= e.y + e.h && q.y + q.h >= e.y;
}

// Rounds up and never gives less than one: 100 pixels in 32-pixel cells (shift 5) give (100 + 31)
// >> 5 = 4 cells.
int cellsFor(int pixels, int shift) {
    const int size = 1 << shift;
    return std::max(1, (pixels + size - 1) >> shift);
}

}  // namespace

void EntityGrid::init(int width, int height, int shift, int maxEntities) {
    m_shift = std::clamp(shift, 0, 30);
    m_columns = cellsFor(std::max(width, 1), m_shift);
    m_rows = cellsFor(std::max(height, 1), m_shift);
    // Four registrations per entity, plus entry 0, which is never handed out.
    m_entries.assign(size_t(std::max(maxEntities, 0)) * 4 + 1, Entry{});
    m_heads.assign(size_t(m_columns) * size_t(m_rows), 0);
    m_freed.clear();
    m_freed.reserve(m_entries.size());
    m_cells.reserve(16);
    m_nextUnused = 1;
}

void EntityGrid::reset() {
    // Old entries stay in the array but become unreachable; rewinding m_nextUnused and clearing
    // m_freed lets them be handed out again.
    std::fill(m_heads.begin(), m_heads.end(), 0);
    m_freed.clear();
    m_nextUnused = 1;
}

int EntityGrid::cellOf(int x, int y) const {
    // Shifts first, then clamps: with 32-pixel cells and 4 columns, x = 200 gives 6, which clamps
    // to 3; a negative x clamps to 0.
    const int column = std::clamp(x >> m_shift, 0, m_columns - 1);
    const int row = std::clamp(y >> m_shift, 0, m_rows - 1);
    return row * m_columns + column;
}

void EntityGrid::coverCells(const IntBox& box) {
    m_cells.clear();
    auto add = [this](int cell) {
        if (std::find(m_cells.begin(), m_cells.end(), cell) == m_cells.end()) m_cells.push_back(cell);
    };
    add(cellOf(box.x, box.y));
    add(cellOf(box.x, box.y + box.h));
    add(cellOf(box.x + box.w, box.y + box.h));
    add(cellOf(box.x + box.w, box.y));
    const int first = cellOf(box.x, box.y), last = cellOf(box.x + box.w, box.y + box.h);
    const int firstColumn = first % m_columns, lastColumn = last % m_columns;
    // When the first and last cells are at most one column and one row apart, the four corners
    // already name every covered cell.
    if (lastColumn - firstColumn < 2 && last / m_columns - first / m_columns < 2) return;
    for (int row = first / m_columns; row <= last / m_columns; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) add(row * m_columns + column);
    }
}

ecs::Entity EntityGrid::findOverlap(const IntBox& box) {
    if (m_heads.empty()) return {};
    // Leaves the box's cells in m_cells, and insert reuses them.
    coverCells(box);
    for (int cell : m_cells) {
        for (int32_t i = m_heads[size_t(cell)]; i != 0; i = m_entries[size_t(i)].next) {
            if (overlaps(box, m_entries[size_t(i)].box)) return m_entries[size_t(i)].entity;
        }
    }
    return {};
}

int32_t EntityGrid::takeEntry() {
    if (!m_freed.empty()) {
        const int32_t index = m_freed.back();
        m_freed.pop_back();
        return index;
    }
    return m_nextUnused++;
}

ecs::Entity EntityGrid::insert(const ecs::Entity& entity, const IntBox& box) {
    const ecs::Entity other = findOverlap(box);
    if (other.isValid() || m_heads.empty()) return other;
    // Room is the freed entries plus those never handed out. With 9 entries, m_nextUnused at 7 and
    // none freed, a box over 4 cells does not fit.
    const size_t room = m_freed.size() + (m_entries.size() - size_t(m_nextUnused));
    if (m_cells.size() > room) return {};
    for (int cell : m_cells) {
        const int32_t index = takeEntry();
        // Each entry is pushed onto the head of its cell's list, so a list yields its newest
        // entries first.
        m_entries[size_t(index)] = Entry{entity, box, m_heads[size_t(cell)]};
        m_heads[size_t(cell)] = index;
    }
    return {};
}

bool EntityGrid::cellHolds(int cell, const ecs::Entity& entity) const {
    if (cell < 0 || size_t(cell) >= m_heads.size()) return false;
    for (int32_t i = m_heads[size_t(cell)]; i != 0; i = m_entries[size_t(i)].next) {
        if (m_entries[size_t(i)].entity == entity) return true;
    }
    return false;
}

bool EntityGrid::remove(const ecs::Entity& entity, const IntBox& box) {
    if (m_heads.empty()) return false;
    coverCells(box);
    for (int cell : m_cells) {
        // Every cell is checked before any is changed, so a box other than the one inserted
        // removes nothing.
        if (!cellHolds(cell, entity)) return false;
    }
    for (int cell : m_cells) {
        // Walking a pointer to the link unlinks entries in place, and every entry of the entity in
        // the cell goes.
        int32_t* link = &m_heads[size_t(cell)];
        while (*link != 0) {
            Entry& entry = m_entries[size_t(*link)];
            if (entry.entity == entity) {
                m_freed.push_back(*link);
                *link = entry.next;
            } else {
                link = &entry.next;
            }
        }
    }
    return true;
}

}  // namespace Zelmo
