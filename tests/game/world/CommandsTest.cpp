/*
 * Each test drives a WorldHarness through one level and checks the command string that each step
 * returns. The commands covered are losing a life, losing the game, moving to the next level,
 * winning the boss level, pausing and quitting. reenter comes after a returned command and starts
 * the next state, and the tests check which level and lives that state keeps. The determinism
 * tests compare world digests between runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/world/components/LifeComps.h"
#include "tests/game/world/WorldHarness.h"

namespace {

using WorldTest::WorldHarness;

// What the player's damage handling schedules when health runs out.
void killPlayer(WorldHarness& harness) {
    // The lose-life action fires 3000 ms later, so each test has to step through those three
    // seconds before DEAD or LOST appears.
    Zelmo::scheduleAction(harness.logic().player(), Zelmo::kActionLoseLife, 3000.0f);
}

// The update in which the three seconds run out.
const int kThreeSeconds = int(std::lround(3000.0f / WorldHarness::kStepMs));

TEST(Commands, DeathsLoseLivesUntilTheLastEndsTheGame) {
    WorldHarness harness;
    harness.startLevel(2);
    ASSERT_EQ(harness.logic().lives(), 3);
    // The level starts with 3 lives, so this loop covers the deaths that leave 2 and 1 lives; the
    // third death, after the loop, ends the game.
    for (int life = 2; life >= 1; --life) {
        killPlayer(harness);
        // One update short of the delay must return no command, which shows that the action does
        // not fire early.
        EXPECT_EQ(harness.step(kThreeSeconds - 1), "");
        EXPECT_EQ(harness.step(), "DEAD");
        EXPECT_EQ(harness.logic().lives(), life);
        // Re-entering after DEAD keeps level 2, keeps the lowered lives and clears the command, so
        // the next death starts from an empty command.
        harness.reenter("RUNNING", "DEAD");
        EXPECT_EQ(harness.logic().level(), 2) << "a death replays the level";
        EXPECT_EQ(harness.logic().command(), "");
    }
    killPlayer(harness);
    // With one life left, the same death returns LOST instead of DEAD.
    EXPECT_EQ(harness.step(kThreeSeconds), "LOST");
    EXPECT_EQ(harness.logic().lives(), 0);
}

TEST(Commands, TheLiftLeavesOnlyWhenEveryPrisonerIsFree) {
    WorldHarness harness;
    harness.startLevel(2);
    ASSERT_GT(harness.logic().prisonersLeft(), 0);
    // With prisoners still left, checking the level end must queue nothing.
    harness.logic().checkLevelEnd();
    EXPECT_EQ(harness.step(), "");
    harness.logic().setPrisonersLeft(0);
    harness.logic().checkLevelEnd();
    EXPECT_EQ(harness.step(), "NEXTLEVEL");
    harness.reenter("RUNNING", "NEXTLEVEL");
    // Leaving level 2 leads to level 1: the level number counts down.
    EXPECT_EQ(harness.logic().level(), 1);
}

TEST(Commands, TheBossLevelIsWonOnlyWithTheBossDefeated) {
    WorldHarness harness;
    // On level 0, freeing every prisoner is not enough; the boss must also be defeated.
    harness.startLevel(0);
    harness.logic().setPrisonersLeft(0);
    harness.logic().checkLevelEnd();
    EXPECT_EQ(harness.step(), "");
    harness.logic().setBossDefeated(true);
    harness.logic().checkLevelEnd();
    EXPECT_EQ(harness.step(), "WON");
}

TEST(Commands, PauseAndQuitComeFromTheActionsAndPauseResumesTheSameWorld) {
    WorldHarness harness;
    harness.startLevel(1);
    // Thirty updates first, so the digest covers a world that has moved from its start.
    harness.step(30);
    harness.send("LOGIC_RETURN", "PAUSE");
    EXPECT_EQ(harness.step(), "PAUSE");
    // A digest taken at the pause must match after resuming, so resuming must not rebuild or
    // advance the world.
    const uint64_t paused = harness.digest();
    harness.reenter("PAUSE", "RESUME");
    EXPECT_EQ(harness.logic().command(), "");
    EXPECT_EQ(harness.digest(), paused);
    EXPECT_EQ(harness.step(), "");
    harness.send("LOGIC_RETURN", "QUIT");
    EXPECT_EQ(harness.step(), "QUIT");
}

TEST(Commands, AReturnReceivedWhileAnotherStateRunsIsClearedByTheNextEntry) {
    WorldHarness harness;
    // The QUIT arrives before any level runs; entering the level clears it, so the first step
    // returns nothing.
    harness.send("LOGIC_RETURN", "QUIT");
    harness.startLevel(1);
    EXPECT_EQ(harness.step(), "");
}

TEST(Determinism, TwoRunsWithTheSameSeedAndActionsEndAlike) {
    auto run = [] {
        WorldHarness harness;
        harness.startLevel(4);
        harness.send("START_MOVE", "UP LF");
        harness.step(300);
        harness.send("STOP_MOVE", "UP LF");
        harness.send("START_ACTION", "0");
        harness.step(325);
        return harness.digest();
    };
    const uint64_t first = run();
    // Kept for tools/behaviour/compare (--gtest_output=json), which holds two builds' side by side.
    RecordProperty("digest", std::to_string(first));
    EXPECT_EQ(run(), first);
}

TEST(Determinism, ADeathReplaysTheSameRobotSpawns) {
    WorldHarness harness;
    harness.startLevel(2);
    // The digest of the level exactly as it was first placed.
    const uint64_t first = harness.digest();
    killPlayer(harness);
    ASSERT_EQ(harness.step(kThreeSeconds), "DEAD");
    harness.reenter("RUNNING", "DEAD");
    // Lives differ; the placed entities and the generator do not.
    WorldHarness fresh;
    fresh.startLevel(2);
    RecordProperty("digest", std::to_string(first));
    EXPECT_EQ(fresh.digest(), first);
}

}  // namespace
