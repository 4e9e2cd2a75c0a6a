/*
 * Holds the scan behaviours that robots run when their scan or refire timers run out. Each one
 * decides whether its target is seen, then fires, aims a beam or moves a tower through its
 * animations. The bool argument separates a fire-phase call from RobotSys::keepFiring, which only
 * re-aims through aimBeam, from a scan-phase call from RobotSys::walk, which resets the timers,
 * tests sight and calls RobotSys::fire. Sight is either a straight open corridor of maze cells or
 * a tile line of sight from the muzzle. Fish robots hunt other robots rather than the player, and
 * the boss halts to fire a bullet.
 */
#include <algorithm>
#include <cmath>

#include "game/vector/AnimId.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/Heading.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/level/EntityGrid.h"
#include "game/world/level/Level.h"
#include "game/world/robots/RobotBehaviours.h"
#include "game/world/robots/RobotEntities.h"
#include "game/world/robots/RobotSteering.h"
#include "game/world/robots/RobotSys.h"
#include "game/world/services/GameServices.h"

// The scan behaviours: when a robot sees its target it fires.
namespace Zelmo {
namespace {

// Restarts both countdowns from the kind's tuning, so the next scan and the next refire each wait
// their full interval.
void resetTimers(const ecs::Entity& entity) {
    RobotBrain& robot = entity.get<RobotBrain>();
    robot.scanTimer = robot.tuning->scanInterval;
    entity.get<RobotWeapon>().fireTimer = robot.tuning->refireInterval;
}

bool playerSeenAlongCorridor(GameServices& game, const ecs::Entity& entity) {
    const ecs::Entity player = game.player;
    // Corridor sight needs the player's footstep cell, so a player without footsteps is never seen
    // this way.
    if (!player.isValid() || !player.has<FootstepsComp>()) return false;
    const PVAComp& pva = entity.get<PVAComp>();
    const RobotCell cell = cellOf(game, pva.x, pva.y);
    const FootstepsComp& steps = player.get<FootstepsComp>();
    // Compares maze cells, not pixels: the robot's own cell against the cell held in the player's
    // footsteps.
    return seesAlongCorridor(game, entity.get<RobotBrain>().tuning->sightRange, cell.x, cell.y, steps.cellX,
                             steps.cellY);
}

bool playerSeenInAnyDirection(GameServices& game, const ecs::Entity& entity) {
    const ecs::Entity player = game.player;
    if (!player.isValid()) return false;
    const PVAComp& pva = entity.get<PVAComp>();
    const RobotTuning& robot = *entity.get<RobotBrain>().tuning;
    const PVAComp& target = player.get<PVAComp>();
    // The sight line starts at the muzzle offset rather than the robot's origin, and its step
    // limit is the cell diagonal times the sight range.
    return lineOfSight(game, fullDirSightLimit(game, robot.sightRange), pva.x + float(robot.muzzleX),
                       pva.y + float(robot.muzzleY), target.x, target.y);
}

void fireAtPlayer(GameServices& game, const ecs::Entity& entity) {
    const PVAComp& target = game.player.get<PVAComp>();
    RobotSys::fire(game, entity, target.x, target.y);
}

// With truncate set, the fractional part of the target position is dropped before aiming.
// Full-direction robots pass true and corridor robots pass false.
void aimAtPlayer(GameServices& game, const ecs::Entity& entity, bool truncate) {
    if (!game.player.isValid()) return;
    const PVAComp& target = game.player.get<PVAComp>();
    if (truncate) {
        aimBeam(game, entity, std::trunc(target.x), std::trunc(target.y));
    } else {
        aimBeam(game, entity, target.x, target.y);
    }
}

// Restarts the given animation from its first frame with zero frame time and sets advanceNow.
void switchTower(const ecs::Entity& entity, int animation) {
    AnimationComp& anim = entity.get<AnimationComp>();
    anim.animation = animation;
    anim.frame = 0;
    anim.frameTime = 0;
    anim.advanceNow = true;
}

// Towers step through their animations. On the pad, a tower rises once it sees the player. When
// risen, it goes up to the firing animation or lowers. In the firing animation, it fires or drops
// back to risen. Any other animation, TOWER_RISE included, does nothing here.
void towerScan(GameServices& game, const ecs::Entity& entity, bool seen) {
    if (!entity.has<AnimationComp>()) return;
    switch (entity.get<AnimationComp>().animation) {
        case AnimIds::TOWER:
            if (seen) {
                fireAtPlayer(game, entity);
            } else {
                switchTower(entity, AnimIds::TOWER_RISEN);
            }
            break;
        case AnimIds::TOWER_PAD:
            if (seen) switchTower(entity, AnimIds::TOWER_RISE);
            break;
        case AnimIds::TOWER_RISEN:
            switchTower(entity, seen ? AnimIds::TOWER : AnimIds::TOWER_LOWER);
            break;
        default:
            break;
    }
}

// The first robot standing in the corridor that leads from the cell along direction, or none.
ecs::Entity findRobotAlongCorridor(GameServices& game, const ecs::Entity& self, int direction, int x, int y) {
    const Maze::LevelParams& params = game.level->params();
    // Cell size in pixels is tiles per cell shifted by the tile shift. For example, 4 tiles of
    // 1<<4 = 16 pixels give 64.
    const int cellW = params.cellWidthTiles << params.tileShiftX, cellH = params.cellHeightTiles << params.tileShiftY;
    EntityGrid& grid = (*game.bodies);
    // The probe box side is half the larger cell side, capped at one less than the grid's cell
    // size, and it is centred on each cell in turn.
    const int side = std::min(grid.cellSize() - 1, std::max(cellW, cellH) / 2);
    ecs::Entity found;
    const int cellCount = params.cellsWide * params.cellsHigh;
    // The walk stops at a wall, at the first body found, or after as many steps as the maze has
    // cells, which bounds the loop.
    for (int walked = 0; walked < cellCount && (game.level->exitsAt(x, y) & direction) && !found.isValid(); ++walked) {
        x += direction == 4 ? 1 : direction == 8 ? -1 : 0;
        y += direction == 2 ? 1 : direction == 1 ? -1 : 0;
        int centreX = x, centreY = y;
        game.level->cellToWorld(centreX, centreY, 0.0f, 0.0f);
        found = grid.findOverlap(IntBox{centreX - side / 2, centreY - side / 2, side, side});
    }
    // Only the first body found counts. If it is the robot itself or not a robot, the result is
    // none, and no cell further along is searched.
    if (!found.isValid() || found == self || !found.has<RobotBrain>()) return {};
    return found;
}

}  // namespace

void nsewScan(GameServices& game, const ecs::Entity& entity, bool fire) {
    if (fire) {
        aimAtPlayer(game, entity, false);
        return;
    }
    resetTimers(entity);
    if (playerSeenAlongCorridor(game, entity)) fireAtPlayer(game, entity);
}

void fullDirScan(GameServices& game, const ecs::Entity& entity, bool fire) {
    if (fire) {
        aimAtPlayer(game, entity, true);
        return;
    }
    resetTimers(entity);
    if (playerSeenInAnyDirection(game, entity)) fireAtPlayer(game, entity);
}

// Towers ignore the fire flag. Every call is a scan that resets the timers and steps the tower
// animation.
void nsewTowerScan(GameServices& game, const ecs::Entity& entity, bool) {
    resetTimers(entity);
    towerScan(game, entity, playerSeenAlongCorridor(game, entity));
}

void fullDirTowerScan(GameServices& game, const ecs::Entity& entity, bool) {
    resetTimers(entity);
    towerScan(game, entity, playerSeenInAnyDirection(game, entity));
}

void fishScan(GameServices& game, const ecs::Entity& entity, bool fire) {
    if (!fire) resetTimers(entity);
    const PVAComp& pva = entity.get<PVAComp>();
    const RobotCell cell = cellOf(game, pva.x, pva.y);
    // The fish first looks along its row, east (4, column + 1) when showing FISH_E and west (8)
    // otherwise.
    const bool facingEast = entity.has<AnimationComp>() && entity.get<AnimationComp>().animation == AnimIds::FISH_E;
    ecs::Entity prey = findRobotAlongCorridor(game, entity, facingEast ? 4 : 8, cell.x, cell.y);
    if (!prey.isValid() || prey.get<RobotBrain>().tuning->kind == RobotKind::Fish) {
        // Headings from 91 to 179 search direction 1 (row - 1), and any other heading searches
        // direction 2. Another fish found in the row is never prey, so it also sends the search
        // vertical.
        const int direction = pva.heading >= 91 && pva.heading <= 179 ? 1 : 2;
        prey = findRobotAlongCorridor(game, entity, direction, cell.x, cell.y);
    }
    if (!prey.isValid() || prey.get<RobotBrain>().tuning->kind == RobotKind::Fish) return;
    const PVAComp& target = prey.get<PVAComp>();
    // The fire phase only turns the beam toward the prey, while the scan phase shoots at it.
    if (fire) {
        aimBeam(game, entity, target.x, target.y);
    } else {
        RobotSys::fire(game, entity, target.x, target.y);
    }
}

void bossScan(GameServices& game, const ecs::Entity& entity, bool) {
    resetTimers(entity);
    if (!playerSeenInAnyDirection(game, entity)) return;
    // FiringHalted with zero speed means RobotSys::update skips walk for this robot while it
    // fires.
    entity.get<RobotBrain>().state = RobotState::FiringHalted;
    PVAComp& pva = entity.get<PVAComp>();
    pva.speed.from = pva.speed.to = 0.0f;
    fireBossBullet(game, int(pva.x), int(pva.y));
}

void aimBeam(GameServices&, const ecs::Entity& entity, float x, float y) {
    const RobotTuning& robot = *entity.get<RobotBrain>().tuning;
    entity.get<RobotWeapon>().fireTimer = robot.refireInterval;
    if (!entity.has<BeamComp>()) return;
    BeamComp& beam = entity.get<BeamComp>();
    const PVAComp& pva = entity.get<PVAComp>();
    const float originX = float(beam.originX) + pva.x, originY = float(beam.originY) + pva.y;
    // The y difference is taken as originY - y, the same order steerRobot uses for its heading.
    float wanted = float(headingOf(x - originX, originY - y));
    const float current = beam.angle;
    // Unwraps the wanted angle to the nearer way round. With current 350 and wanted 10, the gap is
    // 340, so wanted becomes 370 and the turn is 20 degrees.
    if (std::fabs(current - wanted) > 180.0f) wanted += current > wanted ? 360.0f : -360.0f;
    // Turn time grows with the angle at turnTime per degree, so 20 degrees at 5 gives 100.
    const float turnMs = robot.turnTime * std::fabs(current - wanted);
    // A zero turn, or a robot with no tween component, leaves the beam angle unchanged. The refire
    // timer has already been reset either way.
    if (turnMs == 0.0f || !entity.has<FXsComp>()) return;
    entity.get<FXsComp>().setTweenChain(FloatChain{{FloatStep{current, wanted, turnMs}}, &beam.angle});
}

}  // namespace Zelmo
