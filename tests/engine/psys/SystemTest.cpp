/*
 * Checks the particle System's emitter table: add returns a new id from 1 upward, or 0 when the
 * reserved slots are full; update advances each emitter and removes the spent ones; reset and
 * reserve empty the table and start ids again at 1. The fixture sets up an endless definition
 * (duration -1) that emits 100 particles a second with a 100 ms life from a still origin, and
 * reserves 64 slots. The tests also check that each emitter keeps its own copy of the definition
 * and that its random draws depend only on the seed and its id.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/psys/NonMovingPoint.h"
#include "engine/psys/System.h"

namespace {

class SystemTest : public testing::Test {
protected:
    Util::NonMovingPoint origin{0.0f, 0.0f};
    PSys::ParticleDef def;
    PSys::System system;

    SystemTest() {
        def.rate = 100;
        // A negative duration never runs out; the tests use 0 for an emitter that is already
        // spent.
        def.duration = -1.0f;
        def.maxParticles = 1000;
        def.path = &origin;
        def.spread = &origin;
        def.life = {100.0f, 100.0f, 1.0f, Penner::Linear::easeIn};
        def.gradients = {{{1.0f, 0xffffffffu}}};
        system.reserve(64);
    }

    // Every emitter goes at (10, 20) with speed scale 1; the last argument of add is that scale.
    int add(float delay = 0.0f) { return system.add(10, 20, def, delay, 1.0f); }
};

TEST_F(SystemTest, FullSystemRefusesAndResetRestartsIds) {
    // The 64 reserved slots take ids 1 to 64, and a 65th add gets 0.
    for (int i = 1; i <= 64; ++i) ASSERT_EQ(add(), i);
    EXPECT_EQ(add(), 0);
    EXPECT_EQ(system.getEntries().size(), 64u);
    system.reset(0);
    EXPECT_TRUE(system.getEntries().empty());
    EXPECT_EQ(system.findEmitter(1), nullptr);
    EXPECT_EQ(add(), 1);
}

TEST_F(SystemTest, IdsAreNotReusedBeforeReset) {
    // A zero duration is removed in its first update, yet the next add gets 2, not 1.
    def.duration = 0.0f;
    EXPECT_EQ(add(), 1);
    system.update(16.0f);  // finished at once
    EXPECT_EQ(system.findEmitter(1), nullptr);
    EXPECT_EQ(add(), 2);
}

TEST_F(SystemTest, FindsEmittersAndTheirOwnDefinitionCopies) {
    const int first = add();
    const int second = system.add(30, 40, def, 0.0f, 2.0f);
    EXPECT_EQ(system.findEmitter(0), nullptr);
    EXPECT_EQ(system.findEmitterDef(0), nullptr);
    ASSERT_NE(system.findEmitter(second), nullptr);
    EXPECT_EQ(system.findEmitter(second)->x, 30);
    EXPECT_EQ(system.findEmitter(second)->speedScale, 2.0f);
    // The edit reaches only the first emitter's copy: neither the second emitter nor the fixture's
    // def changes.
    system.findEmitterDef(first)->rate = 7;
    EXPECT_EQ(system.findEmitter(first)->def.rate, 7);
    EXPECT_EQ(system.findEmitter(second)->def.rate, 100);
    EXPECT_EQ(def.rate, 100);
}

TEST_F(SystemTest, DelayedEmitterStartsInTheFrameItsDelayRunsOut) {
    const int id = add(500.0f);
    for (int frame = 0; frame < 4; ++frame) {
        system.update(100.0f);
        EXPECT_EQ(system.findEmitter(id)->liveCount, 0);
        EXPECT_EQ(system.findEmitter(id)->elapsed, 0.0f);
    }
    system.update(100.0f);
    EXPECT_EQ(system.findEmitter(id)->def.startDelay, 0.0f);
    // Four frames of 100 ms use up 400 of the 500 ms delay; the fifth ends the delay and yields 10
    // particles, 100 ms at 100 a second.
    EXPECT_EQ(system.findEmitter(id)->liveCount, 10);
}

TEST_F(SystemTest, FiniteEmitterDrainsThenLeaves) {
    def.rate = 32;
    def.duration = 200.0f;
    def.life = {1000.0f, 1000.0f, 1.0f, Penner::Linear::easeIn};
    const int id = add();
    int spawned = 0;
    int spawnedAfterDuration = 0;
    int liveBeforeRemoval = -1;
    // The loop compares liveCount before and after each update; when the emitter vanishes, the
    // count before that update is recorded.
    for (int frame = 0; frame < 200 && system.findEmitter(id) != nullptr; ++frame) {
        const int live = system.findEmitter(id)->liveCount;
        system.update(20.0f);
        const PSys::ParticleEmitter* emitter = system.findEmitter(id);
        if (emitter == nullptr) {
            liveBeforeRemoval = live;
        } else if (emitter->liveCount > live) {
            spawned += emitter->liveCount - live;
            // A spawn seen once the duration has reached 0 would mean particles born after the
            // emitter ended.
            if (emitter->def.duration == 0.0f) ++spawnedAfterDuration;
        }
    }
    // 180 ms of spawning (the countdown comes first) at one per 31.25 ms.
    EXPECT_EQ(spawned, 5);
    EXPECT_EQ(spawnedAfterDuration, 0);
    EXPECT_EQ(liveBeforeRemoval, 0);  // removed in the first update after its last particle died
}

TEST_F(SystemTest, EndlessEmitterStaysAndSpentOneLeavesAtOnce) {
    // With rate 0 there are no particles, yet the endless emitter is kept while the spent one
    // goes.
    def.rate = 0;
    const int endless = add();
    def.duration = 0.0f;
    const int spent = add();
    for (int frame = 0; frame < 1000; ++frame) system.update(16.0f);
    EXPECT_NE(system.findEmitter(endless), nullptr);
    EXPECT_EQ(system.findEmitter(spent), nullptr);
}

TEST_F(SystemTest, RemovalExaminesTheEntryMovedIntoTheHole) {
    // The second and third emitters are both spent; removing the second fills its slot with the
    // third, which must be checked too, leaving only the first.
    const int running = add();
    def.duration = 0.0f;
    add();
    add();
    system.update(16.0f);
    ASSERT_EQ(system.getEntries().size(), 1u);
    EXPECT_EQ(system.getEntries()[0].id, running);
    // 16 ms at 100 a second is 1.6, which gives one particle.
    EXPECT_EQ(system.findEmitter(running)->liveCount, 1);
}

TEST_F(SystemTest, RemovalKeepsTheOthersFindable) {
    const int first = add();
    def.duration = 0.0f;
    add();
    def.duration = -1.0f;
    const int third = add();
    system.update(16.0f);
    ASSERT_EQ(system.getEntries().size(), 2u);
    EXPECT_EQ(system.findEmitter(first)->x, 10);
    // The third emitter, moved into the freed slot, is still found by its id and updated.
    EXPECT_EQ(system.findEmitter(third)->liveCount, 1);
}

// The flights of every particle the system holds.
std::vector<float> flights(const PSys::System& system) {
    std::vector<float> ends;
    for (const PSys::EmitterEntry& entry : system.getEntries()) {
        for (int k = 0; k < entry.emitter.liveCount; ++k) {
            ends.push_back(entry.emitter.particles()[k].endX);
            ends.push_back(entry.emitter.particles()[k].endY);
        }
    }
    return ends;
}

TEST_F(SystemTest, EmittersDrawFromTheSeedOfTheLastResetAndTheirIdsAlone) {
    def.angle = {0.0f, 359.0f, 1.0f, Tween::easeRand};
    def.speed = {1.0f, 5.0f, 1.0f, Tween::easeRand};
    const auto played = [this](PSys::System& played, uint64_t seed) {
        played.reset(seed);
        for (int i = 0; i < 3; ++i) played.add(10, 20, def, 0.0f, 1.0f);
        for (int frame = 0; frame < 5; ++frame) played.update(16.0f);
        return flights(played);
    };
    PSys::System other;
    other.reserve(64);
    const std::vector<float> first = played(system, 7);
    // 3 emitters, 2 floats per particle and 8 particles each (5 frames of 16 ms is 80 ms at 100 a
    // second).
    ASSERT_EQ(first.size(), 3u * 2u * 8u);
    // Another system's emitters drawing in between change nothing.
    played(other, 7);
    EXPECT_EQ(played(system, 7), first);
    EXPECT_NE(played(system, 8), first);
    // Emitters of one system draw apart from each other.
    EXPECT_NE(std::vector<float>(first.begin(), first.begin() + 16),
              std::vector<float>(first.begin() + 16, first.begin() + 32));
}

// Reserving again drops the emitter and restarts ids; with 2 slots the third add gets 0.
TEST_F(SystemTest, ReserveDropsEverythingAndSetsTheCapacity) {
    add();
    system.reserve(2);
    EXPECT_TRUE(system.getEntries().empty());
    EXPECT_EQ(add(), 1);
    EXPECT_EQ(add(), 2);
    EXPECT_EQ(add(), 0);
}

TEST(SystemDefault, HoldsNothingUntilReserved) {
    PSys::System system;
    // Without reserve there are no slots, so add gets 0.
    EXPECT_EQ(system.add(0, 0, PSys::ParticleDef(), 0.0f, 1.0f), 0);
}

}  // namespace
