/*
 * Turns a blow into a robot's reaction or its death. robotHit knocks the robot back, takes the
 * damage and, while health stays above 0, cuts its weapon beam, throws sparks and shows the kind's
 * reaction: an effect beam or the zapped look. When health runs out it hands over to
 * robotDestroyed, which silences the robot's emitters, shows an explosion, calls killEntity and
 * leaves the carrier's box or the boss's bursts behind. The KillComp checks and markForKill make
 * any later blow in the same update do nothing.
 */
#include "game/world/robots/RobotHit.h"

#include <algorithm>

#include "engine/ecs/World.h"
#include "game/effects/ParticleSystems.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/robots/RobotEntities.h"
#include "game/world/services/GameServices.h"
#include "game/world/services/GameSounds.h"
#include "game/world/services/LevelProgress.h"

namespace Zelmo {
namespace {

// Particle definition spawned in the effects system at the hit point.
constexpr int kSparks = 2;
// Particle definition of each boss death burst.
constexpr int kBossBurst = 13;
// How many bursts a destroyed boss leaves.
constexpr int kBossBursts = 15;
// Burst i is updated by i times this as it is made, spreading the fifteen bursts from 0 to 1400
// ms.
constexpr float kBossBurstStaggerMs = 100.0f;
// How long the pieces of a destroyed robot take to fade.
constexpr float kShatterFadeMs = 2000.0f;
constexpr float kEffectBeamGrowth = 50.0f;
// Just below 2000 and 1000 ms, as the zapped look's limits have always been.
constexpr float kLongZap = 1999.9998779296875f;
constexpr float kShortZap = 999.9999389648438f;

// The effect beam a kind shows when hit, with its origin height; 0 for none.
struct HitBeam {
    int type;
    // Both y arguments of addBeam take this value, with the far end at 20 times knockBack along x.
    float originY;
};
// Kinds not listed, the Spinner and the zappers among them, get type 0 and take one of robotHit's
// zapped looks instead.
HitBeam hitBeamOf(RobotKind kind) {
    switch (kind) {
        case RobotKind::Sentry:
            return {13, 12.0f};
        case RobotKind::Carrier:
            return {15, 0.0f};
        case RobotKind::Security:
        case RobotKind::Tower:
        case RobotKind::Maximillian:
            return {17, 12.0f};
        case RobotKind::Vincent:
            return {16, 12.0f};
        case RobotKind::Warden:
            return {14, 12.0f};
        default:
            return {0, 0.0f};
    }
}

// The zappers shrug a hit off sooner than other kinds.
bool isZapper(RobotKind kind) {
    return kind == RobotKind::ZapperFork || kind == RobotKind::ZapperCoil || kind == RobotKind::ZapperOrb;
}

// Keeps the longer of the time left and limit, so a weaker hit never cuts a running zap short; the
// factor restarts from 1 towards factorTo. A robot without ZappedComp is left alone.
void zap(const ecs::Entity& robot, float limit, float factorTo) {
    if (!robot.has<ZappedComp>()) return;
    ZappedComp& zapped = robot.get<ZappedComp>();
    zapped.remaining = std::max(zapped.remaining, limit);
    zapped.factorFrom = 1.0f;
    zapped.factorTo = factorTo;
}

void silence(int system, int id) {
    // An id the system no longer finds is skipped; otherwise the emitter's rate and duration are
    // both set to 0.
    if (PSys::ParticleEmitter* emitter = particleSystem(system)->findEmitter(id)) {
        emitter->def.rate = 0;
        emitter->def.duration = 0.0f;
    }
}

// The hit cuts the robot's weapon beam.
void cutBeam(GameServices& game, const ecs::Entity& robot) {
    if (!robot.has<BeamComp>()) return;
    // The FXs targets are dropped while BeamComp can still be read, before it is removed.
    if (robot.has<FXsComp>()) robot.get<FXsComp>().removeTargetsOf(robot.get<BeamComp>());
    robot.remove<BeamComp>();
    (*game.world).refresh();
}

void throwSparks(const ecs::Entity& robot, RobotBrain& state, int heading, float x, float y, float knockBack) {
    const int id = spawnParticles(int(x), int(y), kEffectsSystem, kSparks, 0.0f);
    PSys::ParticleDef* sparks = particleSystem(kEffectsSystem)->findEmitterDef(id);
    // A missing definition leaves the brain's impact fields as they were.
    if (!sparks) return;
    const PVAComp& pva = robot.get<PVAComp>();
    state.impactEmitter = id;
    state.impactX = x - pva.x;
    state.impactY = y - pva.y;
    // Rate grows with the square of knockBack and top speed linearly: knockBack 20 gives 20 × 20 /
    // 100 = 4 times the rate but 0.2 of the top speed.
    sparks->rate = int32_t(knockBack * knockBack / 100.0f * float(sparks->rate));
    // The 200° spread centres on heading + 180, back against the blow: heading 0 gives 80° to
    // 280°.
    sparks->angle.min = float(heading + 80);
    sparks->angle.max = float(heading + 280);
    sparks->speed.max *= knockBack / 100.0f;
}

}  // namespace

void robotHit(GameServices& game, const ecs::Entity& robot, int heading, float x, float y, float knockBack,
              float damage) {
    RobotBrain& state = robot.get<RobotBrain>();
    const RobotTuning& kind = *state.tuning;
    // Checked before any change, so a dead or dying robot is neither knocked back nor damaged
    // again.
    if (state.health <= 0.0f || robot.has<KillComp>()) return;
    state.state = RobotState::KnockedBack;
    state.knockBackAngle = heading;
    // A knock-back of 50 on a mass of 2 gives a speed of 25.
    state.knockBackSpeed = knockBack / kind.mass;
    state.health -= damage;
    if (state.health <= 0.0f) {
        // Returns before the beam cut, sparks and reaction, so a killing blow shows none of them.
        robotDestroyed(game, robot);
        return;
    }
    cutBeam(game, robot);
    throwSparks(robot, state, heading, x, y, knockBack);

    const HitBeam beam = hitBeamOf(kind.kind);
    if (beam.type != 0) {
        game.make->addBeam(beam.type, robot, 0.0f, beam.originY, 20.0f * knockBack, beam.originY, kEffectBeamGrowth,
                           false);
    } else if (kind.kind == RobotKind::Spinner) {
        zap(robot, kLongZap, 1.3f);
        if (robot.has<ZappedComp>() && robot.has<AnimationComp>()) {
            // The animation's frame time becomes minus the zap's time left, -1999 after a fresh
            // long zap.
            robot.get<AnimationComp>().frameTime = -int32_t(robot.get<ZappedComp>().remaining);
        }
    } else if (isZapper(kind.kind)) {
        zap(robot, kShortZap, 1.2f);
    } else {
        zap(robot, kLongZap, 1.3f);
    }
    // cutBeam has already removed the weapon beam, so a BeamComp found here came with this hit's
    // reaction; its killOwner is cleared.
    if (robot.has<BeamComp>()) robot.get<BeamComp>().killOwner = false;
    if (kind.hitSound != 0) game.sounds->play(kind.hitSound);
}

void robotDestroyed(GameServices& game, const ecs::Entity& robot) {
    // Invalid or already killed robots are skipped, so blows landing together destroy a robot
    // once.
    if (!robot.isValid() || robot.has<KillComp>()) return;
    const RobotBrain& state = robot.get<RobotBrain>();
    const RobotKind kind = state.tuning->kind;
    silence(kHostileSystem, robot.get<RobotWeapon>().emitter);
    if (robot.has<EmittersComp>()) {
        for (const EmittersComp::Slot& slot : robot.get<EmittersComp>().slots) silence(slot.system, slot.emitter);
    }
    const PVAComp& pva = robot.get<PVAComp>();
    // Boss and boss bullet share one explosion type; all other kinds use the other.
    const bool bossKind = kind == RobotKind::BossBullet || kind == RobotKind::Boss;
    game.make->createBeamEffect(bossKind ? 10 : 18, pva.x, pva.y, 0.0f, 10.0f, kEffectBeamGrowth, true);
    // The position is read before killEntity and used for the boss bursts below.
    const float x = pva.x, y = pva.y;
    killEntity(game, robot, kShatterFadeMs, true);

    if (kind == RobotKind::Carrier) {
        PVAComp& own = robot.get<PVAComp>();
        // The carrier is stopped where it died.
        own.speed.from = own.speed.to = own.speed.elapsed = 0.0f;
        ecs::Entity box = state.carried;
        if (box.isValid() && box.has<PVAComp>()) {
            PVAComp& boxPva = box.get<PVAComp>();
            boxPva.speed.from = boxPva.speed.to = boxPva.speed.elapsed = 0.0f;
            boxPva.moved = false;
            // The box, stopped and marked unmoved, gets its give-boxes action one second later and
            // is activated.
            scheduleAction(box, kActionGiveBoxes, 1000.0f);
            box.activate();
        }
    }
    if (kind == RobotKind::Boss) {
        for (int i = 0; i < kBossBursts; ++i) {
            const int id = spawnParticles(int(x), int(y), kEffectsSystem, kBossBurst, 0.0f);
            if (PSys::ParticleEmitter* burst = particleSystem(kEffectsSystem)->findEmitter(id)) {
                burst->update(float(i) * kBossBurstStaggerMs);
            }
        }
    }
}

std::vector<ecs::Entity> killEntity(GameServices& game, const ecs::Entity& robot, float fadeMs, bool filled) {
    // markForKill fails for a robot already marked, which then gives no pieces, no death sound and
    // no boss flag.
    if (!markForKill(robot)) return {};
    const RobotBrain& state = robot.get<RobotBrain>();
    const RobotTuning& kind = *state.tuning;
    if (kind.kind == RobotKind::Boss) game.progress->bossDefeated = true;
    if (kind.deathSound != 0) game.sounds->play(kind.deathSound);
    // Boss bullets burst without pieces, and so does a robot that has no drawing to break.
    if (kind.kind == RobotKind::BossBullet || !robot.has<VectorComp>()) return {};
    const VectorComp& vector = robot.get<VectorComp>();
    const PVAComp& pva = robot.get<PVAComp>();
    // The pieces take the last blow's angle and speed from the brain, so they fly the way the
    // robot was knocked.
    return game.make->shatter(vector.shape, int(pva.x), int(pva.y), fadeMs, state.knockBackAngle, state.knockBackSpeed,
                              vector.scale, filled);
}

}  // namespace Zelmo
