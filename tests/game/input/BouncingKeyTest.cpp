// A one-key player whose key bounces (or whose hand shakes) on the shipped help, options and game
// controls: a second press soon after letting go takes the lit choice once, not twice; a press
// made on purpose, after a person's pause, takes it again. Every screen of the one key and the
// one switch ignores such a bounce.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/config_generated.h"
#include "engine/data/Info.h"
#include "engine/devices/KeyCodes.h"
#include "engine/input/InputControllers.h"
#include "game/config/ConfigReaders.h"
#include "game/config/InputMethods.h"
#include "game/input/GlobalInputRefs.h"

namespace {

constexpr int kKeyFrameMs = 16;
// Longer than the shipped debounce; shorter than one step of the light.
constexpr int kPersonsPauseMs = 100;

// Counts the actions of one name and parameter; the controller moves its light itself.
class ActionCounter : public Input::IActionHandler {
public:
    explicit ActionCounter(std::string counted) : m_counted(std::move(counted)) {}
    void handleAction(const Input::ActionId& action) override {
        if (action.getName() + "(" + action.getParam() + ")" == m_counted) ++count;
    }

    int count = 0;

private:
    std::string m_counted;
};

struct LitChoice {
    const char* file;
    // Where the light is when the key is pressed, and what a press there does.
    const char* area;
    const char* action;
};

void PrintTo(const LitChoice& choice, std::ostream* out) { *out << choice.file << " " << choice.area; }

// One press: how long after the last release it comes, and how long it is held.
struct Press {
    int afterMs;
    int heldMs;
};

struct Presses {
    const char* what;
    std::vector<Press> presses;
    int taken;
};

const Presses kPressings[] = {
    {"a 15 ms bounce 20 ms after a tap", {{0, 100}, {20, 15}}, 1},
    {"two presses 50 ms apart", {{0, 20}, {30, 20}}, 1},
    {"a second press after a person's pause", {{0, 100}, {kPersonsPauseMs, 100}}, 2},
};

class BouncingKey : public ::testing::TestWithParam<LitChoice> {
protected:
    void SetUp() override {
        ASSERT_TRUE(controllers.loadSchema("data/InputConfig.fbs"));
        controllers.setActionHandler(counter);
        Zelmo::GlobalInputRefs refs;
        ASSERT_TRUE(refs.load("data/Accessibility.fbs", "data/accessibility"));
        const std::string path = std::string("data/input/") + Zelmo::kOneKeyMethod + "/" + GetParam().file;
        ASSERT_TRUE(controllers.load("PAGE", path, &refs));
        controllers.setCurrent("PAGE");
    }

    Input::InputController& controller() { return *controllers.getCurrent(); }
    void wait(int ms) {
        for (; ms > 0; ms -= kKeyFrameMs) controller().tick(float(std::min(ms, kKeyFrameMs)));
    }
    void key(bool down) { controller().onKey(Devices::KEY_SPACE, 0, down); }

    std::shared_ptr<ActionCounter> counter = std::make_shared<ActionCounter>(GetParam().action);
    Input::InputControllers controllers;
};

TEST_P(BouncingKey, APressSoonAfterLettingGoIsABounce) {
    for (const Presses& pressing : kPressings) {
        SCOPED_TRACE(pressing.what);
        // The key long let go, and the light placed as the screens place it.
        wait(kPersonsPauseMs);
        controller().gotoArea(GetParam().area);
        counter->count = 0;
        for (const Press& press : pressing.presses) {
            wait(press.afterMs);
            key(true);
            wait(press.heldMs);
            key(false);
        }
        EXPECT_EQ(counter->count, pressing.taken);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedPages, BouncingKey,
                         ::testing::Values(LitChoice{"HELP.json", "NEXT", "PAGE_INC(HELP)"},
                                           LitChoice{"OPTIONS.json", "PAGE4_VAL_GAME_SEED",
                                                     "OPTION_INC(PAGE4_VAL_GAME_SEED)"},
                                           LitChoice{"GAME.json", "SHIELD", "START_ACTION(1)"}),
                         [](const ::testing::TestParamInfo<LitChoice>& info) {
                             return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
                         });

// A key or pad button that some switch of a screen answers without a debounce time bounces
// there, whatever the other screens do.
TEST(SwitchMethods, EveryKeyAndPadButtonIsDebouncedOnEveryScreen) {
    Game::Info config;
    ASSERT_TRUE(config.loadSchema("data/config.fbs"));
    ASSERT_NE(config.loadData("data/config"), nullptr);
    std::set<std::string> bouncing;
    for (const std::string& method : {Zelmo::kOneKeyMethod, Zelmo::kOneSwitchMethod}) {
        Zelmo::GlobalInputRefs refs;
        ASSERT_TRUE(refs.load("data/Accessibility.fbs", "data/accessibility"));
        Input::InputControllers controllers;
        ASSERT_TRUE(controllers.loadSchema("data/InputConfig.fbs"));
        for (const auto& input : Zelmo::readInputs(method, flatbuffers::GetRoot<Zelmo::ConfigRoot>(config.data()))) {
            ASSERT_TRUE(controllers.load(input.name, input.path, &refs)) << input.path;
            Input::SwitchController& switches = controllers.find(input.name)->getSwitchController();
            for (size_t position = 1; switches.get(position) != nullptr; ++position) {
                const Input::TriggerId& trigger = switches.get(position)->getTrigger();
                const bool pressed =
                    trigger.getType() == Input::TriggerType::KEY || trigger.getType() == Input::TriggerType::JPAD;
                if (pressed && switches.debounceTime(trigger) == 0) bouncing.insert(input.path);
            }
        }
    }
    EXPECT_THAT(bouncing, ::testing::IsEmpty());
}

}  // namespace
