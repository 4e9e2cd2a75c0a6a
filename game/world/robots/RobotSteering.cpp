/*
 * Provides maze steering and sight helpers for robots. Directions are single exit bits tested
 * against each cell's exit mask. steerRobot turns a chosen direction into a heading toward the
 * next cell's world point and a target tile, which RobotSys::walk compares with the robot's
 * current tile. lineOfSight walks tiles along a Bresenham line, while seesAlongCorridor walks
 * whole cells. followFootsteps stores in the brain whether it steered on this update and on the
 * one before.
 */
#include "game/world/robots/RobotSteering.h"

#include <cmath>
#include <cstdlib>

#include "engine/util/Random.h"
#include "game/world/components/Heading.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/level/Level.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {

// For 1 (row - 1), sideA gives 4 and sideB gives 8. Each direction maps to its two perpendicular
// turns.
int sideA(int direction) {
    switch (direction) {
        case 1:
            return 4;
        case 2:
            return 8;
        case 4:
            return 2;
        case 8:
            return 1;
        default:
            return 0;
    }
}

int sideB(int direction) {
    switch (direction) {
        case 1:
            return 8;
        case 2:
            return 4;
        case 4:
            return 1;
        case 8:
            return 2;
        default:
            return 0;
    }
}

int reverseOf(int direction) {
    switch (direction) {
        case 1:
            return 2;
        case 2:
            return 1;
        case 4:
            return 8;
        case 8:
            return 4;
        default:
            return 0;
    }
}

// nextInt(4) chooses the shift, so the result is a single exit bit.
int randomDirection(GameServices& game) { return 1 << (*game.random).nextInt(4); }

int tileUnderX(const GameServices& game, float x) {
    const int shift = game.level->params().tileShiftX;
    // Subtracting half a tile before shifting moves the boundary to the tile's middle. With
    // 16-pixel tiles, x 23 gives (23-8)>>4 = 0 and x 24 gives 1.
    return int(x - float(1 << shift) / 2.0f) >> shift;
}

int tileUnderY(const GameServices& game, float y) {
    const int shift = game.level->params().tileShiftY;
    return int(y - float(1 << shift) / 2.0f) >> shift;
}

RobotCell cellOf(const GameServices& game, float x, float y) {
    RobotCell cell{int(x), int(y)};
    // The float position is truncated to int, and worldToCell then converts it in place.
    game.level->worldToCell(cell.x, cell.y);
    return cell;
}

void steerRobot(GameServices& game, int cellX, int cellY, int direction, PVAComp& pva, RobotBrain& robot) {
    int x = cellX + (direction == 4 ? 1 : direction == 8 ? -1 : 0);
    int y = cellY + (direction == 2 ? 1 : direction == 1 ? -1 : 0);
    // cellToWorld rewrites x and y as the world point of the next cell, which is used for both the
    // heading and the target tile.
    game.level->cellToWorld(x, y, 0.0f, 0.0f);
    // The y difference is flipped, pva.y minus target y, before the heading is taken.
    const int heading = headingOf(float(x) - pva.x, pva.y - float(y));
    pva.heading = heading;
    pva.speed.elapsed = 0.0f;
    pva.speed.from = pva.speed.to = robot.speed;
    robot.lastDirection = direction;
    robot.heading = heading;
    robot.targetTileX = tileUnderX(game, float(x));
    robot.targetTileY = tileUnderY(game, float(y));
    // A fresh target clears the deflection count, so RobotSys::walk counts only deflections since
    // this turn.
    robot.deflectionCount = 0;
}

int onlyForwardExit(const GameServices& game, int cellX, int cellY, int lastDirection) {
    if (lastDirection == 0) return 0;
    // Removes the way back from the exits. Arriving by 4 into a cell with exits 2|4|8 leaves 2|4,
    // which is two bits, so the result is 0.
    const int forward = game.level->exitsAt(cellX, cellY) & ~reverseOf(lastDirection);
    return forward == 1 || forward == 2 || forward == 4 || forward == 8 ? forward : 0;
}

int corridorLeadingTo(const GameServices& game, int cellX, int cellY, int targetX, int targetY) {
    const int exits = game.level->exitsAt(cellX, cellY);
    // Tries 2, 1, 4 and 8 in that order, and the first corridor that ends on the target wins.
    // followCorridor moves x and y in place, and a zero result counts as no match.
    for (int direction : {2, 1, 4, 8}) {
        if (!(exits & direction)) continue;
        int x = cellX, y = cellY;
        if (game.level->followCorridor(x, y, direction) != 0 && x == targetX && y == targetY) return direction;
    }
    return 0;
}

bool lineOfSight(GameServices& game, int stepLimit, float fromX, float fromY, float toX, float toY) {
    const Map::TileMap& tiles = game.level->tileMap();
    const int shiftX = tiles.getTileShiftX(), shiftY = tiles.getTileShiftY();
    int x = int(fromX) >> shiftX, y = int(fromY) >> shiftY;
    const int endX = int(toX) >> shiftX, endY = int(toY) >> shiftY;
    // Bresenham's line with dy negated: the error starts at dx + dy, and each step moves x, y or
    // both.
    const int dx = std::abs(endX - x), dy = -std::abs(endY - y);
    const int stepX = x < endX ? 1 : -1, stepY = y < endY ? 1 : -1;
    int error = dx + dy;
    auto step = [&] {
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    };
    auto blocks = [&] {
        if (x < 0 || y < 0 || x >= tiles.getWidth() || y >= tiles.getHeight()) return true;
        // A tile blocks sight when its value shares a bit with the map's extra value 1. Positions
        // off the map always block.
        return (tiles.getCell(x, y) & tiles.getExtraValue1()) != 0;
    };
    // The end tile is reached without any tile between being tested, so sight holds whenever any
    // step is allowed.
    if (x == endX && y == endY) return stepLimit > 0;
    step();
    if (x == endX && y == endY) return stepLimit > 0;
    // Each pass tests the tile just reached, then steps on. With a stepLimit of 3, the end must
    // come by the third step. The start and end tiles are never tested.
    for (int left = stepLimit;;) {
        left -= 1;
        if (left <= 0 || blocks()) return false;
        step();
        if (x == endX && y == endY) return true;
    }
}

namespace {

bool clearCorridorLine(const GameServices& game, int direction, int x, int y, int targetX, int targetY) {
    for (;;) {
        if (x == targetX && y == targetY) return true;
        // Stops at the first cell with no exit in the direction. Range is not checked here,
        // because seesAlongCorridor has already limited it.
        if (!(game.level->exitsAt(x, y) & direction)) return false;
        x += direction == 4 ? 1 : direction == 8 ? -1 : 0;
        y += direction == 2 ? 1 : direction == 1 ? -1 : 0;
    }
}

}  // namespace

bool seesAlongCorridor(const GameServices& game, int range, int cellX, int cellY, int targetX, int targetY) {
    const int dx = targetX - cellX, dy = targetY - cellY;
    if (dx == 0 && dy == 0) return true;
    int direction = 0;
    // Only a target in the same row or column within range gets a direction, so a diagonal offset
    // leaves 0 and is never seen. The robot's own cell always counts as seen.
    if (dx == 0 && dy >= 1 && dy <= range) direction = 2;
    if (dx == 0 && dy <= -1 && dy >= -range) direction = 1;
    if (dy == 0 && dx >= 1 && dx <= range) direction = 4;
    if (dy == 0 && dx <= -1 && dx >= -range) direction = 8;
    return direction != 0 && clearCorridorLine(game, direction, cellX, cellY, targetX, targetY);
}

int fullDirSightLimit(const GameServices& game, int rangeFactor) {
    const Maze::LevelParams& params = game.level->params();
    const double width = double(params.cellWidthTiles << params.tileShiftX);
    const double height = double(params.cellHeightTiles << params.tileShiftY);
    // For example, 64 by 48 pixel cells have a diagonal of 80, so a range factor of 3 allows 240
    // steps.
    return int(std::sqrt(width * width + height * height)) * rangeFactor;
}

bool followFootsteps(GameServices& game, const ecs::Entity& robot, bool& corridor) {
    corridor = false;
    RobotBrain& state = robot.get<RobotBrain>();
    bool steered = false;
    if (state.target.isValid() && state.target.has<FootstepsComp>()) {
        PVAComp& pva = robot.get<PVAComp>();
        const RobotCell cell = cellOf(game, pva.x, pva.y);
        // A cell with exactly two exits is reported as a corridor even when no footstep is then
        // followed.
        corridor = game.level->exitCount(cell.x, cell.y) == 2;
        const FootstepsComp::Step* step = state.target.get<FootstepsComp>().find(cell.x, cell.y);
        const RobotTuning& kind = *state.tuning;
        // A footstepMemory of 0 means footsteps never go stale. Otherwise a step counts only while
        // it is younger than footstepMemory, with the time difference divided by 1000.
        if (step && (kind.footstepMemory == 0.0f || kind.footstepMemory > (game.elapsed - step->time) / 1000.0f)) {
            steerRobot(game, cell.x, cell.y, step->direction, pva, state);
            // The footstep speed replaces the speed that steerRobot just set.
            pva.speed.from = pva.speed.to = kind.footstepSpeed;
            steered = true;
        }
    }
    // Last update's flag is shifted before this one is stored, so the brain holds both.
    state.followedLastTime = state.followingFootsteps;
    state.followingFootsteps = steered;
    return steered;
}

}  // namespace Zelmo
