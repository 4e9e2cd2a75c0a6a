// A head tracker's pointer never keeps still: on every screen of the head-tracker way, the picker
// and the game among them, a pointer that trembles by a few pixels many times a second takes the
// choice it rests on once, and nothing after it, while a deliberate move to another choice still
// takes that one once its dwell has run.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/input/InputControllers.h"
#include "game/config/InputMethods.h"
#include "game/input/GlobalInputRefs.h"
#include "tests/engine/input/InputTestSupport.h"

namespace {

constexpr int kWindowWidth = 1280, kWindowHeight = 720;
constexpr float kFrameMs = 16;
// Long after any dwell of the menus or the game.
constexpr float kWatchMs = 10000;
// A turn of the head to another choice, in percent of the window's height.
constexpr float kTurnPercent = 15;

struct Tremor {
    const char* name;
    float px;  // either way, across and up and down
    float hz;  // new places a second
};

const Tremor kTremors[] = {{"2px_10Hz", 2, 10}, {"2px_30Hz", 2, 30}, {"6px_10Hz", 6, 10}, {"6px_30Hz", 6, 30}};

struct Screen {
    const char* name;
    const char* file;
    bool withRefs;          // the picker is loaded before the accessibility file
    const char* opensOn;    // lies under the pointer as the screen opens
    const char* takes;      // then rested on at the inner side of its top edge
    const char* thenTakes;  // and then in its middle
};

const Screen kScreens[] = {
    {"MethodPicker", "data/INPUT-METHOD-PICK.json", false, "PICK", "STANDARD", "PICK"},
    {"SwitchOrHeadPicker", "data/PICK-SWITCH-OR-HEAD.json", false, "HEADTRACKER", "PICK-SWITCH", "HEADTRACKER"},
    {"SwitchPicker", "data/PICK-SWITCH.json", false, "HEADTRACKER", "ONEKEY", "HEADTRACKER"},
    {"Intro", "data/input/HEADTRACKER/INTRO.json", true, "SKIP", "SKIP", "SKIP"},
    {"Title", "data/input/HEADTRACKER/TITLE.json", true, "HELP", "SETTINGS", "QUIT"},
    {"Settings", "data/input/HEADTRACKER/SETTINGS.json", true, "OPTIONS", "FULLSCREEN", "CONTROLS"},
    {"Help", "data/input/HEADTRACKER/HELP.json", true, "NEXT", "PREV", "NEXT"},
    {"Options", "data/input/HEADTRACKER/OPTIONS.json", true, "PAGE1_NEXT", "PAGE1_VAL_START_LEVEL", "PAGE1_NEXT"},
    {"Controls", "data/input/HEADTRACKER/CONTROLS.json", true, "DEFAULTS", "SET_UP", "DONE"},
    {"Pause", "data/input/HEADTRACKER/PAUSE.json", true, "QUIT", "RESUME", "QUIT"},
    {"GameOver", "data/input/HEADTRACKER/GAMEOVER.json", true, "SKIP", "SKIP", "SKIP"},
    {"Game", "data/input/HEADTRACKER/GAME.json", true, "UP", "LEFT", "PUNCH"},
};

struct Case {
    Screen screen;
    Tremor tremor;
};

class TremblingPointer : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ASSERT_TRUE(controllers.loadSchema("data/InputConfig.fbs"));
        controllers.setActionHandler(recorder);
        controllers.setWindowSize(kWindowWidth, kWindowHeight);
        Zelmo::GlobalInputRefs refs;
        ASSERT_TRUE(refs.load("data/Accessibility.fbs", "data/accessibility"));
        const Screen& screen = GetParam().screen;
        ASSERT_TRUE(controllers.load("PAGE", screen.file, screen.withRefs ? &refs : nullptr))
            << controllers.loadError();
        controllers.setCurrent("PAGE");
        // The options screen shows one page of its areas, and turns it as its choices say.
        if (std::string(screen.name) == "Options") page().setPage(1);
        recorder->onAction = [this](const Input::ActionId& action) {
            if (action.getName() == "PAGE_INC") page().setPage(page().getScreenAreaController().getPage() + 1);
        };
    }

    Input::InputController& page() { return *controllers.getCurrent(); }
    Input::AreaRect box(const std::string& choice) {
        const Input::IScreenArea* found = page().getScreenAreaController().find(choice);
        EXPECT_NE(found, nullptr) << choice;
        return found ? found->getRect() : Input::AreaRect{};
    }
    // What the choice's dwell does, but for moving the light.
    std::vector<std::string> doneBy(const std::string& choice) {
        std::vector<Input::Switch*> dwells;
        page().getSwitchController().findSwitches(dwells, *page().getScreenAreaController().find(choice),
                                                  Input::TriggerType::DWELL);
        std::vector<std::string> done;
        for (const Input::Switch* dwell : dwells) {
            for (const Input::ActionId& action : dwell->getActions().press) {
                if (action.getName() != "GOTO_AREA") done.push_back(action.getName() + "(" + action.getParam() + ")");
            }
        }
        return done;
    }
    int dwellMs(const std::string& choice) {
        std::vector<Input::Switch*> dwells;
        page().getSwitchController().findSwitches(dwells, *page().getScreenAreaController().find(choice),
                                                  Input::TriggerType::DWELL);
        return dwells.empty() ? 0 : dwells.front()->getTrigger().getDwellTime();
    }
    // The actions taken since the last call, but for moving the light.
    std::vector<std::string> taken() {
        std::vector<std::string> done;
        for (const std::string& action : recorder->take()) {
            if (action.rfind("GOTO_AREA(", 0) != 0) done.push_back(action);
        }
        return done;
    }

    // The pointer comes to the point, in percent of the window, and rests about it for the time,
    // reporting a new place at the tremor's rate. The time from the start to the first action
    // taken, or -1.
    float restAbout(float x, float y, float ms) {
        const Tremor& tremor = GetParam().tremor;
        std::uniform_real_distribution<float> shake(-tremor.px, tremor.px);
        const float everyMs = 1000.0f / tremor.hz;
        float firstTakenMs = -1, nextShakeMs = 0;
        for (float rested = 0; rested < ms; rested += kFrameMs) {
            if (rested >= nextShakeMs) {
                const bool arrived = rested > 0;
                nextShakeMs += everyMs;
                page().onMouse(x + (arrived ? shake(draws) * 100 / kWindowWidth : 0),
                               y + (arrived ? shake(draws) * 100 / kWindowHeight : 0), 0, 0, false);
            }
            page().tick(kFrameMs);
            if (firstTakenMs < 0 && !recorder->received.empty() && !takenSoFar().empty()) firstTakenMs = rested;
        }
        return firstTakenMs;
    }
    // Whether anything but moves of the light was received since the last take.
    std::vector<std::string> takenSoFar() {
        std::vector<std::string> done;
        for (const std::string& action : recorder->received) {
            if (action.rfind("GOTO_AREA(", 0) != 0) done.push_back(action);
        }
        return done;
    }
    // A head turned to the choice from the window's middle (from its top or bottom edge when the
    // choice lies near the middle): the choice is taken once its dwell has run, however the
    // pointer trembles, and nothing follows.
    void moveAndRest(const std::string& choice, float x, float y) {
        SCOPED_TRACE(choice);
        const std::vector<std::string> expected = doneBy(choice);
        const float across = float(kWindowWidth) / float(kWindowHeight);
        const bool nearTheMiddle = std::hypot((x - 50) * across, y - 50) < kTurnPercent;
        page().onMouse(50.0f, nearTheMiddle ? (y < 50 ? 98.0f : 2.0f) : 50.0f, 0, 0, false);
        page().tick(kFrameMs);
        taken();
        const float takenAtMs = restAbout(x, y, float(dwellMs(choice)) + kWatchMs);
        EXPECT_EQ(taken(), expected) << "the choice is taken once and nothing after it";
        EXPECT_GE(takenAtMs, float(dwellMs(choice)) - 2 * kFrameMs) << "taken before its dwell ran";
        EXPECT_LE(takenAtMs, float(dwellMs(choice)) + 2 * kFrameMs) << "the tremor restarted the dwell";
    }

    std::shared_ptr<RecordingHandler> recorder = std::make_shared<RecordingHandler>();
    Input::InputControllers controllers;
    std::mt19937 draws{7};
};

TEST_P(TremblingPointer, TakesTheChoiceItRestsOnOnceAndADeliberateMoveTakesAnother) {
    const Screen& screen = GetParam().screen;
    const Input::AreaRect opened = box(screen.opensOn);
    // The screen opens under a pointer resting on a choice, as the one that led here lay there.
    page().restPointer(Input::InputHandler::PointerAt{opened.x + opened.width / 2, opened.y + opened.height / 2});
    restAbout(opened.x + opened.width / 2, opened.y + opened.height / 2, kWatchMs);
    EXPECT_EQ(taken(), std::vector<std::string>{}) << "the tremor of a pointer that lay there took a choice";

    const Input::AreaRect edge = box(screen.takes);
    moveAndRest(screen.takes, edge.x + edge.width / 2, edge.y + 100.0f / kWindowHeight);
    const Input::AreaRect middle = box(screen.thenTakes);
    moveAndRest(screen.thenTakes, middle.x + middle.width / 2, middle.y + middle.height / 2);
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Screen& screen : kScreens) {
        for (const Tremor& tremor : kTremors) cases.push_back({screen, tremor});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(HeadTrackerScreens, TremblingPointer, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.screen.name) + "_" + info.param.tremor.name;
                         });

}  // namespace
