/*
 * Keeps at most m_maxEmitters emitters, each with an increasing id and a generator seeded from the
 * last reset's seed and that id. Each update first counts down an emitter's start delay, then its
 * duration, and drops it once both are zero and it has no live particles. It then updates every
 * emitter whose delay is zero.
 */
#include "engine/psys/System.h"

#include <algorithm>
#include <utility>

namespace PSys {

void System::reserve(int n) {
    m_lastId = 0;
    m_seed = 0;
    m_maxEmitters = std::max(n, 0);
    m_entries.clear();
    m_entries.reserve(static_cast<size_t>(m_maxEmitters));
}

int System::add(int x, int y, const ParticleDef& def, float delay, float speedScale) {
    // A full system returns kNoEmitter without using up an id.
    if (static_cast<int32_t>(m_entries.size()) >= m_maxEmitters) return kNoEmitter;
    const int32_t id = ++m_lastId;
    // One stream per emitter: ids start at 1, so no stream is 0 (which would stand for the clock).
    Util::Random random{uint64_t(id)};
    random.seed(m_seed, uint64_t(id));
    m_entries.push_back({id, ParticleEmitter(x, y, def, speedScale, random)});
    m_entries.back().emitter.start(delay);
    return id;
}

ParticleEmitter* System::findEmitter(int id) {
    for (EmitterEntry& entry : m_entries) {
        if (entry.id == id) return &entry.emitter;
    }
    return nullptr;
}

ParticleDef* System::findEmitterDef(int id) {
    ParticleEmitter* emitter = findEmitter(id);
    return emitter ? &emitter->def : nullptr;
}

void System::reset(uint64_t seed) {
    m_lastId = 0;
    m_seed = seed;
    m_entries.clear();
}

void System::update(float dt) {
    // i advances only past entries that stay, since a removal moves an unexamined entry into slot
    // i.
    for (size_t i = 0; i < m_entries.size();) {
        ParticleEmitter& emitter = m_entries[i].emitter;
        ParticleDef& def = emitter.def;
        if (def.startDelay != 0.0f) {
            def.startDelay = std::max(0.0f, def.startDelay - dt);
        } else if (def.duration != 0.0f) {
            // A negative duration is never counted down, so that emitter stays until a reset or
            // reserve.
            if (def.duration > 0.0f) def.duration = std::max(0.0f, def.duration - dt);
        } else if (emitter.liveCount == 0) {
            // Finished: the last entry takes its place and is examined next.
            if (i + 1 != m_entries.size()) m_entries[i] = std::move(m_entries.back());
            m_entries.pop_back();
            continue;
        }
        ++i;
    }
    for (EmitterEntry& entry : m_entries) {
        // An emitter whose delay reached zero earlier in this same call is updated now.
        if (entry.emitter.def.startDelay == 0.0f) entry.emitter.update(dt);
    }
}

}  // namespace PSys
