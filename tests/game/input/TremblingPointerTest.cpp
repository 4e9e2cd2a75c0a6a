// A head tracker's pointer never keeps still: on every screen of the head-tracker way, the picker
// and the game among them, a pointer that trembles by a few pixels many times a second takes the
// choice it rests on once, and nothing after it, while a deliberate move to another choice still
// takes that one once its dwell has run; and one that rests beside every choice, however near and
// from whichever side it came, takes none; and a head leaving a band of the game that it walks on
// walks on while it halts on the band, and stops once off it.
#include <gtest/gtest.h>

#include <algorithm>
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
// How long after its dwell a choice rested on may be taken: the time to be sure where a trembling
// pointer points, at least four of its reports.
constexpr float kSurenessMs = 250;
constexpr int kSurenessReports = 4;
// How far inside a choice's edges a rest on it lies, and how far beside the nearest edge a rest
// beside it, in pixels.
constexpr float kInsidePx = 8;
constexpr float kBesidePx = 3;
// Choices one above another closer than this have a gap between them to rest in, in pixels.
constexpr float kGapPx = 20;
// A rest beside every choice is watched this long.
constexpr float kBesideWatchMs = 15000;

// The bands along the game's edges that walk the player while the pointer is on them.
struct Walk {
    const char* band;
    const char* starts;
    const char* stops;
};
const Walk kWalks[] = {{"UP", "START_MOVE(UP)", "STOP_MOVE(UP)"},
                       {"DOWN", "START_MOVE(DN)", "STOP_MOVE(DN)"},
                       {"LEFT", "START_MOVE(LF)", "STOP_MOVE(LF)"},
                       {"RIGHT", "START_MOVE(RT)", "STOP_MOVE(RT)"}};
// A head turning across the window's height in under a second, and one drifting.
constexpr float kHeadPaces[] = {810, 300};
// A halt this far inside a band's edges, in pixels, is on the band.
constexpr float kOnBandPx = 4;
constexpr float kHaltMs = 1000;

struct Tremor {
    const char* name;
    float px;  // either way, across and up and down
    float hz;  // new places a second
};

const Tremor kTremors[] = {{"2px_10Hz", 2, 10}, {"2px_30Hz", 2, 30}, {"6px_10Hz", 6, 10}, {"6px_30Hz", 6, 30}};
const Tremor kBesideTremors[] = {{"still", 0, 30}, {"4px_30Hz", 4, 30}, {"8px_30Hz", 8, 30}};

struct Screen {
    const char* name;
    const char* file;
    bool withRefs;          // the picker is loaded before the accessibility file
    const char* opensOn;    // lies under the pointer as the screen opens
    const char* takes;      // then rested on just inside its top edge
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
        open();
    }
    // The screen opens afresh.
    void open() {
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
    // The pointer passes the places of the way from first up to last, a frame apart, trembling
    // as it goes.
    void glideThrough(const std::vector<Input::InputHandler::PointerAt>& way, size_t first, size_t last) {
        std::uniform_real_distribution<float> shake(-GetParam().tremor.px, GetParam().tremor.px);
        for (size_t frame = first; frame < last; ++frame) {
            page().onMouse(way[frame].first + shake(draws) * 100 / kWindowWidth,
                           way[frame].second + shake(draws) * 100 / kWindowHeight, 0, 0, false);
            page().tick(kFrameMs);
        }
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
        const float sureMs = std::max(kSurenessMs, kSurenessReports * 1000.0f / GetParam().tremor.hz);
        EXPECT_LE(takenAtMs, float(dwellMs(choice)) + sureMs) << "the tremor restarted the dwell";
    }

    // The choices shown: the areas on the page that a dwell takes.
    std::vector<const Input::IScreenArea*> choices() {
        std::vector<const Input::IScreenArea*> shown;
        Input::ScreenAreaController& areas = page().getScreenAreaController();
        for (const auto& area : areas.getAreas()) {
            const Input::AreaRect box = area->getRect();
            if (areas.areaAt(true, box.x + box.width / 2, box.y + box.height / 2) != area.get()) continue;
            if (!doneBy(area->getName()).empty()) shown.push_back(area.get());
        }
        return shown;
    }
    bool inAChoice(float x, float y) {
        const std::vector<const Input::IScreenArea*> all = choices();
        return std::any_of(all.begin(), all.end(),
                           [&](const Input::IScreenArea* each) { return each->contains(x, y); });
    }
    // Rests outside every choice: beside each edge of each choice, in the gaps between choices one
    // above another, in the window's corners. Each in percent of the window, with what it is.
    std::vector<std::pair<std::string, Input::InputHandler::PointerAt>> restsBeside() {
        const float besideX = kBesidePx * 100.0f / kWindowWidth, besideY = kBesidePx * 100.0f / kWindowHeight;
        std::vector<std::pair<std::string, Input::InputHandler::PointerAt>> rests;
        const std::vector<const Input::IScreenArea*> all = choices();
        for (const Input::IScreenArea* choice : all) {
            const Input::AreaRect box = choice->getRect();
            const float middleX = box.x + box.width / 2, middleY = box.y + box.height / 2;
            rests.push_back({"above " + choice->getName(), {middleX, box.y - besideY}});
            rests.push_back({"below " + choice->getName(), {middleX, box.y + box.height + besideY}});
            rests.push_back({"left of " + choice->getName(), {box.x - besideX, middleY}});
            rests.push_back({"right of " + choice->getName(), {box.x + box.width + besideX, middleY}});
            for (const Input::IScreenArea* under : all) {
                const Input::AreaRect next = under->getRect();
                const float gap = next.y - (box.y + box.height);
                const bool overlapAcross = next.x < box.x + box.width && box.x < next.x + next.width;
                if (gap > 0 && gap < kGapPx * 100.0f / kWindowHeight && overlapAcross) {
                    const float across =
                        (std::max(box.x, next.x) + std::min(box.x + box.width, next.x + next.width)) / 2;
                    rests.push_back({"between " + choice->getName() + " and " + under->getName(),
                                     {across, box.y + box.height + gap / 2}});
                }
            }
        }
        for (const float x : {1.0f, 99.0f}) {
            for (const float y : {1.0f, 99.0f}) rests.push_back({"corner", {x, y}});
        }
        rests.erase(std::remove_if(rests.begin(), rests.end(),
                                   [&](const auto& rest) {
                                       const auto [x, y] = rest.second;
                                       return x < 0 || x > 100 || y < 0 || y > 100 || inAChoice(x, y);
                                   }),
                    rests.end());
        return rests;
    }
    // Every action a dwell of the screen takes, but for moving the light and for what leaving a
    // choice does too (letting go of the shield is no choice).
    std::vector<std::string> everyChoice() {
        std::vector<std::string> done, leaving;
        for (const auto& area : page().getScreenAreaController().getAreas()) {
            for (const std::string& action : doneBy(area->getName())) done.push_back(action);
            std::vector<Input::Switch*> enterLeaves;
            page().getSwitchController().findSwitches(enterLeaves, *area, Input::TriggerType::ENTERLEAVE);
            for (const Input::Switch* each : enterLeaves) {
                for (const Input::ActionId& action : each->getActions().release) {
                    leaving.push_back(action.getName() + "(" + action.getParam() + ")");
                }
            }
        }
        done.erase(std::remove_if(done.begin(), done.end(),
                                  [&](const std::string& action) {
                                      return std::count(leaving.begin(), leaving.end(), action) > 0;
                                  }),
                   done.end());
        return done;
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
    moveAndRest(screen.takes, edge.x + edge.width / 2, edge.y + kInsidePx * 100.0f / kWindowHeight);
    const Input::AreaRect middle = box(screen.thenTakes);
    moveAndRest(screen.thenTakes, middle.x + middle.width / 2, middle.y + middle.height / 2);
}

using RestingBeside = TremblingPointer;

// The head glides in from each side, through whatever choice lies on the way, and stops beside a
// choice; a choice passed through on the way may light, but none is taken.
TEST_P(RestingBeside, TakesNoChoice) {
    const std::vector<std::string> choicesOfTheScreen = everyChoice();
    const auto rests = restsBeside();
    ASSERT_FALSE(rests.empty());
    const float across = float(kWindowHeight) / float(kWindowWidth);
    const struct {
        const char* name;
        float x, y;
    } sides[] = {{"from above", 0, -1}, {"from below", 0, 1}, {"from the left", -1, 0}, {"from the right", 1, 0}};
    for (const auto& [what, at] : rests) {
        for (const auto& side : sides) {
            SCOPED_TRACE(what + " " + side.name);
            open();
            const auto [x, y] = at;
            const float fromX = std::clamp(x + side.x * kTurnPercent * across, 0.0f, 99.9f);
            const float fromY = std::clamp(y + side.y * kTurnPercent, 0.0f, 99.9f);
            for (int glide = 0; glide <= 4; ++glide) {
                const float part = float(glide) / 4;
                page().onMouse(fromX + (x - fromX) * part, fromY + (y - fromY) * part, 0, 0, false);
                page().tick(1000.0f / 30);
            }
            taken();
            restAbout(x, y, kBesideWatchMs);
            for (const std::string& action : taken()) {
                EXPECT_EQ(std::count(choicesOfTheScreen.begin(), choicesOfTheScreen.end(), action), 0)
                    << action << " was taken";
            }
        }
    }
}

using LeavingABand = TremblingPointer;

// The head leaves a band it walks on for the window's middle, at a head's pace, and halts for a
// while at each place on its way that lies on the band: it walks on while it halts there, and once
// it has left the band it stops walking, once and for good.
TEST_P(LeavingABand, WalksOnWhileOnItAndStopsOnceOff) {
    const float pxAcross = 100.0f / kWindowWidth, pxUp = 100.0f / kWindowHeight;
    for (const Walk& walk : kWalks) {
        const Input::AreaRect band = box(walk.band);
        const float fromX = band.x + band.width / 2, fromY = band.y + band.height / 2;
        for (const float pxPerSecond : kHeadPaces) {
            // The reports of the way, a frame apart.
            std::vector<Input::InputHandler::PointerAt> way;
            const float wayPx = std::hypot((50 - fromX) / pxAcross, (50 - fromY) / pxUp);
            const int frames = int(std::ceil(wayPx / (pxPerSecond * kFrameMs / 1000)));
            for (int frame = 1; frame <= frames; ++frame) {
                const float part = float(frame) / float(frames);
                way.push_back({fromX + (50 - fromX) * part, fromY + (50 - fromY) * part});
            }
            for (size_t halt = 0; halt < way.size(); ++halt) {
                const auto [haltX, haltY] = way[halt];
                const bool onTheBand =
                    haltX > band.x + kOnBandPx * pxAcross && haltX < band.x + band.width - kOnBandPx * pxAcross &&
                    haltY > band.y + kOnBandPx * pxUp && haltY < band.y + band.height - kOnBandPx * pxUp;
                if (!onTheBand) break;
                SCOPED_TRACE(std::string(walk.band) + " at " + std::to_string(int(pxPerSecond)) +
                             " px/s, halting after " + std::to_string(halt + 1) + " frames");
                open();
                page().onMouse(50, 50, 0, 0, false);
                page().tick(kFrameMs);
                restAbout(fromX, fromY, float(dwellMs(walk.band)) + kSurenessMs);
                ASSERT_EQ(taken(), std::vector<std::string>{walk.starts});
                glideThrough(way, 0, halt + 1);
                restAbout(haltX, haltY, kHaltMs);
                EXPECT_EQ(std::count(recorder->received.begin(), recorder->received.end(), walk.stops), 0)
                    << "stopped walking while halting on the band";
                glideThrough(way, halt + 1, way.size());
                restAbout(50, 50, kHaltMs);
                const std::vector<std::string> afterwards = taken();
                EXPECT_EQ(std::count(afterwards.begin(), afterwards.end(), walk.stops), 1);
                EXPECT_EQ(afterwards.empty() ? "" : afterwards.back(), walk.stops) << "walked again after leaving";
            }
        }
    }
}

// The screens' cases, or only those of the screen named.
std::vector<Case> casesOf(const Tremor* tremors, size_t count, const std::string& only = "") {
    std::vector<Case> cases;
    for (const Screen& screen : kScreens) {
        if (!only.empty() && only != screen.name) continue;
        for (size_t i = 0; i < count; ++i) cases.push_back({screen, tremors[i]});
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.screen.name) + "_" + info.param.tremor.name;
}

INSTANTIATE_TEST_SUITE_P(HeadTrackerScreens, TremblingPointer,
                         ::testing::ValuesIn(casesOf(kTremors, std::size(kTremors))), caseName);
INSTANTIATE_TEST_SUITE_P(HeadTrackerGame, LeavingABand,
                         ::testing::ValuesIn(casesOf(kBesideTremors, std::size(kBesideTremors), "Game")), caseName);
INSTANTIATE_TEST_SUITE_P(HeadTrackerScreens, RestingBeside,
                         ::testing::ValuesIn(casesOf(kBesideTremors, std::size(kBesideTremors))), caseName);

}  // namespace
