/*
 * Moves every positioned entity each update by its speed tween, in sub-steps no longer than the
 * collision map's unit, until one is blocked. Followers first copy their source's position plus an
 * offset, and a latched clawer is dragged ahead of a running player. Entities with collision
 * points probe two points per step and may slide along a wall by switching heading; others test
 * only the step's end. blockedCount rises with each blocked probe and drives the robot turn-back
 * and clawer shake-off. A step that ends against a wall gets a reaction from hitWall.
 */
#include "game/world/systems/MovementSys.h"

#include <algorithm>
#include <vector>

#include "game/effects/ParticleSystems.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/level/Level.h"
#include "game/world/robots/RobotHit.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {
namespace {

constexpr int kClawerShakeOff = 100;
constexpr float kClawerLead = 33.0f;
constexpr int kTurnBackAfter = 30;
constexpr int kPassThrough = -60;

}  // namespace

void MovementSys::init(GameServices& game) {
    m_game = &game;
    m_walls = game.walls;
    // Sub-step length in world units: with a tile shift of 5 and a sub shift of 2 it is 8.
    m_subStep = 1 << (game.level->tileMap().getTileShiftX() - game.level->collisionMap().getSubShift());
}

void MovementSys::update(float dt) {
    // Without the wall probe nothing moves and no speed tween advances.
    if (!m_walls) return;
    for (const ecs::Entity& entity : std::vector<ecs::Entity>(entities())) {
        if (!entity.has<PVAComp>()) continue;
        PVAComp& pva = entity.get<PVAComp>();
        if (entity.has<LinkedPVAComp>()) follow(entity, pva);

        pva.speed.elapsed += dt;
        pva.collisionValue = 0;
        // At zero speed the entity stays put and the wall reaction is skipped, with collisionValue
        // left at 0.
        if (tweenStepValue(pva.speed) == 0.0f) {
            pva.nextX = pva.x;
            pva.nextY = pva.y;
            pva.moved = false;
            continue;
        }
        move(entity, pva);
    }
}

// A follower takes its source's place at its offset and stands still there; a latched clawer is
// dragged ahead of a running player and shaken off when it is pushed into walls for long.
void MovementSys::follow(const ecs::Entity& entity, PVAComp& pva) {
    const LinkedPVAComp& link = entity.get<LinkedPVAComp>();
    if (!link.source.isActivated() || !link.source.has<PVAComp>()) return;
    // The copy below overwrites the whole component, so the follower's own blocked count is saved
    // and put back.
    const int32_t blocked = pva.blockedCount;
    pva = link.source.get<PVAComp>();
    pva.x += float(link.dx);
    pva.y += float(link.dy);
    // Zero speed means update sees no speed and leaves the follower where this placed it.
    pva.speed.elapsed = 0.0f;
    pva.speed.from = 0.0f;
    pva.speed.to = 0.0f;
    pva.blockedCount = blocked;

    if (!entity.has<RobotBrain>() || entity.get<RobotBrain>().tuning->kind != RobotKind::Clawer) return;
    if (!link.source.has<PlayerComp>()) return;
    const PlayerState state = link.source.get<PlayerComp>().state();
    if (state.pose() != PlayerPose::Run) return;
    float lead = kClawerLead;
    // Only the follower's own spot is probed, with no offset.
    if (m_walls->probe(true, int(pva.x), int(pva.y), {0.0f, 0.0f}) != 0) {
        pva.blockedCount += 1;
        // The lead shrinks by one per blocked update and never falls below -99: after 40 blocked
        // updates it is -7, so the clawer sits behind the player.
        lead = std::max(-99.0f, kClawerLead - float(pva.blockedCount));
        // Destroyed once blocked more than 100 times, but still placed for this update.
        if (pva.blockedCount > kClawerShakeOff) robotDestroyed(*m_game, entity);
    }
    if (state.facing() == PlayerFacing::Left) pva.x -= lead;
    if (state.facing() == PlayerFacing::Right) pva.x += lead;
}

void MovementSys::move(const ecs::Entity& entity, PVAComp& pva) {
    const float speed = tweenStepValue(pva.speed);
    if (pva.blockedCount > kTurnBackAfter && entity.has<RobotBrain>()) {
        // A robot blocked more than 30 times reverses: heading 90 becomes 270.
        pva.heading = (pva.heading + 180) % 360;
        pva.blockedCount = 0;
        pva.contactCounter = kPassThrough;
    }
    // A box entity's proposals are all measured from where it stands; others walk on.
    const bool proposesOnly = entity.has<CBoxComp>();
    const float subStep = float(m_subStep);
    // Sub-steps grow by subStep while speed reaches them: with subStep 8 and speed 20, steps of 8
    // and 16 are tried, and 24 ends the loop. Speed 5 gives one step of 5.
    float d = std::min(subStep, speed);
    int steps = 0;
    bool moved = false;
    // A blocked sub-step keeps the farthest free proposal made before it.
    pva.nextX = pva.x;
    pva.nextY = pva.y;
    do {
        WallProbe::Point candidate{0.0f, 0.0f};
        if (entity.has<CollisionPointsComp>()) {
            moved = probedStep(entity, pva, d, candidate);
        } else {
            candidate = WallProbe::stepPoints(pva.x, pva.y, pva.heading, d).to;
            const int value = m_walls->valueAt(candidate.x, candidate.y);
            moved = value == 0;
            pva.collisionValue = value;
            if (value != 0) pva.blockedCount += 1;
        }
        if (moved) {
            pva.nextX = candidate.x;
            pva.nextY = candidate.y;
            if (!proposesOnly) {
                pva.x = candidate.x;
                pva.y = candidate.y;
            }
            steps += 1;
        }
        d += subStep;
    } while (speed >= d && moved);
    pva.moved = steps > 0;
    if (pva.collisionValue != 0) hitWall(entity, pva);
}

bool MovementSys::probedStep(const ecs::Entity& entity, PVAComp& pva, float d, WallProbe::Point& candidate) {
    // A heading outside 0 to 359 never moves the entity.
    if (pva.heading < 0 || pva.heading > 359) return false;
    // Each 90 degrees of heading picks a quadrant, which names the probe sides and the two
    // headings a slide can switch to.
    const WallProbe::Quadrant& quadrant = WallProbe::kQuadrants[pva.heading / 90];
    const CollisionPointsComp& points = entity.get<CollisionPointsComp>();
    const bool isRobot = entity.has<RobotBrain>();
    const WallProbe::StepPoints step = WallProbe::stepPoints(pva.x, pva.y, pva.heading, d);
    const WallProbe::Point& a = step.a;
    const WallProbe::Point& b = step.b;
    auto differs = [&pva](const WallProbe::Point& p) { return p.x != pva.x || p.y != pva.y; };

    const int valueA = m_walls->probe(isRobot, int(a.x), int(a.y), points.probes[size_t(quadrant.sideA)]);
    if (valueA != 0) {
        pva.blockedCount += 1;
        pva.collisionValue = valueA;
        if (pva.heading != quadrant.lo && points.slide) {
            // Sliding needs the other point free; the heading turns to the quadrant's high edge.
            if (m_walls->probe(isRobot, int(b.x), int(b.y), points.probes[size_t(quadrant.sideB)]) != 0) return false;
            candidate = b;
            pva.heading = quadrant.hi;
            return differs(b);
        }
        // A power-punch dash goes on through what stops it once.
        if (!isRobot && entity.has<PlayerComp>()) {
            PlayerComp& player = entity.get<PlayerComp>();
            if (!player.dashing && player.dashTime != 0.0f) {
                pva.collisionValue = 0;
                player.dashing = true;
            }
        }
        // The dash case also ends the step unmoved; it only clears collisionValue, so hitWall is
        // not called for this block.
        return false;
    }
    const int valueB = m_walls->probe(isRobot, int(b.x), int(b.y), points.probes[size_t(quadrant.sideB)]);
    if (valueB != 0) {
        pva.blockedCount += 1;
        pva.collisionValue = valueB;
        // Without slide a blocked second point stops the entity.
        if (!points.slide) return false;
        candidate = a;
        pva.heading = quadrant.lo;
        return differs(a);
    }
    // Both points free: the full step is taken and the blocked count resets.
    candidate = step.to;
    pva.collisionValue = 0;
    pva.blockedCount = 0;
    // A step that lands on the current position counts as no move and ends the loop.
    return differs(candidate);
}

void MovementSys::hitWall(const ecs::Entity& entity, PVAComp& pva) {
    if (entity.has<PlayerComp>()) {
        PlayerComp& player = entity.get<PlayerComp>();
        // The glow emitter, if found, moves to the last free proposal and stops emitting.
        if (PSys::ParticleEmitter* glow = particleSystem(kEffectsSystem)->findEmitter(player.glowEmitter)) {
            glow->x = int32_t(pva.nextX);
            glow->y = int32_t(pva.nextY);
            glow->def.rate = 0;
        }
        player.placeChargeEmitters(pva.nextX, pva.nextY, -1);
        // A door is broken only by a punch, at the point the wall probe last hit.
        if (pva.collisionValue == WallProbe::kDoorRun && player.state().pose() == PlayerPose::Punch) {
            m_game->make->breakDoor(m_walls->hitX(), m_walls->hitY(), pva.heading);
        }
    } else if (entity.has<RobotBrain>() && entity.get<RobotBrain>().tuning->kind == RobotKind::BossBullet) {
        // A boss bullet is destroyed on any wall contact; other robots get no reaction here.
        robotDestroyed(*m_game, entity);
    }
}

}  // namespace Zelmo
