/*
 * Runs the per-update system for robots. Each robot either plays out a knock-back or, when not
 * zapped, keeps any ongoing shot going and walks. Its particle emitters are then placed and its
 * stand and move animations switched. The RobotBrain state drives this: KnockedBack, Walking,
 * FiringWhileWalking and FiringHalted. fire is what the scans call to shoot; it picks the weapon
 * from the tuning and then sets a firing state, halting robots that cannot fire while walking.
 * walk chooses between the robot's walk mode, a random walk and footstep following, then counts
 * down the scan timer that triggers the kind's scan.
 */
#include "game/world/robots/RobotSys.h"

#include <algorithm>
#include <cmath>

#include "game/effects/ParticleSystems.h"
#include "game/vector/AnimId.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/level/Level.h"
#include "game/world/robots/RobotBehaviours.h"
#include "game/world/robots/RobotHit.h"
#include "game/world/robots/RobotSteering.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {
namespace {

// Knock-back ends once its speed has decayed below this value.
constexpr float kKnockBackEndSpeed = 1.0f;
// One 60th of a second in milliseconds, the unit in which knock-back decays are counted.
constexpr float kFrameMs = 16.666666f;
// Even the slowest decay (0.99) takes a knock-back of 20000 pixels an update below 1 in these.
constexpr int kMostDecays = 1000;
// A robot pushing against others this many updates gives up its plan and wanders.
constexpr int kStuckContacts = 20;
// The trail duration given to boss bullet emitters on every update.
constexpr float kBossBulletTrailMs = 500.0f;

void halt(PVAComp& pva) { pva.speed.from = pva.speed.to = 0.0f; }

// A robot acts only while its off-screen time stays below its attention window.
bool seenLately(const ecs::Entity& robot) {
    return robot.get<RobotBrain>().tuning->attentionWindow > robot.get<PVAComp>().offScreenTime;
}

void fireBeam(GameServices& game, const ecs::Entity& robot, int muzzleX, float x, float y) {
    const RobotTuning& kind = *robot.get<RobotBrain>().tuning;
    const PVAComp& pva = robot.get<PVAComp>();
    game.make->addBeam(kind.beamType, robot, float(muzzleX), float(kind.muzzleY), x - pva.x, y - pva.y,
                       game.tuning->beamSpeed, true);
    if (robot.has<BeamComp>()) robot.get<BeamComp>().killOwner = false;
}

void fireParticles(GameServices& game, const ecs::Entity& robot, int muzzleX, float x, float y, bool emptyFirst) {
    const RobotTuning& kind = *robot.get<RobotBrain>().tuning;
    RobotWeapon& weapon = robot.get<RobotWeapon>();
    const PVAComp& pva = robot.get<PVAComp>();
    // The weapon keeps one emitter handle. An emitter that is still found is re-aimed, otherwise a
    // new one is made and its handle stored.
    PSys::ParticleEmitter* emitter = particleSystem(kHostileSystem)->findEmitter(weapon.emitter);
    if (emitter) {
        game.make->aimEmitter(weapon.emitter, pva.x + float(muzzleX), pva.y + float(kind.muzzleY), x, y);
        // Used for beam-and-particles: the live particle count is set to zero and the rate to 1
        // before priming.
        if (emptyFirst) {
            emitter->liveCount = 0;
            emitter->def.rate = 1;
        }
    } else {
        weapon.emitter =
            game.make->fireParticles(pva.x, pva.y, kind.particleDef, float(muzzleX), float(kind.muzzleY), x, y);
        emitter = particleSystem(kHostileSystem)->findEmitter(weapon.emitter);
    }
    // Primes the emitter in both cases, as long as one is found.
    if (emitter) emitter->prime(1);
}

}  // namespace

void RobotSys::update(float dt) {
    GameServices* game = m_game;
    if (!game) return;
    // The entity list is copied into a local vector for the loop, and invalid entries are skipped.
    const std::vector<ecs::Entity> robots = entities();
    for (const ecs::Entity& robot : robots) {
        if (!robot.isValid() || !robot.has<RobotBrain>()) continue;
        PVAComp& pva = robot.get<PVAComp>();
        RobotBrain& state = robot.get<RobotBrain>();
        // Tiles are read before anything moves, so walk compares the target with where the robot
        // started this update.
        const int tileX = tileUnderX(*game, pva.x), tileY = tileUnderY(*game, pva.y);
        state.wanderTimer -= dt;
        // A zapped robot neither fires nor walks, but its emitters and animation are still updated
        // below.
        const bool zapped = robot.has<ZappedComp>() && robot.get<ZappedComp>().remaining != 0.0f;
        if (state.state == RobotState::KnockedBack) {
            knockBack(*game, robot, dt);
        } else if (!zapped) {
            // A robot halted to fire does not walk this update, even when its shot has just ended.
            const RobotState before = state.state;
            keepFiring(*game, robot, dt);
            if (before == RobotState::Walking || before == RobotState::FiringWhileWalking)
                walk(*game, robot, tileX, tileY, dt);
        }
        // knockBack or walk may destroy the robot, so it is checked again before its components
        // are touched.
        if (!robot.isValid()) continue;
        placeEmitters(robot);
        switchWalkAnimation(robot);
    }
}

void RobotSys::knockBack(GameServices& game, const ecs::Entity& robot, float dt) {
    PVAComp& pva = robot.get<PVAComp>();
    RobotBrain& state = robot.get<RobotBrain>();
    // Knock-back goes on while its speed is at least the end speed and no collision is recorded.
    // Otherwise it ends on this update.
    if (state.knockBackSpeed >= kKnockBackEndSpeed && pva.collisionValue == 0) {
        // An update of no time moves nothing and decays nothing.
        if (dt <= 0.0f) return;
        pva.speed.elapsed = 0.0f;
        pva.speed.from = pva.speed.to = state.knockBackSpeed;
        pva.heading = state.knockBackAngle;
        // Decays per 60th of a second: twice an update at 120 updates a second, not at all at 30.
        // A vanishingly short update would ask for more decays than an int holds.
        const int decays = int(std::min(std::nearbyint(kFrameMs / dt), float(kMostDecays)));
        for (int i = 0; i < decays; ++i) state.knockBackSpeed *= state.knockBackDecay;
        return;
    }
    state.state = RobotState::Walking;
    // Damage is half the square of the speed left at the end, so ending at 4 costs 8 health. A
    // collision can end a knock-back at a high speed.
    state.health -= state.knockBackSpeed * state.knockBackSpeed * 0.5f;
    // A robot left with no health at all is dead: hits ignore it from now on.
    if (state.health <= 0.0f) {
        state.knockBackSpeed = 0.0f;
        robotDestroyed(game, robot);
    } else {
        halt(pva);
    }
}

void RobotSys::keepFiring(GameServices& game, const ecs::Entity& robot, float dt) {
    RobotBrain& state = robot.get<RobotBrain>();
    RobotWeapon& weapon = robot.get<RobotWeapon>();
    // Only firing robots are handled. A beam robot's shot lasts while it is seen lately, and each
    // time the refire timer runs out its scan runs in fire mode, which re-aims and resets the
    // timer through aimBeam.
    if (state.state != RobotState::FiringHalted && state.state != RobotState::FiringWhileWalking) return;
    if (robot.has<BeamComp>()) {
        if (!seenLately(robot)) return;
        weapon.fireTimer -= dt;
        if (weapon.fireTimer < 0.0f && state.tuning->scan) state.tuning->scan(game, robot, true);
    } else if (!particleSystem(kHostileSystem)->findEmitter(weapon.emitter)) {
        state.state = RobotState::Walking;
    }
}

void RobotSys::walk(GameServices& game, const ecs::Entity& robot, int tileX, int tileY, float dt) {
    PVAComp& pva = robot.get<PVAComp>();
    RobotBrain& state = robot.get<RobotBrain>();
    const RobotTuning& kind = *state.tuning;
    // The difference between the target tile and the current tile, shifted down by the kind's cell
    // shift. Nonzero means the target cell is not yet reached.
    const int dx = (state.targetTileX - tileX) >> kind.cellShift;
    const int dy = (state.targetTileY - tileY) >> kind.cellShift;
    // A robot with no walk of its own (none made from the robot kinds) goes where it is pushed.
    if (!state.walk) return;
    const WalkMode walkMode = state.walk;
    // While the robot moves toward an unreached target, a heading that no longer matches the
    // steered one counts as a deflection. Past the kind's limit, the walk mode picks a new way.
    if (pva.moved && (dx != 0 || dy != 0)) {
        if (state.heading != pva.heading) {
            state.deflectionCount += 1;
            if (state.deflectionCount > kind.deflectionLimit) {
                const RobotCell cell = cellOf(game, pva.x, pva.y);
                walkMode(game, robot, game.level->exitCount(cell.x, cell.y) == 2);
            }
        }
    } else if (pva.contactCounter > kStuckContacts) {
        randomWalk(game, robot, false);
    } else {
        bool corridor = false;
        if (!followFootsteps(game, robot, corridor)) walkMode(game, robot, corridor);
    }
    // Beam robots scan only from keepFiring. Others count down here, only while seen lately, and
    // the scan-phase behaviours reset the timer.
    if (!robot.isValid() || !seenLately(robot) || !kind.scan || robot.has<BeamComp>()) return;
    state.scanTimer -= dt;
    if (state.scanTimer < 0.0f) kind.scan(game, robot, false);
}

void RobotSys::placeEmitters(const ecs::Entity& robot) {
    PVAComp& pva = robot.get<PVAComp>();
    const RobotBrain& state = robot.get<RobotBrain>();
    const RobotTuning& kind = *state.tuning;
    // A robot that did not move has its next position set to its current one, so every emitter
    // below follows the right place either way.
    if (!pva.moved) {
        pva.nextX = pva.x;
        pva.nextY = pva.y;
    }
    if (PSys::ParticleEmitter* sparks = particleSystem(kEffectsSystem)->findEmitter(state.impactEmitter)) {
        sparks->x = int32_t(pva.nextX + state.impactX);
        sparks->y = int32_t(pva.nextY + state.impactY);
    }
    if (PSys::ParticleEmitter* weapon = particleSystem(kHostileSystem)->findEmitter(robot.get<RobotWeapon>().emitter)) {
        // Headings over 180 put the muzzle at +muzzleX and others at -muzzleX, the same rule fire
        // uses.
        const int muzzleX = state.heading > 180 ? kind.muzzleX : -kind.muzzleX;
        weapon->x = int32_t(pva.nextX + float(muzzleX));
        weapon->y = int32_t(pva.nextY + float(kind.muzzleY));
    }
    if (!robot.has<EmittersComp>()) return;
    for (const EmittersComp::Slot& slot : robot.get<EmittersComp>().slots) {
        PSys::System* system = particleSystem(slot.system);
        PSys::ParticleEmitter* emitter = system ? system->findEmitter(slot.emitter) : nullptr;
        if (!emitter) continue;
        emitter->x = int32_t(pva.nextX);
        emitter->y = int32_t(pva.nextY);
        if (kind.kind == RobotKind::BossBullet) emitter->def.duration = kBossBulletTrailMs;
    }
}

void RobotSys::switchWalkAnimation(const ecs::Entity& robot) {
    if (!robot.has<AnimationComp>()) return;
    AnimationComp& anim = robot.get<AnimationComp>();
    const bool moved = robot.get<PVAComp>().moved;
    int next = anim.animation;
    // Only these two stand and move pairs switch, and any other animation is left as it is.
    if (anim.animation == AnimIds::BEZERK_STAND && moved) next = AnimIds::BEZERK_MOVE;
    if (anim.animation == AnimIds::BEZERK_MOVE && !moved) next = AnimIds::BEZERK_STAND;
    if (anim.animation == AnimIds::VINCENT_STAND && moved) next = AnimIds::VINCENT_MOVE;
    if (anim.animation == AnimIds::VINCENT_MOVE && !moved) next = AnimIds::VINCENT_STAND;
    if (next == anim.animation) return;
    anim.animation = next;
    anim.frame = 0;
    anim.frameTime = 0;
    anim.advanceNow = true;
}

void RobotSys::fire(GameServices& game, const ecs::Entity& robot, float x, float y) {
    RobotBrain& state = robot.get<RobotBrain>();
    const RobotTuning& kind = *state.tuning;
    PVAComp& pva = robot.get<PVAComp>();
    // Uses the same muzzle side rule as placeEmitters, so the shot leaves from where the weapon
    // emitter sits.
    const int muzzleX = state.heading <= 180 ? -kind.muzzleX : kind.muzzleX;
    switch (kind.weaponKind) {
        case RobotTuning::kWeaponBeam:
            fireBeam(game, robot, muzzleX, x, y);
            break;
        case RobotTuning::kWeaponLightning:
            game.make->createLinkedLightning(robot, muzzleX, kind.muzzleY, kind.strikeType, 1, 2, pva.x, pva.y, x, y)
                .activate();
            break;
        case RobotTuning::kWeaponParticles:
            fireParticles(game, robot, muzzleX, x, y, false);
            break;
        case RobotTuning::kWeaponBeamAndParticles:
            fireBeam(game, robot, muzzleX, x, y);
            fireParticles(game, robot, muzzleX, x, y, true);
            break;
        default:
            break;
    }
    // The state is set after the weapon has fired. FiringHalted also stops the robot, and update
    // then skips walk while that state lasts.
    if (kind.firesWhileWalking) {
        state.state = RobotState::FiringWhileWalking;
    } else {
        state.state = RobotState::FiringHalted;
        halt(pva);
    }
}

}  // namespace Zelmo
