/*
 * Steers each punching player's dash through the maze cell by cell. update turns the cell size
 * into a look-ahead distance and passes it to steer for each entity of a copy of the list. steer
 * counts the dash time down and, once the look-ahead point leaves the current cell or the maze,
 * either keeps the heading or asks chooseTurn for a quarter turn. The player's dashing flag
 * carries a dead end into the next update: chooseTurn sets it, and the following steer skips both
 * the look-ahead wait and the straight-on exit, so a turn is chosen anew.
 */
#include "game/world/systems/PowerUpSys.h"

#include <array>
#include <cstdint>
#include <vector>

#include "engine/util/Random.h"
#include "game/vector/AnimId.h"
#include "game/world/level/Level.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {
namespace {

// Share of a cell's width or height, in percent, by which the look-ahead point lies in front of
// the entity.
constexpr int kAheadPercent = 70;

// Per facing (up, down, left, right): the ahead direction's signs and the exit bits straight
// on, after a turn of -90 and after one of +90.
struct Facing {
    int signX;
    int signY;
    int straight;
    int left;
    int right;
};
constexpr std::array<Facing, 4> kFacings = {{
    {0, 1, 2, 8, 4},
    {0, -1, 1, 4, 8},
    {-1, 0, 8, 1, 2},
    {1, 0, 4, 2, 1},
}};

struct Punch {
    uint32_t anim;
    int32_t lastDirection;
};

// Maps a heading in degrees to the punch animation and direction bits: 45 to 135 gives right,
// above 135 to 225 gives down, above 225 to 315 gives left, and anything else (0 to 44, above 315)
// gives up.
Punch punchFacing(int heading) {
    if (heading >= 45 && heading <= 135) return {AnimIds::KROMB_RT_PUNCH, 8};
    if (heading > 135 && heading <= 225) return {AnimIds::KROMB_DN_PUNCH, 2};
    if (heading > 225 && heading <= 315) return {AnimIds::KROMB_LF_PUNCH, 4};
    return {AnimIds::KROMB_UP_PUNCH, 1};
}

bool isShallow(int depth) { return depth >= 1 && depth <= 3; }

}  // namespace

void PowerUpSys::init(GameServices& game) { m_game = &game; }

void PowerUpSys::update(float dt) {
    if (!m_game) return;
    const Maze::LevelParams& params = m_game->level->params();
    // A cell of 4 tiles with a shift of 5 spans 128 units, so the point lies int(89.6) = 89 units
    // ahead.
    const int aheadX = int(double(params.cellWidthTiles << params.tileShiftX) * kAheadPercent / 100.0);
    const int aheadY = int(double(params.cellHeightTiles << params.tileShiftY) * kAheadPercent / 100.0);
    for (const ecs::Entity& entity : std::vector<ecs::Entity>(entities())) steer(entity, dt, aheadX, aheadY);
}

void PowerUpSys::steer(const ecs::Entity& entity, float dt, int aheadX, int aheadY) {
    PlayerComp& player = entity.get<PlayerComp>();
    if (player.state().pose() != PlayerPose::Punch || player.dashTime == 0.0f) {
        player.dashing = false;
        return;
    }
    // The update in which the dash runs out still steers.
    player.dashTime = player.dashTime - dt < 0.0f ? 0.0f : player.dashTime - dt;

    PVAComp& pva = entity.get<PVAComp>();
    const Facing& facing = kFacings[player.state().facingIndex()];
    int cellX = int(pva.x), cellY = int(pva.y);
    m_game->level->worldToCell(cellX, cellY);
    const int pointX = int(pva.x) + facing.signX * aheadX;
    const int pointY = int(pva.y) + facing.signY * aheadY;
    const IntBox maze = m_game->level->mazeBounds();
    const bool inside = pointX >= maze.x && pointX < maze.x + maze.w && pointY >= maze.y && pointY < maze.y + maze.h;
    int aheadCellX = pointX, aheadCellY = pointY;
    m_game->level->worldToCell(aheadCellX, aheadCellY);
    // While the point is still in the same cell and inside the maze there is nothing to decide,
    // unless a dead end is pending from the last update.
    if (aheadCellX == cellX && aheadCellY == cellY && inside && !player.dashing) return;

    const int exits = m_game->level->exitsAt(cellX, cellY);
    const bool straight = (exits & facing.straight) != 0 && !player.dashing;
    player.dashing = false;
    const int turn = straight ? 0 : chooseTurn(player, cellX, cellY, facing.left, facing.right, exits);

    // Keeps the heading in 0 to 359 even when the sum is negative: 10 - 90 = -80, -80 % 360 = -80,
    // and adding 360 then taking % 360 gives 280.
    pva.heading = ((pva.heading + turn) % 360 + 360) % 360;
    const Punch punch = punchFacing(pva.heading);
    player.lastDirection = punch.lastDirection;
    // Going straight only refreshes the direction bits; a turn restarts the punch animation at
    // frame 0 and places the charge emitters again.
    if (turn == 0) return;
    AnimationComp& animation = entity.get<AnimationComp>();
    animation.animation = int32_t(punch.anim);
    animation.frameTime = 0;
    player.setState(punch.anim);
    player.placeChargeEmitters(pva.x, pva.y, 1);
}

int PowerUpSys::chooseTurn(PlayerComp& player, int cellX, int cellY, int left, int right, int exits) {
    const bool hasLeft = (exits & left) != 0;
    const bool hasRight = (exits & right) != 0;
    if (hasLeft && hasRight) {
        bool leftShallow = false, rightShallow = false;
        for (const auto& [direction, depth] : m_game->level->corridorsFrom(cellX, cellY, -1)) {
            if (direction == left && isShallow(depth)) leftShallow = true;
            if (direction == right && isShallow(depth)) rightShallow = true;
        }
        // When exactly one branch is short, the dash turns the other way: a short left (-90)
        // branch gives +90. When both or neither are short, it is a coin flip.
        if (leftShallow != rightShallow) return leftShallow ? 90 : -90;
        return (*m_game->random).nextInt(2) == 0 ? 90 : -90;
    }
    if (hasLeft) return -90;
    if (hasRight) return 90;
    // A dead end: run on into the end wall, where the punch stops.
    player.dashing = true;
    return 0;
}

}  // namespace Zelmo
