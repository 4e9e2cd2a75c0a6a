/*
 * Builds a robot's brain from its kind's shared tuning and keeps a ring of junction visit counts,
 * the same bookkeeping as RobotComp.
 */
#include "game/world/components/RobotComps.h"

#include <utility>

#include "game/world/level/Level.h"

namespace Zelmo {

// This reads tuning after moving into it, which works only because tuning is declared before
// junctions and walk. A junctionMemory of 0 or less leaves no slots, so visits are never recorded.
RobotBrain::RobotBrain(std::shared_ptr<const RobotTuning> kindTuning)
    : tuning(std::move(kindTuning)),
      junctions(size_t(tuning->junctionMemory > 0 ? tuning->junctionMemory : 0)),
      walk(tuning->walk) {}

void RobotBrain::recordJunctionVisit(const Level& level, int cellX, int cellY) {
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

int RobotBrain::junctionVisits(int cellX, int cellY) const {
    for (const JunctionVisit& visit : junctions) {
        if (visit.x == cellX && visit.y == cellY) return visit.count;
    }
    return 0;
}

}  // namespace Zelmo
