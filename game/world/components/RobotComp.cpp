/*
 * Remembers junction cells in a fixed ring of slots. A visit to a cell already held bumps its
 * count, and a new cell overwrites the slot at the cursor. junctionVisits reads a count back, and
 * returns 0 for any cell not held.
 */
#include "game/world/components/RobotComp.h"

#include "game/world/level/Level.h"

namespace Zelmo {

void RobotComp::recordJunctionVisit(const Level& level, int cellX, int cellY) {
    if (junctions.empty()) return;
    const int exits = level.exitsAt(cellX, cellY);
    if (exits != 7 && exits != 11 && exits != 13 && exits != 14 && exits != 15) return;
    for (JunctionVisit& visit : junctions) {
        if (visit.x == cellX && visit.y == cellY) {
            visit.count += 1;
            return;
        }
    }
    junctions[size_t(junctionCursor)] = {cellX, cellY, 1};
    junctionCursor = (junctionCursor + 1) % int32_t(junctions.size());
}

int RobotComp::junctionVisits(int cellX, int cellY) const {
    for (const JunctionVisit& visit : junctions) {
        if (visit.x == cellX && visit.y == cellY) return visit.count;
    }
    return 0;
}

}  // namespace Zelmo
