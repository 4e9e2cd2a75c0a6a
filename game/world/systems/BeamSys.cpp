/*
 * Each update walks every beam entity: a growing beam is traced outward from its origin in
 * sub-cell steps through the level's collision values and, through the hit finder, the entities'
 * hit boxes, and it is cut short at the first obstacle. Hits on the player, its shield or armour,
 * or (for a fish's beam) a robot, are passed to the hit handlers, which flash, damage or kill. A
 * robot's own beam keeps a spark emitter burning at its hit point. The timeline then advances with
 * the shared beam random, filling the beam's segments and bounds; finished beams end, and active
 * beams the camera can see are queued on the game view. Nothing runs until init has stored the
 * services.
 */
#include "game/world/systems/BeamSys.h"

#include <algorithm>
#include <cmath>

#include "game/effects/ParticleSystems.h"
#include "game/effects/WeaponTable.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/level/Level.h"
#include "game/world/render/GameView.h"
#include "game/world/robots/RobotHit.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {
namespace {

// A collision value of 0 or 5 lets beams through; beyond the map is a wall.
constexpr uint16_t kOutside = 0xffff;
// Sparks are renewed once the current emitter has run longer than this.
constexpr float kSparkRenewMs = 100.0f;
constexpr int kSparkRate = 100;
constexpr int kDeathBeam = 11;

// Only the values 0 and 5 let a beam pass, so kOutside, returned beyond the map, always stops it.
bool stopsBeam(uint16_t value) { return value != 0 && value != 5; }

// The thickness flash and the switch to shape set 1 for hold ms, on a component of the entity.
void flash(const ecs::Entity& entity, std::vector<FloatStep> thickness, float hold) {
    if (!entity.has<FXsComp>() || !entity.has<VectorComp>()) return;
    VectorComp& vector = entity.get<VectorComp>();
    FXsComp& effects = entity.get<FXsComp>();
    effects.setTweenChain(FloatChain{std::move(thickness), &vector.thickness});
    effects.setTweenChain(IntChain{{IntStep{0, 1, 1.0f}, IntStep{1, 1, hold}, IntStep{1, 0, 1.0f}}, &vector.shapeSet});
}

// The thickness rises from 1 to peak over 100 ms and falls back to 1 over 300 ms, 400 ms in all,
// which matches the 400 ms hold its callers pass to flash.
std::vector<FloatStep> shortFlash(float peak) {
    return {FloatStep{1.0f, peak, 100.0f, Penner::Cubic::easeOut}, FloatStep{peak, 1.0f, 300.0f}};
}

}  // namespace

// Until this runs, m_game is null and update returns at once.
void BeamSys::init(GameServices& game, HitFinder findHit, PlayerDamage damage) {
    m_game = &game;
    m_findHit = std::move(findHit);
    m_damage = std::move(damage);
}

// Bounds are truncated to int. Example: origin (100, 50) and bounds {-10, 0, 20, 30} give the box
// 90..110 by 50..80. A camera {0, 0, 90, 50} ends at x 90 and y 50, so the two only touch, and the
// result is true.
bool BeamSys::onScreen(int originX, int originY, const float (&bounds)[4], const IntBox& camera) {
    const int left = originX + int(bounds[0]);
    const int top = originY + int(bounds[1]);
    return camera.x <= left + int(bounds[2]) && left <= camera.x + camera.w && camera.y <= top + int(bounds[3]) &&
           top <= camera.y + camera.h;
}

void BeamSys::update(float dt) {
    if (!m_game) return;
    GameView& view = (*m_game->view);
    const IntBox camera = view.cameraRect();
    // The loop works on a copy because end removes components and refreshes the world, which can
    // change this system's entity list during the loop.
    const std::vector<ecs::Entity> beams = entities();
    for (const ecs::Entity& entity : beams) {
        // An entry in the copy may already be invalid, or may have lost its BeamComp, by the time
        // it is reached.
        if (!entity.isValid() || !entity.has<BeamComp>()) continue;
        BeamComp& beam = entity.get<BeamComp>();
        const PVAComp& pva = entity.get<PVAComp>();
        const int originX = int(float(beam.originX) + pva.x);
        const int originY = int(float(beam.originY) + pva.y);
        // A beam with no growth step is never traced, so it hits nothing and makes no sparks.
        if (beam.growthStep != 0.0f) {
            int px = 0, py = 0;
            const HitKind kind = trace(entity, beam, originX, originY, px, py);
            renewSparks(entity, beam, kind, px, py);
        }
        float bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // The timeline fills segments and bounds, with bounds relative to the origin. Once
        // finished, it is not stepped again.
        if (!beam.timeline.finished) beam.timeline.update(dt, *m_game->beamRandom, beam.segments, bounds);
        if (beam.timeline.finished) {
            end(entity, beam);
            continue;
        }
        // Inactive beams are neither drawn nor cleared.
        if (!beam.timeline.active) continue;
        if (onScreen(originX, originY, bounds, camera)) {
            view.worldToScreen(originX, originY, beam.screenX, beam.screenY);
            view.addBeamDraw(beam);
        }
        // The timeline fills the segments again on the next update.
        beam.segments.clear();
    }
}

// target is the grown length. An untraced beam starts at the target, so the loop never runs and it
// just takes the full length. A traced beam resumes from its last length. step is the sub-cell
// size in pixels: tileShiftX 5 with subShift 2 gives 1 << 3 = 8.
BeamSys::HitKind BeamSys::trace(const ecs::Entity& entity, BeamComp& beam, int originX, int originY, int& px, int& py) {
    const float target = beam.length + beam.growthStep;
    float start = beam.length;
    if (!beam.trace) {
        start = target;
    } else if (entity.get<PVAComp>().moved) {
        start = 0.0f;  // a moving emitter traces its beam again from the origin
    }
    const Map::TileCollisionMap& walls = m_game->level->collisionMap();
    const int step = 1 << (m_game->level->params().tileShiftX - walls.getSubShift());
    const bool fish = entity.has<RobotBrain>() && entity.get<RobotBrain>().tuning->kind == RobotKind::Fish;
    // The angle plus 90 degrees, in radians. At angle 0, cos is 0 and sin is 1, so the probes go
    // along +y.
    const double radians = (double(beam.angle) + 90.0) * 0.017453292;
    const auto cosA = float(std::cos(radians));
    const auto sinA = float(std::sin(radians));
    // The probes fall at start, start + step, and so on, staying below target.
    for (float d = start; d < target; d += float(step)) {
        px = int(std::nearbyint(float(originX) - cosA * d));
        py = int(std::nearbyint(float(originY) + sinA * d));
        // Walls are checked before entities, so a wall wins at the same probe point.
        if (stopsBeam(walls.valueAtPixel(px, py, kOutside))) {
            // The beam stops one step short of the obstacle, never below 0: a hit at d 40 with
            // step 8 leaves length 32.
            beam.length = std::max(0.0f, d - float(step));
            return kHitWall;
        }
        if (!m_findHit) continue;
        // The probe box is step by step pixels, centred on the probe point.
        const ecs::Entity hit = m_findHit(IntBox{px - step / 2, py - step / 2, step, step});
        if (!hit.isValid() || hit == entity) continue;
        beam.length = std::max(0.0f, d - float(step));
        // The beam stays shortened even when hitEntity returns kHitNothing, as for a fish's beam
        // at the player or any other entity.
        return hitEntity(hit, beam, fish);
    }
    beam.length = target;
    return kHitNothing;
}

// The fish's beam stops at the player but does it no harm.
BeamSys::HitKind BeamSys::hitEntity(const ecs::Entity& hit, const BeamComp& beam, bool fish) {
    // The player is matched first. Shield and armour are recognised through the handles in the
    // player's PlayerComp. Only a fish's beam harms robots.
    const ecs::Entity player = m_game->player;
    if (hit == player) {
        if (fish) return kHitNothing;
        hitPlayer(beam, hit);
        return kHitPlayer;
    }
    if (player.isValid() && player.has<PlayerComp>()) {
        const PlayerComp& state = player.get<PlayerComp>();
        if (hit == state.shield) {
            hitShield(beam, hit);
            return kHitShield;
        }
        if (hit == state.armour) {
            hitArmour(beam, hit);
            return kHitArmour;
        }
    }
    if (fish && hit.has<RobotBrain>()) {
        hitRobot(beam, hit);
        return kHitRobot;
    }
    return kHitNothing;
}

// A fatal hit swells the player and shrinks it away, glowing long, with a burst where it stood.
void BeamSys::hitPlayer(const BeamComp& beam, const ecs::Entity& player) {
    PlayerComp& state = player.get<PlayerComp>();
    // Health at or below 0 is dead: one death, however many beams land.
    if (state.health <= 0.0f) return;
    // Without a damage handler the health is unchanged, so the surviving-player flash below runs.
    if (m_damage) m_damage(player, beamDamage(m_game->options, beam.type));
    if (state.health > 0.0f) {
        flash(player, shortFlash(5.0f), 400.0f);
        return;
    }
    VectorComp& vector = player.get<VectorComp>();
    // Example: drawScale 1.0 swells to 1.2 over 200 ms, then shrinks to 0.1 over 1000 ms.
    const auto swollen = float(1.2 * double(state.drawScale));
    player.get<FXsComp>().setTweenChain(
        FloatChain{{FloatStep{vector.scale, swollen, 200.0f, Penner::Cubic::easeIn}, FloatStep{swollen, 0.1f, 1000.0f}},
                   &vector.scale});
    // The thickness steps last 1000 + 200 + 1000 = 2200 ms, the same as the shape-set hold.
    flash(player,
          {FloatStep{1.0f, 10.0f, 1000.0f, Penner::Sine::easeOut}, FloatStep{10.0f, 10.0f, 200.0f},
           FloatStep{10.0f, 1.0f, 1000.0f, Penner::Cubic::easeOut}},
          2200.0f);
    const PVAComp& pva = player.get<PVAComp>();
    // killOwner makes end mark this effect's entity for killing when its timeline finishes.
    m_game->make->createBeamEffect(kDeathBeam, pva.x, pva.y, 0.0f, 100.0f, 0.0f, false).get<BeamComp>().killOwner =
        true;
}

void BeamSys::hitShield(const BeamComp&, const ecs::Entity& shield) { flash(shield, shortFlash(5.0f), 400.0f); }

// The armour's outline keeps its thickness; only its look changes.
void BeamSys::hitArmour(const BeamComp&, const ecs::Entity& armour) { flash(armour, shortFlash(1.0f), 400.0f); }

void BeamSys::hitRobot(const BeamComp& beam, const ecs::Entity& robot) {
    RobotBrain& state = robot.get<RobotBrain>();
    // Health at or below 0 is dead: one death, however many beams land.
    if (state.health <= 0.0f) return;
    // The damage comes from the options for this beam type.
    state.health -= beamDamage(m_game->options, beam.type);
    state.impactEmitter = 0;
    if (state.health <= 0.0f) {
        // The knock-back runs along the beam's angle at speed 3 and is stored before
        // robotDestroyed is called.
        state.knockBackSpeed = 3.0f;
        state.knockBackAngle = int32_t(beam.angle);
        robotDestroyed(*m_game, robot);
        return;
    }
    flash(robot, shortFlash(5.0f), 400.0f);
}

// Sparks at the hit point of a robot's beam, renewed when the last ones have burnt 100 ms; the
// particle definition of each hit kind is numbered as the kind.
void BeamSys::renewSparks(const ecs::Entity& entity, const BeamComp& beam, HitKind kind, int px, int py) {
    // Sparks appear only for a robot's own beam that stopped at something. The kind also selects
    // the particle definition.
    if (kind == kHitNothing || !entity.has<RobotBrain>()) return;
    RobotBrain& robot = entity.get<RobotBrain>();
    PSys::System* effects = particleSystem(kEffectsSystem);
    const PSys::ParticleEmitter* sparks = effects->findEmitter(robot.impactEmitter);
    // A missing emitter, or one that has run more than 100 ms, is replaced.
    if (sparks && sparks->elapsed <= kSparkRenewMs) return;
    robot.impactEmitter = spawnParticles(px, py, kEffectsSystem, int(kind), 0.0f);
    const PVAComp& pva = entity.get<PVAComp>();
    // The hit point is stored relative to the robot's position.
    robot.impactX = float(px) - pva.x;
    robot.impactY = float(py) - pva.y;
    // Example: a beam angle of 0 gives sparks between 80 and 280 degrees, a 200-degree spread.
    if (PSys::ParticleDef* def = effects->findEmitterDef(robot.impactEmitter)) {
        def->rate = kSparkRate;
        def->angle.min = beam.angle + 80.0f;
        def->angle.max = beam.angle + 280.0f;
    }
}

// An effect beam takes its entity with it; a robot's beam leaves the robot.
void BeamSys::end(ecs::Entity entity, BeamComp& beam) {
    // The KillComp is added only once, and the entity is activated so the systems pick up the
    // change.
    if (beam.killOwner) {
        if (!entity.has<KillComp>()) entity.add<KillComp>();
        entity.activate();
        return;
    }
    // Tween targets inside the beam component are dropped before the component is removed. Once
    // the world refreshes, the entity no longer matches this system.
    if (entity.has<FXsComp>()) entity.get<FXsComp>().removeTargetsOf(beam);
    entity.remove<BeamComp>();
    entity.activate();
    world().refresh();
}

}  // namespace Zelmo
