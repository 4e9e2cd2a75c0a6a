/*
 * Keeps a fixed array of particle systems, built on first use with room reserved for emitters, and
 * adds emitters of filed definitions to them at a shared speed factor. It also evaluates a
 * particle's eased position between its start and end points.
 */
#include "game/effects/ParticleSystems.h"

#include <algorithm>
#include <array>

#include "engine/tween/Penner.h"
#include "game/effects/ParticleDefs.h"

namespace Zelmo {

PSys::System* particleSystem(int n) {
    static std::array<PSys::System, kParticleSystemCount> s_systems = [] {
        std::array<PSys::System, kParticleSystemCount> systems;
        for (PSys::System& system : systems) system.reserve(kEmittersPerSystem);
        return systems;
    }();
    // A system number out of range gives null, and the callers below then do nothing.
    return n >= 0 && n < kParticleSystemCount ? &s_systems[static_cast<size_t>(n)] : nullptr;
}

namespace {

float& emitterSpeed() {
    static float s_speed = 1.0f;
    return s_speed;
}

}  // namespace

void setParticleSpeed(float speed) { emitterSpeed() = speed; }

int spawnParticles(int x, int y, int system, int index, float delay) {
    PSys::System* target = particleSystem(system);
    const PSys::ParticleDef* def = particleDef(index);
    // An unknown system or definition index adds nothing and returns kNoEmitter.
    if (!target || !def) return PSys::kNoEmitter;
    return target->add(x, y, *def, delay, emitterSpeed());
}

void clearParticleSystem(int n, uint64_t seed) {
    if (PSys::System* target = particleSystem(n)) target->reset(seed);
}

ParticlePoint particlePosition(const PSys::ParticleDef& def, const PSys::Particle& particle) {
    // Clamping the age to [0, life] holds a particle at its start before birth and at its end
    // point once its life is over. A definition without a position easer moves linearly.
    const float t = std::clamp(particle.age, 0.0f, particle.life);
    const Tween::EaseFn ease = def.positionEaser ? def.positionEaser : Penner::Linear::easeIn;
    return {ease(t, particle.startX, particle.endX - particle.startX, particle.life),
            ease(t, particle.startY, particle.endY - particle.startY, particle.life)};
}

}  // namespace Zelmo
