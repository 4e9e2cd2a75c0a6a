/*
 * Each update, converts every tracked entity's position to cell coordinates with the level and,
 * when that differs from the stored cell, records how it left the stored cell with the game's
 * elapsed time, unless that cell has exactly two exits, then stores the new cell. It does nothing
 * until init supplies the game services.
 */
#include "game/world/systems/FootstepSys.h"

#include "game/world/level/Level.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {

void FootstepSys::update(float) {
    const GameServices* game = m_game;
    if (!game) return;
    for (const ecs::Entity& entity : std::vector<ecs::Entity>(entities())) {
        const PVAComp& pva = entity.get<PVAComp>();
        FootstepsComp& footsteps = entity.get<FootstepsComp>();
        float cellX = pva.x, cellY = pva.y;
        // Converts in place, so cellX and cellY hold cell coordinates from here on.
        game->level->worldToCellFloat(cellX, cellY);
        const float oldX = float(footsteps.cellX), oldY = float(footsteps.cellY);
        if (cellX == oldX && cellY == oldY) continue;
        // A corridor cell has one way on; only cells with a choice are worth remembering.
        if (game->level->exitCount(footsteps.cellX, footsteps.cellY) != 2) {
            // A vertical change wins: from row 3 to row 4 gives 2, row 4 to row 3 gives 1; only
            // with no row change is the column used, 4 for rightward and 8 otherwise.
            const int direction = cellY > oldY ? 2 : cellY < oldY ? 1 : cellX > oldX ? 4 : 8;
            footsteps.record({footsteps.cellX, footsteps.cellY, direction, game->elapsed});
        }
        // Truncated to whole cells before the next update compares against them.
        footsteps.cellX = int(cellX);
        footsteps.cellY = int(cellY);
    }
}

}  // namespace Zelmo
