#include <algorithm>
#include <array>

#include "engine/util/Random.h"
#include "game/vector/AnimId.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/Heading.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/level/Level.h"
#include "game/world/level/WallProbe.h"
#include "game/world/robots/RobotBehaviours.h"
#include "game/world/robots/RobotSteering.h"
#include "game/world/services/GameServices.h"

// The walk behaviours that need no path search.
namespace Zelmo {
namespace {

constexpr float kFishWanderMs = 20000.0f;
// Special cells are few: a free one turns up in the first draw or two of any real level.
constexpr int kFishTargetDraws = 64;
constexpr int kRandomWalkReach = 15;  // tiles either way

int clampWeight(int weight) { return std::clamp(weight, 0, 100); }

// Weight taken from one choice is given to the other one or two, so the odds still add up.
struct MazeOdds {
    int a = 0;
    int b = 0;
    int straight() const { return 100 - a - b; }
};

MazeOdds shiftedOdds(MazeOdds odds, int visitsA, int visitsB, int visitsStraight) {
    if (visitsA != 0 && visitsA > visitsB) {
        const int lost = odds.a - clampWeight(odds.a - 10 * (visitsA - visitsB));
        odds.a -= lost;
        odds.b = clampWeight(odds.b + lost);
    } else if (visitsB != 0 && visitsB > visitsA) {
        const int lost = odds.b - clampWeight(odds.b - 10 * (visitsB - visitsA));
        odds.b -= lost;
        odds.a = clampWeight(odds.a + lost);
    } else if (visitsStraight != 0 && (visitsStraight > visitsA || visitsStraight > visitsB)) {
        const int fewer = visitsStraight > visitsA ? visitsA : visitsB;
        const int straight = odds.straight();
        const int lost = straight - clampWeight(straight - 20 * (visitsStraight - fewer));
        odds.a = clampWeight(odds.a + lost / 2);
        odds.b = clampWeight(odds.b + lost / 2);
    }
    return odds;
}

int visitsAlong(const GameServices& game, const RobotBrain& robot, int x, int y, int direction, bool open) {
    if (!open || game.level->followCorridor(x, y, direction) == 0) return 0;
    return robot.junctionVisits(x, y);
}

// Any open exit, the way back included, in an order drawn at random.
int anyOpenExit(GameServices& game, int exits, int fallback) {
    std::array<int, 4> order{1, 2, 4, 8};
    std::swap(order[3], order[(*game.random).nextInt(3)]);
    std::swap(order[2], order[(*game.random).nextInt(2)]);
    for (int direction : order) {
        if (exits & direction) return direction;
    }
    return fallback;
}

void switchAnimation(const ecs::Entity& entity, int animation, bool restartFrame) {
    if (!entity.has<AnimationComp>()) return;
    AnimationComp& anim = entity.get<AnimationComp>();
    if (anim.animation == animation) return;
    anim.animation = animation;
    if (restartFrame) anim.frame = 0;
    anim.frameTime = 0;
    anim.advanceNow = true;
}

// A free cell in another quarter of the maze. Where the draws find none (the other quarters may
// be all start, lift and prisoners) the fish stays in its own cell and looks again later.
void pickFishTarget(GameServices& game, RobotBrain& robot, const RobotCell& cell) {
    const int w = game.level->params().cellsWide, h = game.level->params().cellsHigh;
    const int quadrant = (cell.y >= h / 2 ? 2 : 0) + (cell.x >= w / 2 ? 1 : 0);
    robot.fishTargetX = cell.x;
    robot.fishTargetY = cell.y;
    for (int draw = 0; draw < kFishTargetDraws; ++draw) {
        int r = 0;
        do {
            r = int((*game.random).nextInt(4));
        } while (r == quadrant);
        const int x = int((*game.random).nextInt(uint32_t(std::max(1, w / 2)))) + ((r & 1) ? w / 2 : 0);
        const int y = int((*game.random).nextInt(uint32_t(std::max(1, h / 2)))) + ((r & 2) ? h / 2 : 0);
        if (!game.level->isFreeCell(x, y)) continue;
        robot.fishTargetX = x;
        robot.fishTargetY = y;
        break;
    }
    robot.wanderTimer = kFishWanderMs;
    robot.lastDirection = 0;
}

}  // namespace

void mazeWalk(GameServices& game, const ecs::Entity& entity, bool) {
    PVAComp& pva = entity.get<PVAComp>();
    RobotBrain& robot = entity.get<RobotBrain>();
    const RobotCell cell = cellOf(game, pva.x, pva.y);
    int exits = game.level->exitsAt(cell.x, cell.y);
    if (exits == 0) exits = 1;
    if (robot.lastDirection == 0) robot.lastDirection = randomDirection(game);
    const int d = robot.lastDirection, a = sideA(d), b = sideB(d);
    bool straight = exits & d, openA = exits & a, openB = exits & b;
    const int roll = int((*game.random).nextInt(100));
    const std::array<int32_t, 4>& weights = robot.tuning->mazeWeights;
    MazeOdds odds = straight ? MazeOdds{weights[0], weights[1]} : MazeOdds{weights[2], weights[3]};
    robot.recordJunctionVisit(*game.level, cell.x, cell.y);
    const int deadEndLimit = robot.tuning->deadEndLimit;
    if (deadEndLimit != 0) {
        for (const auto& [exit, depth] : game.level->corridorsFrom(cell.x, cell.y, -1)) {
            if (depth == 0 || depth > deadEndLimit) continue;
            if (exit == a) openA = false;
            if (exit == b) openB = false;
            if (exit == d) straight = false;
        }
    }
    odds = shiftedOdds(odds, visitsAlong(game, robot, cell.x, cell.y, a, openA),
                       visitsAlong(game, robot, cell.x, cell.y, b, openB),
                       visitsAlong(game, robot, cell.x, cell.y, d, straight));
    // Each turn takes exactly its weight of the hundred rolls, so weights of 0 never turn.
    int choice = 0;
    if (openA && roll < odds.a) {
        choice = a;
    } else if (openB && roll >= odds.a && roll < odds.a + odds.b) {
        choice = b;
    } else if (straight) {
        choice = d;
    } else if (openA != openB) {
        choice = openA ? a : b;
    } else {
        choice = anyOpenExit(game, exits, d);
    }
    steerRobot(game, cell.x, cell.y, choice, pva, robot);
}

void edgeWalk(GameServices& game, const ecs::Entity& entity, bool) {
    PVAComp& pva = entity.get<PVAComp>();
    RobotBrain& robot = entity.get<RobotBrain>();
    const RobotCell cell = cellOf(game, pva.x, pva.y);
    const int exits = game.level->exitsAt(cell.x, cell.y);
    if (robot.lastDirection == 0) robot.lastDirection = randomDirection(game);
    const int d = robot.lastDirection;
    int choice = reverseOf(d);
    for (int direction : {sideA(d), d, sideB(d)}) {
        if (exits & direction) {
            choice = direction;
            break;
        }
    }
    steerRobot(game, cell.x, cell.y, choice, pva, robot);
}

void randomWalk(GameServices& game, const ecs::Entity& entity, bool) {
    const int dx = int((*game.random).nextInt(2 * kRandomWalkReach + 1)) - kRandomWalkReach;
    const int dy = int((*game.random).nextInt(2 * kRandomWalkReach + 1)) - kRandomWalkReach;
    if (dx == 0 && dy == 0) return;
    PVAComp& pva = entity.get<PVAComp>();
    RobotBrain& robot = entity.get<RobotBrain>();
    // Tiles count down the screen as world y grows, and headings take y as "up": the target
    // lies dy tiles further along y, so the heading is taken towards -dy.
    const int heading = headingOf(float(dx), float(-dy));
    pva.heading = heading;
    pva.speed.from = pva.speed.to = robot.speed;
    // From the tile it stands on: a robot stuck among others walks at random every update, and
    // targets added to the last one would drift out of the maze.
    robot.targetTileX = tileUnderX(game, pva.x) + dx;
    robot.targetTileY = tileUnderY(game, pva.y) + dy;
    robot.heading = heading;
    robot.deflectionCount = 0;
}

void stationaryWalk(GameServices&, const ecs::Entity& entity, bool) {
    PVAComp& pva = entity.get<PVAComp>();
    RobotBrain& robot = entity.get<RobotBrain>();
    pva.speed.from = pva.speed.to = 0.0f;
    pva.heading = 0;
    robot.heading = 0;
    robot.targetTileX = robot.targetTileY = 0;
    robot.deflectionCount = 0;
}

void standFollowWalk(GameServices& game, const ecs::Entity& entity, bool corridor) {
    const RobotBrain& robot = entity.get<RobotBrain>();
    if (robot.state == RobotState::FiringWhileWalking) {
        mazeWalk(game, entity, corridor);
        return;
    }
    if (robot.target.isValid() && followFootsteps(game, entity, corridor)) return;
    if (corridor) {
        mazeWalk(game, entity, corridor);
    } else {
        stationaryWalk(game, entity, corridor);
    }
}

void fishWalk(GameServices& game, const ecs::Entity& entity, bool) {
    PVAComp& pva = entity.get<PVAComp>();
    RobotBrain& robot = entity.get<RobotBrain>();
    const RobotCell cell = cellOf(game, pva.x, pva.y);
    const int toX = robot.fishTargetX - cell.x, toY = robot.fishTargetY - cell.y;
    if (robot.wanderTimer < 0.0f || toX * toX + toY * toY <= 2) pickFishTarget(game, robot, cell);
    const int direction = game.level->chooseDirection(cell.x, cell.y, robot.fishTargetX, robot.fishTargetY, true,
                                                      reverseOf(robot.lastDirection));
    if (direction != 0) {
        steerRobot(game, cell.x, cell.y, direction, pva, robot);
    } else {
        robot.wanderTimer = 0.0f;
    }
    if (pva.heading > 0 && pva.heading < 180) switchAnimation(entity, AnimIds::FISH_E, true);
    if (pva.heading > 180) switchAnimation(entity, AnimIds::FISH_W, true);
}

void wallBounce(GameServices& game, const ecs::Entity& entity, bool) {
    PVAComp& pva = entity.get<PVAComp>();
    RobotBrain& robot = entity.get<RobotBrain>();
    const bool diagonal = robot.heading == 45 || robot.heading == 135 || robot.heading == 225 || robot.heading == 315;
    if (pva.collisionValue == 0 && robot.deflectionCount <= robot.tuning->deflectionLimit && diagonal) {
        pva.speed.from = pva.speed.to = robot.speed;
        return;
    }
    // A spinner that slid along a wall up to its deflection limit no longer presses into it, so
    // the movement's value has gone back to 0; what stops its own slant now tells which wall it
    // glances off.
    int collision = pva.collisionValue;
    if (collision == 0 && diagonal) {
        const WallProbe::SideProbes* probes =
            entity.has<CollisionPointsComp>() ? &entity.get<CollisionPointsComp>().probes : nullptr;
        collision = game.walls->valueAhead(pva.x, pva.y, robot.heading, robot.speed, probes, true);
    }
    const int tileX = tileUnderX(game, pva.x), tileY = tileUnderY(game, pva.y);
    int heading = robot.heading;
    int turn = 90;
    if (!diagonal) {
        heading = 45 + 90 * int((*game.random).nextInt(4));
        turn = 0;
    } else if (tileX == robot.targetTileX && tileY == robot.targetTileY) {
        turn = 180;
    } else if (collision == 3) {
        turn = (*game.random).nextInt(2) ? 90 : -90;
    } else if (heading == 45 || heading == 225) {
        turn = collision == 1 ? -90 : 90;
    } else {
        turn = collision == 2 ? -90 : 90;
    }
    heading = ((heading + turn) % 360 + 360) % 360;
    pva.heading = heading;
    pva.speed.elapsed = 0.0f;
    pva.speed.from = pva.speed.to = robot.speed;
    robot.heading = heading;
    robot.targetTileX = tileX;
    robot.targetTileY = tileY;
    robot.deflectionCount = 0;
    pva.collisionValue = 0;
    if (heading < 180) switchAnimation(entity, AnimIds::SPINNER_CW, false);
    if (heading > 180) switchAnimation(entity, AnimIds::SPINNER_CCW, false);
}

void bossBulletWalk(GameServices& game, const ecs::Entity& entity, bool) {
    PVAComp& pva = entity.get<PVAComp>();
    RobotBrain& robot = entity.get<RobotBrain>();
    pva.speed.from = pva.speed.to = robot.speed;
    robot.heading = pva.heading;
    if (game.player.isValid()) {
        const PVAComp& player = game.player.get<PVAComp>();
        robot.targetTileX = int(player.x) >> game.level->params().tileShiftX;
        robot.targetTileY = int(player.y) >> game.level->params().tileShiftY;
    }
    robot.deflectionCount = 0;
}

}  // namespace Zelmo
