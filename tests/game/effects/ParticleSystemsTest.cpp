/*
 * Tests the game's fixed set of particle systems: spawnParticles adds an emitter for a definition
 * to one numbered system and returns its id, clearParticleSystem empties one system and restarts
 * its ids at 1, and setParticleSpeed sets a scale that emitters take when they are spawned. The
 * systems and the speed are shared by all tests, so the fixture clears every system before each
 * test and sets the speed back to 1 after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/ParticleDefs.h"
#include "game/effects/ParticleSystems.h"

namespace {

using Zelmo::particleSystem;
using Zelmo::spawnParticles;

class ParticleSystemsTest : public ::testing::Test {
protected:
    void SetUp() override { clearAll(); }
    // The speed outlives the test, so it is put back to 1 for the next one.
    void TearDown() override { Zelmo::setParticleSpeed(1.0f); }

    static void clearAll() {
        for (int n = 0; n < Zelmo::kParticleSystemCount; ++n) Zelmo::clearParticleSystem(n, 0);
    }
    // The length of the system's entry list, which grows by one for each spawn here.
    static size_t emitterCount(int n) { return particleSystem(n)->getEntries().size(); }
};

TEST_F(ParticleSystemsTest, SpawnsTheDefinitionIntoTheNamedSystemOnly) {
    for (int n = 0; n < Zelmo::kParticleSystemCount; ++n) {
        // Clearing on each pass empties the system spawned into on the pass before, which the
        // check that every other system holds nothing needs.
        clearAll();
        // The last argument comes back as the emitter definition's startDelay.
        const int id = spawnParticles(100, 200, n, 17, 50.0f);
        EXPECT_EQ(id, 1) << n;
        for (int other = 0; other < Zelmo::kParticleSystemCount; ++other)
            EXPECT_EQ(emitterCount(other), other == n ? 1u : 0u) << "spawned in " << n << ", looked in " << other;
        const PSys::ParticleEmitter* emitter = particleSystem(n)->findEmitter(id);
        ASSERT_NE(emitter, nullptr) << n;
        EXPECT_EQ(emitter->x, 100);
        EXPECT_EQ(emitter->y, 200);
        EXPECT_EQ(emitter->def.id, 17);
        EXPECT_EQ(emitter->def.startDelay, 50.0f);
        EXPECT_EQ(emitter->speedScale, 1.0f);
    }
}

// Ids count from 1 up to kEmittersPerSystem; the next spawn returns kNoEmitter, adds nothing, and
// that value finds no emitter, so it cannot be mistaken for a live id.
TEST_F(ParticleSystemsTest, EachSystemHoldsSixtyFourEmittersAndRefusesMore) {
    for (int expected = 1; expected <= Zelmo::kEmittersPerSystem; ++expected)
        ASSERT_EQ(spawnParticles(10, 10, Zelmo::kHostileSystem, 9, 0.0f), expected);
    EXPECT_EQ(spawnParticles(10, 10, Zelmo::kHostileSystem, 9, 0.0f), PSys::kNoEmitter);
    EXPECT_EQ(emitterCount(Zelmo::kHostileSystem), size_t(Zelmo::kEmittersPerSystem));
    EXPECT_EQ(particleSystem(Zelmo::kHostileSystem)->findEmitter(PSys::kNoEmitter), nullptr);
    // The other systems have their own room.
    EXPECT_EQ(spawnParticles(10, 10, Zelmo::kEffectsSystem, 9, 0.0f), 1);
}

// Two emitters go into each system; clearing one must leave the later ones at 2, and once all are
// cleared the next spawn in each gets id 1 again.
TEST_F(ParticleSystemsTest, ClearingEmptiesOneSystemAndRestartsItsIds) {
    for (int n = 0; n < Zelmo::kParticleSystemCount; ++n) {
        spawnParticles(0, 0, n, 2, 0.0f);
        spawnParticles(0, 0, n, 2, 0.0f);
    }
    for (int n = 0; n < Zelmo::kParticleSystemCount; ++n) {
        Zelmo::clearParticleSystem(n, 0);
        EXPECT_EQ(emitterCount(n), 0u) << n;
        for (int later = n + 1; later < Zelmo::kParticleSystemCount; ++later)
            EXPECT_EQ(emitterCount(later), 2u) << "clearing " << n << " emptied " << later;
    }
    for (int n = 0; n < Zelmo::kParticleSystemCount; ++n) EXPECT_EQ(spawnParticles(0, 0, n, 2, 0.0f), 1) << n;
}

// A system or definition index outside its range yields kNoEmitter and adds no emitter; clearing a
// system past the end does nothing.
TEST_F(ParticleSystemsTest, SystemsAndDefinitionsThatDoNotExistSpawnNothing) {
    EXPECT_EQ(particleSystem(-1), nullptr);
    EXPECT_EQ(particleSystem(Zelmo::kParticleSystemCount), nullptr);
    EXPECT_EQ(spawnParticles(0, 0, Zelmo::kParticleSystemCount, 2, 0.0f), PSys::kNoEmitter);
    EXPECT_EQ(spawnParticles(0, 0, -1, 2, 0.0f), PSys::kNoEmitter);
    EXPECT_EQ(spawnParticles(0, 0, Zelmo::kHostileSystem, Zelmo::kParticleDefCount, 0.0f), PSys::kNoEmitter);
    EXPECT_EQ(spawnParticles(0, 0, Zelmo::kHostileSystem, -1, 0.0f), PSys::kNoEmitter);
    EXPECT_EQ(emitterCount(Zelmo::kHostileSystem), 0u);
    Zelmo::clearParticleSystem(Zelmo::kParticleSystemCount, 0);  // nothing to clear
}

// Definition 17 flies 4 units a frame for 250 ms: 60 units.
TEST_F(ParticleSystemsTest, ParticleSpeedShortensLivesAndKeepsFlights) {
    // The expected life is 250 divided by the speed, e.g. 0.5 gives 500 and 2 gives 125.
    struct Case {
        float speed;
        float life;
    };
    for (const Case& c : {Case{1.0f, 250.0f}, Case{0.5f, 500.0f}, Case{2.0f, 125.0f}}) {
        clearAll();
        Zelmo::setParticleSpeed(c.speed);
        const int id = spawnParticles(1000, 1000, Zelmo::kEffectsSystem, 17, 0.0f);
        // One 16 ms update lets the emitter spawn particles before they are read; the assertion
        // below stops the case if none were spawned.
        particleSystem(Zelmo::kEffectsSystem)->update(16.0f);
        const PSys::ParticleEmitter* emitter = particleSystem(Zelmo::kEffectsSystem)->findEmitter(id);
        ASSERT_NE(emitter, nullptr);
        ASSERT_GT(emitter->liveCount, 0) << c.speed;
        for (int k = 0; k < emitter->liveCount; ++k) {
            const PSys::Particle& particle = emitter->particles()[k];
            EXPECT_FLOAT_EQ(particle.life, c.life) << c.speed;
            // Whatever the speed, a particle's start-to-end distance stays 60 within 0.01, so
            // speed changes only how long the flight takes.
            EXPECT_NEAR(std::hypot(particle.endX - particle.startX, particle.endY - particle.startY), 60.0f, 0.01f)
                << c.speed;
        }
    }
}

// An emitter spawned before setParticleSpeed keeps scale 1; only the one spawned after takes 2.
TEST_F(ParticleSystemsTest, ASpeedSetHoldsForTheEmittersAddedAfter) {
    const int normal = spawnParticles(0, 0, Zelmo::kEffectsSystem, 17, 0.0f);
    Zelmo::setParticleSpeed(2.0f);
    const int fast = spawnParticles(0, 0, Zelmo::kEffectsSystem, 17, 0.0f);
    EXPECT_EQ(particleSystem(Zelmo::kEffectsSystem)->findEmitter(normal)->speedScale, 1.0f);
    EXPECT_EQ(particleSystem(Zelmo::kEffectsSystem)->findEmitter(fast)->speedScale, 2.0f);
}

}  // namespace
