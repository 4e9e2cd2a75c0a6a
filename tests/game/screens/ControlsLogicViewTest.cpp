/*
 * Drives the controls screen through the fixture's context with scripted keyboard, pointer and pad
 * states. It checks how the screen shows bindings, captures one new input for a row and stores it
 * as a preference. The fixture loads the shipped CONTROLS page, the default bindings and an "INIT"
 * state that counts input reloads. startCapture and holdAndRelease script a player's press and
 * release around frame(), which calls the screen's update once. A capture needs every input let go
 * before it takes a single held one, so helpers release everything between steps. The head-tracker
 * fixture also ticks the page's timers before each update, so dwell choices fire.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/input/TriggerId.h"
#include "engine/shell/GlfwKeys.h"
#include "game/config/Config.h"
#include "game/config/Preferences.h"
#include "game/input/GetExternalTrigger.h"
#include "game/input/GlobalInputRefs.h"
#include "game/input/InputReloader.h"
#include "game/screens/ControlBindings.h"
#include "game/screens/ControlsLogicView.h"
#include "tests/engine/util/TempFolder.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using Zelmo::ControlsLogicView;
using Zelmo::getPref;
using Zelmo::setPref;

// The length of every scripted frame unless a call passes its own, as the give-up tests do with
// 100 and 200 ms.
constexpr float kControlsFrameMs = 16.0f;

// Stands in for INIT, counting how often the screen asks for the inputs to be loaded again.
class CountingReloader : public Game::ILogicState, public Zelmo::IInputReloader {
public:
    void enter(const Game::LogicEntry&, const std::string&) override {}
    std::string update(float) override { return {}; }
    // The tests read reloads to tell how often leaving asked for the inputs again: once per exit,
    // and none for a sub-page's BACK.
    void reloadInputs() override { ++reloads; }
    int reloads = 0;
};

// The controls screen over the keyboard method's shipped page, with the configuration's default
// bindings and nothing held.
class ControlsScreenTest : public ScreenFixture {
protected:
    ControlsScreenTest() {
        // The references are function-local statics, so they are loaded only when the first test
        // is built; every later test reuses them and checks the same stored result.
        static Zelmo::GlobalInputRefs s_controlsRefs;
        static const bool s_loaded = s_controlsRefs.load("data/Accessibility.fbs", "data/accessibility");
        EXPECT_TRUE(s_loaded);
        Input::InputControllers& controllers = context.inputControllers();
        EXPECT_TRUE(controllers.loadSchema("data/InputConfig.fbs"));
        EXPECT_TRUE(controllers.load("CONTROLS", "data/input/STANDARD/CONTROLS.json", &s_controlsRefs));
        // An empty controller, so the page's CONTROLS_MORE choice has a page to switch to.
        controllers.add("CONTROLS_MORE", std::make_unique<Input::InputController>("CONTROLS_MORE", nullptr, nullptr));
        // The bindings the game ships with; the method stays one that needs no tuning table.
        EXPECT_TRUE(Zelmo::loadConfig(Zelmo::kDefaultConfigName, "no-preferences-for-controls.cfg"));
        setPref(Zelmo::Setting::kInputMethod, Zelmo::kOneSwitchMethod);
        Zelmo::installKeyBindings();
        // The logic controller owns the reloader once it is moved in; init keeps only a raw
        // pointer for reading the count while the context lives.
        auto reloader = std::make_unique<CountingReloader>();
        init = reloader.get();
        context.logicController().add("INIT", std::move(reloader), {});
    }
    void TearDown() override {
        // The screen is destroyed first, while the configuration and settings still exist, and
        // only then are they cleared.
        screen.reset();
        Zelmo::unloadConfig();
        Zelmo::settings().clear();
        ScreenFixture::TearDown();
    }

    std::string areaName() { return context.inputControllers().getCurrentAreaName(); }
    std::string frame(float ms = kControlsFrameMs) { return screen->update(ms); }
    void releaseEverything() {
        // Every key code from 0 to 255, every pointer button and each pad's stick and buttons are
        // let go, so nothing held in one step carries into the next.
        for (int code = 0; code <= 255; ++code) context.keyboard().setKey(KeyCode(code), false);
        context.pointerState().heldButtons = 0;
        for (int pad = 0; pad < Devices::Joypads::kPads; ++pad) context.joypads().setState(pad, 0, 0, padButtons({}));
    }
    static std::vector<int> padButtons(std::initializer_list<int> down) {
        // A vector of zeros, one per pad button, with a 1 at each listed index; {2}, for example,
        // sets only buttons[2].
        std::vector<int> buttons(Devices::Joypads::kButtons, 0);
        for (int index : down) buttons[size_t(index)] = 1;
        return buttons;
    }

    // Takes the control's row with Return, as a player does, and lets go of it.
    void startCapture(const std::string& control) {
        // The row is lit and Return held before the choice arrives, as a real press leaves them.
        context.inputControllers().getCurrent()->gotoArea("SET_" + control);
        context.keyboard().setKey(Devices::KEY_RETURN, true);
        act("LOGIC_RETURN", "SET_" + control);
        EXPECT_EQ(frame(), "");
        ASSERT_TRUE(screen->capturing());
        EXPECT_EQ(areaName(), "ANYWHERE") << "the pressed input lights no row";
        // The release and the extra frame are needed because a capture ignores inputs that were
        // already held when it began until all are let go.
        releaseEverything();
        frame();
    }
    // Holds an input for two frames and lets go of it.
    void holdAndRelease(const std::function<void()>& hold) {
        // The input stays down for two frames, then everything is released with one more frame, so
        // each case ends with nothing held.
        hold();
        frame();
        frame();
        releaseEverything();
        frame();
    }

    // The screen is built from the fixture's context before the constructor body loads the page;
    // TearDown destroys it before the configuration goes.
    std::unique_ptr<ControlsLogicView> screen = std::make_unique<ControlsLogicView>(context);
    CountingReloader* init = nullptr;
};

TEST_F(ControlsScreenTest, LabelsShowTheBindingsInCapitalsAndOnlyWhileTheScreenRuns) {
    // The stored text has spaces around and inside it, yet [KEY_DN] still shows PAGE UP, with the
    // underscore shown as a space.
    setPref("INPUT_KEY_S", " KEY: PAGE_UP ");
    // Labels stay unfilled until enter. Afterwards each bracketed placeholder becomes its bound
    // input in capitals, unbound ones such as a mouse direction become empty, and text between
    // placeholders is kept, as the last two cases show.
    EXPECT_FALSE(fillsLabels(*screen));
    enter(*screen, "TITLE");
    EXPECT_TRUE(fillsLabels(*screen));
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"[KEY_UP]", "W"},
        {"[KEY_DN]", "PAGE UP"},
        {"[KEY_ACT2]", "SPACE"},
        {"[MOUSE_ACT1]", "RIGHT BUTTON"},
        {"[MOUSE_UP]", ""},
        {"[JPAD_LF]", "DPAD LEFT"},
        {"[JPAD_ACT0]", "PAD 1"},
        {"[CAPTURE_HINT]", ""},
        {"[KEY_RT]   [JPAD_RT]", "D   DPAD RIGHT"},
        {"[KEY_ACT0][MOUSE_ACT0]", "PLEFT BUTTON"},
    };
    for (const auto& each : cases) EXPECT_EQ(screen->convert(each.label), each.shown) << each.label;
}

TEST_F(ControlsScreenTest, ACaptureTakesTheNextSingleInputOfAnyKindAndReturnsToItsRow) {
    // Each case names the row captured, the input held, the slot that input's kind takes for that
    // control and the text stored there; pad button index 1, for example, is stored as "JPAD: B2"
    // in the B1 slot.
    const struct {
        const char* control;
        std::function<void(AppContext&)> hold;
        const char* setting;
        const char* stored;  // the setting's value afterwards
    } cases[] = {
        {"UP", [](AppContext& c) { c.keyboard().setKey('q', true); }, "INPUT_KEY_W", "KEY:q"},
        {"DN", [](AppContext& c) { c.keyboard().setKey(Devices::KEY_PAGE_UP, true); }, "INPUT_KEY_S", "KEY:PAGE_UP"},
        {"ACT2", [](AppContext& c) { c.keyboard().setKey(Devices::KEY_LSHIFT, true); }, "INPUT_KEY_SPACE",
         "KEY:L_SHIFT"},
        {"ACT1", [](AppContext& c) { c.pointerState().heldButtons = 2; }, "INPUT_MOUSE_RMB", "MOUSE:RMB"},
        {"ACT0", [](AppContext& c) { c.pointerState().heldButtons = 4; }, "INPUT_MOUSE_LMB", "MOUSE:MMB"},
        {"ACT0", [](AppContext& c) { c.joypads().setState(1, 0, 0, padButtons({1})); }, "INPUT_JPAD_B1", "JPAD: B2"},
        {"LF", [](AppContext& c) { c.joypads().setState(0, 1, 0, padButtons({})); }, "INPUT_JPAD_DPAD_LF", "JPAD: RT"},
        // No mouse button walks: the direction keeps its bindings.
        {"UP", [](AppContext& c) { c.pointerState().heldButtons = 1; }, "INPUT_KEY_W", "KEY:w"},
    };
    enter(*screen, "SETTINGS");
    for (const auto& each : cases) {
        // Each case starts from the default bindings, so an earlier case's stored binding cannot
        // change the snapshot or the expected value.
        Zelmo::setDefaultBindings();
        const Game::SettingsMap before = Zelmo::settings();
        startCapture(each.control);
        // With 0 as its position, rfind matches only at the start, so this checks that the hint
        // begins with the sentence, whatever control name follows it.
        EXPECT_EQ(screen->convert("[CAPTURE_HINT]").rfind("PRESS THE NEW KEY OR BUTTON FOR ", 0), 0u);
        holdAndRelease([&] { each.hold(context); });
        EXPECT_FALSE(screen->capturing()) << each.control << " " << each.stored;
        EXPECT_EQ(areaName(), "SET_" + std::string(each.control));
        EXPECT_EQ(getPref(each.setting), each.stored) << each.control;
        // A copy with only the expected setting put back must equal the snapshot, so no other
        // setting moved; before.at throws if the defaults never defined that key.
        Game::SettingsMap changed = Zelmo::settings();
        changed["PREF_" + std::string(each.setting)] = before.at("PREF_" + std::string(each.setting));
        EXPECT_EQ(changed, before) << "only the one binding changes";
    }
}

TEST_F(ControlsScreenTest, HeldInputsAreNotTakenUntilOnlyOneIsHeldAfterAllWereLetGo) {
    enter(*screen, "SETTINGS");
    context.inputControllers().getCurrent()->gotoArea("SET_UP");
    context.keyboard().setKey(Devices::KEY_RETURN, true);
    act("LOGIC_RETURN", "SET_UP");
    // Return stays held for ten frames: the press that took the row is never taken as the new
    // binding.
    for (int frames = 0; frames < 10; ++frames) frame();
    EXPECT_TRUE(screen->capturing()) << "the key that took the row is not the new binding";
    EXPECT_EQ(getPref("INPUT_KEY_W"), "KEY:w");
    context.keyboard().setKey(Devices::KEY_RETURN, false);
    frame();
    // Two keys down at once are refused; then a pointer button with one key is refused too.
    context.keyboard().setKey('x', true);
    context.keyboard().setKey('y', true);
    frame();
    EXPECT_TRUE(screen->capturing()) << "two keys at once name no binding";
    context.pointerState().heldButtons = 1;
    context.keyboard().setKey('y', false);
    frame();
    EXPECT_TRUE(screen->capturing()) << "a key and a button at once name no binding";
    context.pointerState().heldButtons = 0;
    // With only x left down after the others were let go, x becomes the binding.
    frame();
    EXPECT_EQ(getPref("INPUT_KEY_W"), "KEY:x");
}

TEST_F(ControlsScreenTest, EscapeAndKeysWhoseBindingWouldNotReadBackKeepTheOldBinding) {
    enter(*screen, "SETTINGS");
    // Escape and '_' both end the capture and keep the old binding; keyBindingText gives no text
    // for '_', as the ControlBindings test checks.
    for (const KeyCode key : {KeyCode(Devices::KEY_ESCAPE), KeyCode('_')}) {
        startCapture("UP");
        context.keyboard().setKey(key, true);
        EXPECT_EQ(frame(), "");
        // The page's own Escape choice comes after the frame that took the key; it is dropped.
        act("LOGIC_RETURN", "BACK");
        EXPECT_EQ(frame(), "");
        releaseEverything();
        EXPECT_EQ(frame(), "");
        // The capture is over, the row is lit again and the binding is unchanged.
        EXPECT_FALSE(screen->capturing());
        EXPECT_EQ(areaName(), "SET_UP");
        EXPECT_EQ(getPref("INPUT_KEY_W"), "KEY:w") << int(key);
    }
}

TEST(ControlsPadReading, OnlyOneButtonOfOnePadNamesAButton) {
    const struct {
        std::vector<std::pair<int, std::vector<int>>> held;  // pad, buttons down
        bool any;
        uint32_t single;
    } cases[] = {
        {{}, false, 0},           {{{0, {0}}}, true, 256},         {{{3, {10}}}, true, 16},
        {{{1, {0, 1}}}, true, 0}, {{{0, {0}}, {2, {1}}}, true, 0},
    };
    // Each case sets its listed buttons on a fresh Joypads. any is true once any button is down,
    // and single stays 0 when two buttons of one pad, or buttons on two pads, are down; the
    // nonzero codes for a single button are compared as they stand.
    for (const auto& each : cases) {
        Devices::Joypads pads;
        for (const auto& [pad, down] : each.held) {
            std::vector<int> buttons(Devices::Joypads::kButtons, 0);
            for (int index : down) buttons[size_t(index)] = 1;
            pads.setState(pad, 0, 0, buttons);
        }
        const ControlsLogicView::Held reading = ControlsLogicView::findSinglePadButton(pads);
        EXPECT_EQ(reading.any, each.any) << each.held.size();
        EXPECT_EQ(reading.single, each.single) << each.held.size();
    }
}

// Every key a capture stores reads back as that key; the others are turned down.
TEST(ControlBindings, EveryStoredKeyBindingReadsBackAsItsKey) {
    int turnedDown = 0;
    // Codes 1 to 255 are tried. Each that gets text must parse back through TriggerId::fromText to
    // the same code and hold no space; fewer than three codes may be refused, '_' among them.
    for (int code = 1; code <= 255; ++code) {
        const auto text = Zelmo::keyBindingText(KeyCode(code));
        if (!text) {
            ++turnedDown;
            continue;
        }
        const Input::TriggerId trigger = Input::TriggerId::fromText(*text);
        EXPECT_EQ(int(trigger.getKey()), code) << *text;
        EXPECT_EQ(text->find(' '), std::string::npos) << *text;
    }
    EXPECT_EQ(Zelmo::keyBindingText(Devices::KEY_PAGE_UP), "KEY:PAGE_UP");
    EXPECT_EQ(Zelmo::keyBindingText('_'), std::nullopt) << "'_' would read back as a blank";
    EXPECT_LT(turnedDown, 3);
}

TEST_F(ControlsScreenTest, AStuckPadButtonGivesUpTheCaptureAndTheMenuWorksAgain) {
    enter(*screen, "SETTINGS");
    startCapture("ACT1");
    // Two buttons of one pad are down, so no single button is ever taken and only the give-up time
    // can end the capture.
    context.joypads().setState(0, 0, 0, padButtons({0, 1}));  // two buttons of one pad: no single one
    // The loop stops just under kGiveUpMs and the 200 ms frame carries it past: were it 3000 ms,
    // 29 frames would reach 2900 ms and the last frame 3100.
    for (float held = 0; held < ControlsLogicView::kGiveUpMs - 100; held += 100) frame(100);
    EXPECT_TRUE(screen->capturing());
    frame(200);
    EXPECT_FALSE(screen->capturing());
    EXPECT_EQ(areaName(), "SET_ACT1");
    // The stuck buttons bound nothing, so the slot keeps its default.
    EXPECT_EQ(getPref("INPUT_JPAD_B2"), "JPAD: B2");

    // Stuck from before the row was taken: still given up.
    releaseEverything();
    // Button index 3 of pad 2 is held before the row is taken and with no Return press; the
    // capture still gives up after kGiveUpMs of frames.
    context.joypads().setState(2, 0, 0, padButtons({3}));
    context.inputControllers().getCurrent()->gotoArea("SET_ACT2");
    act("LOGIC_RETURN", "SET_ACT2");
    for (float held = 0; held < ControlsLogicView::kGiveUpMs + 100; held += 100) frame(100);
    EXPECT_FALSE(screen->capturing());
    EXPECT_EQ(getPref("INPUT_JPAD_B3"), "JPAD: B3");
    act("LOGIC_RETURN", "DONE");
    // DONE is answered in that same frame, though the pad button is still down.
    EXPECT_EQ(frame(), "DONE") << "the menu answers with the button still stuck";
}

// The head tracker's page, with its dwell choices played through the game's action handler; the
// pointer is moved as a head tracker moves it, never quite still.
class HeadTrackerControlsTest : public ControlsScreenTest {
protected:
    HeadTrackerControlsTest() {
        static Zelmo::GlobalInputRefs s_headRefs;
        static const bool s_loaded = s_headRefs.load("data/Accessibility.fbs", "data/accessibility");
        EXPECT_TRUE(s_loaded);
        // The game's action handler is installed, so the page's dwell choices reach the screen as
        // in play. The HEADTRACKER page is then loaded over the standard one under the same
        // CONTROLS name.
        context.inputControllers().setActionHandler(std::make_shared<Zelmo::InputActionHandler>(&context));
        EXPECT_TRUE(context.inputControllers().load("CONTROLS", "data/input/HEADTRACKER/CONTROLS.json", &s_headRefs));
    }
    // The pointer lies below the choices as the page opens.
    void SetUp() override {
        // enter comes in SetUp, after the base fixture's SetUp, rather than in the constructor.
        ControlsScreenTest::SetUp();
        enter(*screen, "SETTINGS");
        pointAt(kNothingX, kNothingY);
    }

    // Brings the pointer to the point, in percent of the window, with a wobble on the way.
    void pointAt(float x, float y) {
        for (const float wobble : {1.0f, -0.5f, 0.0f}) {
            Game::PointerState& pointer = context.pointerState();
            // The percentages become pixels of a 640 by 480 window: the UP row's x of 63 gives
            // 409, 400 and 403 over the three wobbles, and its y of 15.6 gives 74.
            pointer.x = int((x + wobble) * 640 / 100);
            pointer.y = int(y * 480 / 100);
            context.onPointer(pointer);
            // frames(50) runs four 16 ms frames, 64 ms, so one pointAt takes 192 ms.
            frames(50);
        }
    }
    // Frames as the main loop runs them: the page's timers, then the screen, until the screen
    // is left.
    void frames(float ms) {
        // The loop stops once update returns a command, which is kept in left, so no frame runs on
        // a screen already left.
        for (float run = 0; run < ms && left.empty(); run += kControlsFrameMs) {
            context.inputControllers().getCurrent()->tick(kControlsFrameMs);
            left = screen->update(kControlsFrameMs);
            clockMs += kControlsFrameMs;
        }
    }
    // Rests on the point for the time, wobbling a little now and then.
    void restAt(float x, float y, float ms) {
        // Each round points for 192 ms, then runs at most 350 ms of frames (22 frames, 352 ms).
        // The time is checked before pointing, so a rest can overrun by about one pointAt.
        const float until = clockMs + ms;
        while (clockMs < until && left.empty()) {
            pointAt(x, y);
            frames(std::min(350.0f, until - clockMs));
        }
    }

    // Percentages of the window, turned into pixels in pointAt.
    static constexpr float kUpRowX = 63, kUpRowY = 15.6f;  // the middle of the UP row
    static constexpr float kNothingX = 2, kNothingY = 98;  // below the choices, where none lies
    // The command the screen was left with, and the time the frames have run.
    std::string left;
    float clockMs = 0;
};

TEST_F(HeadTrackerControlsTest, RestingOnARowStartsACaptureThatGivesUpWhenNothingIsPressed) {
    restAt(kUpRowX, kUpRowY, 2000);
    ASSERT_TRUE(screen->capturing()) << "resting on the row takes it";
    // The capture began within the first 2000 ms, so this rest keeps it under kNoInputGiveUpMs and
    // the next 2500 ms carry it past.
    restAt(kUpRowX, kUpRowY, ControlsLogicView::kNoInputGiveUpMs - 2000);
    EXPECT_TRUE(screen->capturing()) << "a player gets a few seconds to press the new input";
    restAt(kUpRowX, kUpRowY, 2500);
    EXPECT_FALSE(screen->capturing());
    EXPECT_EQ(getPref("INPUT_KEY_W"), "KEY:w");
    EXPECT_EQ(getPref("INPUT_JPAD_DPAD_UP"), "JPAD: DPAD_UP");
}

TEST_F(HeadTrackerControlsTest, AfterACaptureTheRowIsTakenAgainOnlyOnceThePointerLeftAndCameBack) {
    restAt(kUpRowX, kUpRowY, 2000);
    ASSERT_TRUE(screen->capturing());
    restAt(kUpRowX, kUpRowY, ControlsLogicView::kNoInputGiveUpMs + 500);
    ASSERT_FALSE(screen->capturing());
    // Resting on for 4000 ms without leaving the row must not take it again.
    restAt(kUpRowX, kUpRowY, 4000);
    EXPECT_FALSE(screen->capturing()) << "the pointer never left the row, yet it was taken again";
    EXPECT_EQ(areaName(), "SET_UP") << "the row stays lit for keys and buttons";

    // Moving to the empty spot and coming back is what lets the dwell take the row again.
    restAt(kNothingX, kNothingY, 2000);
    EXPECT_FALSE(screen->capturing());
    restAt(kUpRowX, kUpRowY, 2000);
    EXPECT_TRUE(screen->capturing()) << "back on the row, resting takes it";
}

TEST_F(HeadTrackerControlsTest, APointerThatMovedOnDuringACaptureTakesWhatItRestsOnAfterwards) {
    restAt(kUpRowX, kUpRowY, 2000);
    ASSERT_TRUE(screen->capturing());
    // The middle of the DONE choice, in percent like kUpRowX.
    const float doneX = 74, doneY = 83.5f;
    restAt(doneX, doneY, ControlsLogicView::kNoInputGiveUpMs - 1500);
    EXPECT_TRUE(screen->capturing());
    // No choice fires while the capture waits, even with the pointer resting on DONE.
    EXPECT_EQ(left, "") << "a choice taken while the capture waits";
    restAt(doneX, doneY, 3000);
    EXPECT_EQ(left, "DONE") << "resting on DONE did not leave the page; lit: " << areaName();
}

TEST_F(ControlsScreenTest, LeavingLoadsTheInputsAgainAndSubPagesGoBackFirst) {
    enter(*screen, "SETTINGS");
    // BACK on the CONTROLS_MORE sub-page returns to CONTROLS without leaving the screen or asking
    // for a reload.
    act("LOGIC_RETURN", "CONTROLS_MORE");
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(context.inputControllers().getCurrentName(), "CONTROLS_MORE");
    act("LOGIC_RETURN", "BACK");
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(context.inputControllers().getCurrentName(), "CONTROLS");
    EXPECT_EQ(init->reloads, 0);
    act("LOGIC_RETURN", "BACK");
    EXPECT_EQ(frame(), "BACK");
    EXPECT_EQ(init->reloads, 1);
    EXPECT_EQ(screen->display(), nullptr);

    enter(*screen, "SETTINGS");
    // DEFAULTS puts back the shipped binding without leaving; DONE then leaves, making two reloads
    // in all.
    setPref("INPUT_KEY_W", "KEY:q");
    act("LOGIC_RETURN", "DEFAULTS");
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(getPref("INPUT_KEY_W"), "KEY:w");
    act("LOGIC_RETURN", "DONE");
    EXPECT_EQ(frame(), "DONE");
    EXPECT_EQ(init->reloads, 2);
}

// Bindings the screen stores survive the preferences file and take effect in the controllers
// loaded afterwards.
TEST_F(ControlsScreenTest, SavedBindingsReadBackIntoTheTriggersOfTheirSlots) {
    enter(*screen, "SETTINGS");
    startCapture("UP");
    holdAndRelease([&] { context.keyboard().setKey(Devices::KEY_PAGE_DOWN, true); });
    startCapture("ACT0");
    holdAndRelease([&] { context.joypads().setState(0, 0, 0, padButtons({2})); });
    // The preferences are written, cleared and read back, so the triggers come only from what was
    // saved.
    TempFolder folder;
    const std::string file = folder.path("preferences.cfg");
    ASSERT_TRUE(Zelmo::savePreferences(file));
    Zelmo::settings().clear();
    ASSERT_TRUE(Zelmo::loadPreferences(file));
    Zelmo::GetExternalTrigger bindings;
    // The key slot is asked for by 'W' and must give PAGE_DOWN; the pad slot is asked for by its
    // code 256, and its expected bits are compared as they stand.
    const Input::TriggerId up = bindings.getKeyTrigger('W');
    EXPECT_EQ(up.getType(), Input::TriggerType::KEY);
    EXPECT_EQ(up.getKey(), Devices::KEY_PAGE_DOWN);
    const Input::TriggerId punch = bindings.getJoypadTrigger(256);
    EXPECT_EQ(punch.getType(), Input::TriggerType::JPAD);
    EXPECT_EQ(punch.getJpadBits(), 1024u);
}

// A modifier key taken as a binding is stored alone, and fires on the press the window delivers
// for it: the key's own modifier bit is not part of its press.
TEST_F(ControlsScreenTest, ACapturedModifierKeyFiresOnItsOwnPress) {
    enter(*screen, "SETTINGS");
    const KeyCode modifiers[] = {Devices::KEY_LSHIFT, Devices::KEY_RCTRL, Devices::KEY_LALT};
    for (const KeyCode key : modifiers) {
        startCapture("ACT2");
        holdAndRelease([&] { context.keyboard().setKey(key, true); });
        const Input::TriggerId bound = Zelmo::GetExternalTrigger().getKeyTrigger(' ');
        // The predicate reports only the key itself as held, so delivered is the modifier bits a
        // press of that key alone carries; the stored trigger must match such a press.
        const int delivered = Game::modifierBitsBeside(key, [&](uint8_t code) { return code == key; });
        EXPECT_TRUE(bound.matches(Input::TriggerId::makeKey(key, uint32_t(delivered))))
            << getPref("INPUT_KEY_SPACE") << " against a press with modifiers " << delivered;
    }
}

// Each method's page has a row for every control, and every label it shows is filled: a
// misspelt placeholder would show in brackets.
TEST_F(ControlsScreenTest, EveryMethodsPageRebindsEveryControlAndFillsEveryLabel) {
    for (const std::string method : {"STANDARD", "ONEKEY", "ONESWITCH", "HEADTRACKER"}) {
        // The references are loaded for the first method only. Each method's page is then loaded
        // over CONTROLS, and DONE leaves the screen so the next method's enter starts anew.
        static Zelmo::GlobalInputRefs s_methodRefs;
        static const bool s_loaded = s_methodRefs.load("data/Accessibility.fbs", "data/accessibility");
        ASSERT_TRUE(s_loaded);
        ASSERT_TRUE(
            context.inputControllers().load("CONTROLS", "data/input/" + method + "/CONTROLS.json", &s_methodRefs));
        enter(*screen, "SETTINGS");
        Input::InputController& page = *context.inputControllers().getCurrent();
        for (const Zelmo::ControlSlots& slots : Zelmo::controlSlots()) {
            // gotoArea must land on the row named for each slot, so a missing row leaves another
            // area lit.
            page.gotoArea("SET_" + std::string(slots.control));
            EXPECT_EQ(areaName(), "SET_" + std::string(slots.control)) << method;
        }
        for (const auto& area : page.getScreenAreaController().getAreas()) {
            EXPECT_EQ(screen->convert(area->getLabel()).find('['), std::string::npos)
                << method << " " << area->getName();
        }
        act("LOGIC_RETURN", "DONE");
        EXPECT_EQ(frame(), "DONE");
    }
}

// A page whose row names no control is a broken input file: it stops, naming the control.
class ControlsScreenDeathTest : public ControlsScreenTest {};

TEST_F(ControlsScreenDeathTest, ARowNamingNoControlStopsNamingIt) {
    enter(*screen, "SETTINGS");
    act("LOGIC_RETURN", "SET_JUMP");
    // The frame runs in a child process; the test passes only if the child exits with code 1 and
    // its error output ends with the message, which the trailing \n$ anchors.
    EXPECT_EXIT(frame(), ::testing::ExitedWithCode(1), "Unknown setting area:JUMP\n$");
}

}  // namespace
