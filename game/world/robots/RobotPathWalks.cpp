/*
 * Moves robots along a path that PathFinderComp searches from the robot to the player, falling
 * back to mazeWalk when the robot has no finder, there is no player or a search cannot start.
 * starWalk keeps its state in the finder: while the search runs the robot stands still and spends
 * the kind's pathSearchSteps on it each update; once found, finder.next indexes the stop being
 * walked to, and reaching the path's end, the kind's pathLimit or a stop with no way there starts
 * a new search. footAndStarWalk first carries on down a corridor while followedLastTime is set,
 * then hands over to starWalk.
 */
#include "game/world/components/MotionComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/level/Level.h"
#include "game/world/robots/PathFinderComp.h"
#include "game/world/robots/RobotBehaviours.h"
#include "game/world/robots/RobotSteering.h"
#include "game/world/services/GameServices.h"

// The walks that follow a searched path to the player.
namespace Zelmo {
namespace {

// Any cell whose exit count is not 2, such as a junction or a dead end, is a decision point.
bool isDecisionPoint(const GameServices& game, int x, int y) { return game.level->exitCount(x, y) != 2; }

// The exit of the cell whose corridor passes through the target cell before it reaches a
// decision point. Walking the corridor cell by cell finds the way back along a bent corridor,
// where the reverse of the target's own exit would point into a wall.
int corridorThrough(const GameServices& game, int cellX, int cellY, int targetX, int targetY) {
    const int exits = game.level->exitsAt(cellX, cellY);
    const int cellCount = game.level->params().cellsWide * game.level->params().cellsHigh;
    // Exit bits step the cell: 1 moves y by −1, 2 by +1, 4 moves x by +1, 8 by −1.
    for (int first : {2, 1, 4, 8}) {
        if (!(exits & first)) continue;
        int x = cellX, y = cellY, direction = first;
        // Capping the walk at the maze's cell count, 80 for a 10 by 8 maze, ends a corridor that
        // loops back on itself.
        for (int walked = 0; direction != 0 && walked < cellCount; ++walked) {
            x += direction == 4 ? 1 : direction == 8 ? -1 : 0;
            y += direction == 2 ? 1 : direction == 1 ? -1 : 0;
            if (x == targetX && y == targetY) return first;
            // A decision point before the target means this exit's corridor does not pass through
            // it.
            if (isDecisionPoint(game, x, y)) break;
            direction = onlyForwardExit(game, x, y, direction);
        }
    }
    return 0;
}

// Steers one stop along the path; false when no way there is found from this cell.
bool followPathStep(GameServices& game, const ecs::Entity& entity, const RobotCell& cell, int direction,
                    const PathPoint& to) {
    // A stop whose direction was already used or never given gets one worked out from the current
    // cell.
    if (direction == 0) {
        direction = isDecisionPoint(game, to.x, to.y) ? corridorLeadingTo(game, cell.x, cell.y, to.x, to.y)
                                                      : corridorThrough(game, cell.x, cell.y, to.x, to.y);
    }
    if (direction == 0) return false;
    steerRobot(game, cell.x, cell.y, direction, entity.get<PVAComp>(), entity.get<RobotBrain>());
    return true;
}

void startSearch(GameServices& game, const ecs::Entity& entity, PathFinderComp& finder, bool corridor) {
    const ecs::Entity player = game.player;
    PathState state = PathState::CannotSearch;
    if (player.isValid()) {
        const PVAComp& from = entity.get<PVAComp>();
        const PVAComp& to = player.get<PVAComp>();
        state = finder.startSearch(int(from.x), int(from.y), int(to.x), int(to.y));
    }
    if (state != PathState::Searching && state != PathState::Found) mazeWalk(game, entity, corridor);
}

}  // namespace

void starWalk(GameServices& game, const ecs::Entity& entity, bool corridor) {
    if (!entity.has<PathFinderComp>()) {
        mazeWalk(game, entity, corridor);
        return;
    }
    PathFinderComp& finder = entity.get<PathFinderComp>();
    // A next of -1, set by footAndStarWalk, asks for a fresh search.
    if (finder.next == -1) {
        startSearch(game, entity, finder, corridor);
        return;
    }
    switch (finder.finder.state()) {
        case PathState::NotStarted:
        case PathState::NoPath:
            startSearch(game, entity, finder, corridor);
            return;
        case PathState::Searching: {
            PVAComp& pva = entity.get<PVAComp>();
            RobotBrain& robot = entity.get<RobotBrain>();
            // The robot stands still and forgets its last direction while the search runs.
            pva.speed.from = pva.speed.to = 0.0f;
            robot.lastDirection = 0;
            // runSearch gets the kind's step budget for this update only.
            finder.runSearch(robot.tuning->pathSearchSteps);
            return;
        }
        case PathState::Found:
            break;
        default:
            mazeWalk(game, entity, corridor);
            return;
    }
    if (finder.next < 0 || size_t(finder.next) >= finder.path.size()) {
        startSearch(game, entity, finder, corridor);
        return;
    }
    const PVAComp& pva = entity.get<PVAComp>();
    const RobotBrain& robot = entity.get<RobotBrain>();
    const RobotCell cell = cellOf(game, pva.x, pva.y);
    PathPoint* stop = &finder.path[size_t(finder.next)];
    if (cell.x == stop->x && cell.y == stop->y) {
        finder.next += 1;
        // With pathLimit 5, reaching stop 5 searches again, so a long path is re-aimed at the
        // player's current position.
        if (size_t(finder.next) >= finder.path.size() ||
            (robot.tuning->pathLimit != 0 && finder.next >= robot.tuning->pathLimit)) {
            startSearch(game, entity, finder, corridor);
            return;
        }
        stop = &finder.path[size_t(finder.next)];
    }
    const int direction = stop->direction;
    // A stop's direction is used once; later updates on the same stop work it out again from the
    // robot's cell.
    stop->direction = 0;
    if (!followPathStep(game, entity, cell, direction, *stop)) startSearch(game, entity, finder, corridor);
}

void footAndStarWalk(GameServices& game, const ecs::Entity& entity, bool corridor) {
    RobotBrain& robot = entity.get<RobotBrain>();
    if (robot.followedLastTime) {
        robot.followedLastTime = false;
        const PVAComp& pva = entity.get<PVAComp>();
        const RobotCell cell = cellOf(game, pva.x, pva.y);
        // Outside a corridor or with no single forward exit, the path search takes over, and next
        // = -1 makes it start again.
        const int forward = corridor ? onlyForwardExit(game, cell.x, cell.y, robot.lastDirection) : 0;
        if (forward != 0) {
            steerRobot(game, cell.x, cell.y, forward, entity.get<PVAComp>(), robot);
            return;
        }
        if (entity.has<PathFinderComp>()) entity.get<PathFinderComp>().next = -1;
    }
    starWalk(game, entity, corridor);
}

}  // namespace Zelmo
