#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "game/config/ConfigReaders.h"
#include "game/effects/ParticleSystems.h"
#include "game/world/components/CombatComps.h"
#include "tests/game/world/Autopilot.h"

// A game is played from its own seed alone: whatever ran before it in the process (other games,
// the effects between games) and whichever process it runs in, the same seed and the same
// inputs end in the same state, down to the last spark.
namespace {

using WorldTest::Autopilot;
using WorldTest::WorldHarness;

constexpr int kMinute = int(60 * 1000 / WorldHarness::kStepMs);

void mix(uint64_t& hash, uint64_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); }

uint64_t bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Every live particle's flight, in every system.
void mixParticles(uint64_t& hash) {
    for (int n = 0; n < Zelmo::kParticleSystemCount; ++n) {
        for (const PSys::EmitterEntry& entry : Zelmo::particleSystem(n)->getEntries()) {
            const PSys::ParticleEmitter& emitter = entry.emitter;
            mix(hash, uint64_t(entry.id));
            mix(hash, uint64_t(emitter.liveCount));
            for (int k = 0; k < emitter.liveCount; ++k) {
                const PSys::Particle& particle = emitter.particles()[k];
                for (float value : {particle.life, particle.startX, particle.startY, particle.endX, particle.endY,
                                    particle.thickness0, particle.thickness1}) {
                    mix(hash, bitsOf(value));
                }
            }
        }
    }
}

// Keyboard hands that, before each update, take in every particle's flight and every beam's
// segments: how the game looked all along, not only how it ended.
class WatchingHands : public WorldTest::KeyboardHands {
public:
    explicit WatchingHands(WorldHarness& harness) : KeyboardHands(harness) {
        harness.logic().world().addSystem(m_beams);
    }

    void beforeStep() override {
        mixParticles(m_seen);
        for (const ecs::Entity& entity : m_beams.entities()) {
            for (const Zelmo::BeamSegment& segment : entity.get<Zelmo::BeamComp>().segments) {
                for (const Zelmo::Polyline& polyline : segment.polylines) {
                    for (float value : polyline) mix(m_seen, bitsOf(value));
                }
            }
        }
    }

    uint64_t seen() const { return m_seen; }

private:
    struct Beams : ecs::System {
        Beams() : System(ecs::componentMask<Zelmo::BeamComp>()) {}
    };

    Beams m_beams;
    uint64_t m_seen = 0;
};

// A level played by the autopilot with a seed of the robots, until it ends or for a minute:
// robots shooting, punches, sparks, explosions and their lightning, the prisoners' chains.
uint64_t playedGame(int seedOption = 1, int levelsDown = 3) {
    WorldHarness harness("data/config", seedOption);
    harness.startLevel(Zelmo::levelCount() - 1 - levelsDown);
    WatchingHands hands(harness);
    Autopilot pilot(harness, hands);
    pilot.playLevel(kMinute);
    uint64_t hash = harness.digest();
    mix(hash, hands.seen());
    return hash;
}

TEST(IndependentGames, AGamePlaysAlikeWhateverRanBeforeItInTheProcess) {
    const uint64_t first = playedGame();
    const struct {
        const char* before;
        std::function<void()> run;
    } cases[] = {
        {"the same game", [] { playedGame(); }},
        {"another game", [] { playedGame(2, 1); }},
        // What the title did between games: it kept the effects of the last game running.
        {"a minute of effects between games",
         [] {
             for (int i = 0; i < kMinute; ++i)
                 Zelmo::particleSystem(Zelmo::kEffectsSystem)->update(WorldHarness::kStepMs);
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.before);
        each.run();
        EXPECT_EQ(playedGame(), first);
    }
}

TEST(IndependentGames, AGamePlaysAlikeInAnotherProcess) {
    // The test program run again for this test alone plays the game and writes how it ended.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::fprintf(stderr, "ended %llu\n", static_cast<unsigned long long>(playedGame()));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "ended " + std::to_string(playedGame()) + "\n");
}

}  // namespace
