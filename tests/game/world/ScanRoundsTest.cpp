// The shipped one-key and one-switch game controls: a walk let go of lights PUNCH, and the round
// that follows lights every control once before it comes back to PUNCH, so no control is out of
// reach after any walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/devices/KeyCodes.h"
#include "engine/input/InputControllers.h"
#include "game/config/InputMethods.h"
#include "tests/game/world/SimulatedPlayer.h"

namespace {

using WorldTest::WorldHarness;

constexpr int kFrameMs = 16;
// Far longer than any step of the light or countdown of a hold in the shipped timing: how long
// the test waits for the light, and how long a walk is held.
constexpr int kPatienceMs = 30000;
constexpr int kHoldMs = 1500;
// Taps at a person's pace, well clear of the switch's debounce.
constexpr int kTapMs = 120;
constexpr int kBetweenTapsMs = 200;

const std::vector<std::string> kControls = {"PUNCH", "UP", "RIGHT", "DOWN", "LEFT", "SHIELD", "POWER", "PAUSE"};

class ScanRounds : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        ASSERT_TRUE(WorldTest::loadGameControls(harness, GetParam()));
        harness.context().inputControllers().setCurrent("GAME");
    }

    Input::InputController& controls() { return *harness.context().inputControllers().getCurrent(); }
    std::string lit() { return WorldTest::litControl(controls()); }
    void wait(int ms) {
        for (; ms > 0; ms -= kFrameMs) controls().tick(float(std::min(ms, kFrameMs)));
    }
    void key(bool down) { controls().onKey(Devices::KEY_SPACE, 0, down); }
    bool oneKey() const { return GetParam() == Zelmo::kOneKeyMethod; }

    // One key waits for the light to move on; one switch taps it on.
    void stepOn() {
        const std::string from = lit();
        if (oneKey()) {
            for (int ms = 0; ms < kPatienceMs && lit() == from; ms += kFrameMs) wait(kFrameMs);
            return;
        }
        key(true);
        wait(kTapMs);
        key(false);
        wait(kBetweenTapsMs);
    }
    bool lightOn(const std::string& control) {
        for (int steps = 0; steps < 2 * int(kControls.size()) && lit() != control; ++steps) stepOn();
        return lit() == control;
    }

    WorldHarness harness;
};

TEST_P(ScanRounds, AfterEachWalkTheRoundStartsOnPunchAndLightsEveryControlOnce) {
    for (const char* walk : {"UP", "DOWN", "LEFT", "RIGHT"}) {
        ASSERT_TRUE(lightOn(walk)) << "the light never came to " << walk;
        key(true);
        wait(kHoldMs);
        EXPECT_EQ(lit(), walk) << "the light left " << walk << " while it was held";
        key(false);
        wait(kBetweenTapsMs);
        ASSERT_EQ(lit(), "PUNCH") << "after a walk " << walk;
        std::vector<std::string> round;
        do {
            round.push_back(lit());
            stepOn();
        } while (lit() != "PUNCH" && round.size() <= kControls.size());
        std::vector<std::string> sorted = round, expected = kControls;
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << "the round after a walk " << walk;
    }
}

INSTANTIATE_TEST_SUITE_P(ScannedWays, ScanRounds, ::testing::Values(Zelmo::kOneKeyMethod, Zelmo::kOneSwitchMethod),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
