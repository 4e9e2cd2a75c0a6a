/*
 * Collision handling for the hostile particle system. Each live particle is tested where it now
 * stands against the hit-box grid, and only if no entity is there, against the walls on the
 * stretch from its last tested position. Any hit kills the particle by ageing it out. A hit on the
 * player deals damage and can start the death reaction. The armour, shield and death reactions are
 * tween chains placed on the entity's FXsComp, which act on its vector drawing.
 */
#include "game/world/systems/HostileParticles.h"

#include "engine/tween/Penner.h"
#include "game/config/SoundCatalogue.h"
#include "game/effects/ParticleSystems.h"
#include "game/effects/WeaponTable.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/level/EntityGrid.h"
#include "game/world/level/Level.h"
#include "game/world/level/WallProbe.h"
#include "game/world/services/GameServices.h"
#include "game/world/services/GameSounds.h"

namespace Zelmo {
namespace {

// Half of the 6 by 6 probe box, so the box is centred on the particle.
constexpr int kHalfBox = 3;
// Fractions of the way from the last tested position to the new one; the last one always tests the
// new position itself.
constexpr float kWallTestPoints[] = {0.25f, 0.5f, 0.75f, 1.0f};

// Age at life makes the particle count as dead, and collideHostileParticles skips it from then on.
void kill(PSys::Particle& particle) { particle.age = particle.life; }

FloatStep floatStep(float from, float to, float duration, Tween::EaseFn easer) {
    return FloatStep{from, to, duration, easer, 0.0f};
}

IntStep intStep(int32_t from, int32_t to, float duration) {
    return IntStep{from, to, duration, Penner::Linear::easeIn, 0.0f};
}

// The drawing switches to shape set 1 for a while, then back.
void flashShapeSet(FXsComp& effects, VectorComp& vector, float holdMs) {
    // Shape set goes 0 to 1 over 1, holds for holdMs, then returns to 0 over 1.
    effects.setTweenChain(
        IntChain{{intStep(0, 1, 1.0f), intStep(1, 1, holdMs), intStep(1, 0, 1.0f)}, &vector.shapeSet});
}

bool hitsWall(const Map::TileCollisionMap& collision, const PSys::Particle& particle, float x, float y) {
    for (float f : kWallTestPoints) {
        // The offset is truncated before the start is added back: from lastX 10 to x 18 the tested
        // x values are 12, 14, 16 and 18.
        const int px = int(float(int((x - particle.lastX) * f)) + particle.lastX);
        const int py = int(float(int((y - particle.lastY) * f)) + particle.lastY);
        // A pixel beyond the map reads as kOutsideMap, so a particle leaving the map dies.
        if (collision.valueAtPixel(px, py, WallProbe::kOutsideMap) != 0) return true;
    }
    return false;
}

}  // namespace

void collideHostileParticle(GameServices& game, int definitionId, PSys::Particle& particle, float x, float y) {
    // Only entities come from the grid; walls are tested only when nothing is found here.
    const ecs::Entity found = (*game.hits).findOverlap({int(x) - kHalfBox, int(y) - kHalfBox, 6, 6});
    const ecs::Entity player = game.player;
    if (found.isValid()) {
        const PlayerComp& state = player.get<PlayerComp>();
        // Unactivated armour does not stop the particle; the shield and the player need no such
        // check.
        if (found == state.armour && found.isActivated()) {
            kill(particle);
            armourHitReaction(found);
        } else if (found == state.shield) {
            kill(particle);
            shieldHitReaction(found);
        } else if (found == player) {
            kill(particle);
            // Once health is at or below 0, further hits kill the particle but cost nothing and
            // make no sound.
            if (state.health > 0.0f) {
                PlayerComp::takeDamage(player, particleDamage(game.options, definitionId));
                game.sounds->play(soundId(SoundCue::ParticleHit));
                // Only the hit that takes health to 0 or below starts the death reaction, so it
                // runs once.
                if (state.health <= 0.0f) playerDeathReaction(game);
            }
        }
    } else if (hitsWall(game.level->collisionMap(), particle, x, y)) {
        kill(particle);
    }
    // Updated for every particle, killed or not, so the next wall test starts from here.
    particle.lastX = x;
    particle.lastY = y;
}

void collideHostileParticles(GameServices& game) {
    for (PSys::EmitterEntry& entry : particleSystem(kHostileSystem)->getEntries()) {
        PSys::ParticleEmitter& emitter = entry.emitter;
        // Only the first liveCount slots of the emitter hold live particles.
        for (int32_t i = 0; i < emitter.liveCount; ++i) {
            PSys::Particle& particle = emitter.particles()[i];
            // A particle that hit something already is gone for the rest of the world.
            if (particle.age >= particle.life) continue;
            const ParticlePoint at = particlePosition(emitter.def, particle);
            collideHostileParticle(game, emitter.def.id, particle, at.x, at.y);
        }
    }
}

void armourHitReaction(const ecs::Entity& armour) {
    VectorComp& vector = armour.get<VectorComp>();
    FXsComp& effects = armour.get<FXsComp>();
    // Line thickness rises 1 to 3 over 10 and falls back over 30, while the shape set is held for
    // 40.
    effects.setTweenChain(FloatChain{
        {floatStep(1.0f, 3.0f, 10.0f, Penner::Cubic::easeOut), floatStep(3.0f, 1.0f, 30.0f, Penner::Linear::easeIn)},
        &vector.thickness});
    flashShapeSet(effects, vector, 40.0f);
}

void shieldHitReaction(const ecs::Entity& shield) {
    VectorComp& vector = shield.get<VectorComp>();
    FXsComp& effects = shield.get<FXsComp>();
    // The same pattern as the armour with larger numbers: thickness up to 5 over 100, back over
    // 300, shape set held for 400.
    effects.setTweenChain(FloatChain{
        {floatStep(1.0f, 5.0f, 100.0f, Penner::Cubic::easeOut), floatStep(5.0f, 1.0f, 300.0f, Penner::Linear::easeIn)},
        &vector.thickness});
    flashShapeSet(effects, vector, 400.0f);
}

void playerDeathReaction(GameServices& game) {
    const ecs::Entity player = game.player;
    VectorComp& vector = player.get<VectorComp>();
    FXsComp& effects = player.get<FXsComp>();
    const float scale = player.get<PlayerComp>().drawScale;
    // The drawing shrinks from the player's draw scale to 0.02 over 1200.
    effects.setTweenChain(FloatChain{{floatStep(scale, 0.02f, 1200.0f, Penner::Quint::easeIn)}, &vector.scale});
    // Thickness grows to 10 over 1000, holds for 200 and returns to 1 over 1000: 2200 in all,
    // matching the shape-set hold below.
    effects.setTweenChain(FloatChain{{floatStep(1.0f, 10.0f, 1000.0f, Penner::Sine::easeOut),
                                      floatStep(10.0f, 10.0f, 200.0f, Penner::Linear::easeIn),
                                      floatStep(10.0f, 1.0f, 1000.0f, Penner::Cubic::easeOut)},
                                     &vector.thickness});
    flashShapeSet(effects, vector, 2200.0f);
}

}  // namespace Zelmo
