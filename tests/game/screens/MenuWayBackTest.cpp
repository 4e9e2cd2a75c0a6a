// The menus around the game worked as a player of each method works them, through the shipped
// input files and the screens' own state table: where the light is after going back, and where
// it starts on each options page.
#include <gtest/gtest.h>

#include <functional>

#include "engine/devices/KeyCodes.h"
#include "game/config/TuningTable.h"
#include "game/input/GetExternalTrigger.h"
#include "game/input/GlobalInputRefs.h"
#include "game/screens/ControlsLogicView.h"
#include "game/screens/HelpLogicView.h"
#include "game/screens/OptionsLogicView.h"
#include "game/screens/TitleLogicView.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

constexpr float kWalkFrameMs = 16;
// Longer than the menus' one-switch hold and shorter than it and its repeat together.
constexpr float kWalkHoldMs = 1100;
// Far longer than any step of the light or any dwell of the menus.
constexpr float kWalkPatienceMs = 60000;

// The title, help, options and controls screens with a method's shipped pages, switched as the
// game's state table switches them.
class MenuWalk : public ScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    MenuWalk() : method(GetParam()) {
        Zelmo::setPref(Zelmo::Setting::kInputMethod, method);
        EXPECT_TRUE(Zelmo::loadTuningTable());
        Zelmo::installKeyBindings();
        static Zelmo::GlobalInputRefs s_walkRefs;
        static const bool s_loaded = s_walkRefs.load("data/Accessibility.fbs", "data/accessibility");
        EXPECT_TRUE(s_loaded);
        Input::InputControllers& controllers = context.inputControllers();
        controllers.setActionHandler(std::make_shared<Zelmo::InputActionHandler>(&context));
        EXPECT_TRUE(controllers.loadSchema("data/InputConfig.fbs"));
        for (const char* page : {"TITLE", "SETTINGS", "HELP", "OPTIONS", "CONTROLS"}) {
            EXPECT_TRUE(controllers.load(page, "data/input/" + method + "/" + page + ".json", &s_walkRefs)) << page;
        }
        Game::LogicController& logic = context.logicController();
        logic.add("TITLE", std::make_unique<Zelmo::TitleLogicView>(context),
                  {{"CONTROLS", "CONTROLS"}, {"OPTIONS", "OPTIONS"}, {"HELP", "HELP"}});
        logic.add("CONTROLS", std::make_unique<Zelmo::ControlsLogicView>(context), {{"*", "TITLE"}});
        logic.add("OPTIONS", std::make_unique<Zelmo::OptionsLogicView>(context), {{"*", "TITLE"}});
        logic.add("HELP", std::make_unique<Zelmo::HelpLogicView>(context), {{"*", "TITLE"}});
    }
    void SetUp() override {
        ScreenFixture::SetUp();
        frames(kWalkFrameMs);  // the title is entered as after the intro
    }
    void TearDown() override {
        Zelmo::settings().clear();
        ScreenFixture::TearDown();
    }

    // "SCREEN/PAGE": the state and its current controller.
    std::string shown() {
        return context.logicController().currentName() + "/" + context.inputControllers().getCurrentName();
    }
    // The choice drawn lit: the current area, or the choice whose stop of the scan's round is.
    std::string lit() {
        const Input::InputController* page = context.inputControllers().getCurrent();
        const Input::IScreenArea* current = page->getInputHandler().getCurrentArea();
        for (const auto& area : page->getInputHandler().getScreenAreaController().getAreas()) {
            if (area->isVisible() && Input::ScreenAreaController::isSelected(*area, current)) return area->getName();
        }
        return context.inputControllers().getCurrentAreaName();
    }
    int pageShown() { return context.inputControllers().getCurrent()->getScreenAreaController().getPage(); }
    void frames(float ms) {
        for (float passed = 0; passed < ms; passed += kWalkFrameMs) context.update(kWalkFrameMs);
    }
    bool framesUntil(const std::function<bool()>& done, float ms = kWalkPatienceMs) {
        for (float passed = 0; passed < ms; passed += kWalkFrameMs) {
            if (done()) return true;
            context.update(kWalkFrameMs);
        }
        return done();
    }
    void key(KeyCode code, bool down) { context.onKey(code, down, 0); }
    void tap(KeyCode code, float heldMs = 100) {
        key(code, true);
        frames(heldMs);
        key(code, false);
        frames(200);
    }
    // The pointer in percent of the window.
    void pointAt(float x, float y) {
        Game::PointerState& pointer = context.pointerState();
        pointer.x = int(x * 640 / 100);
        pointer.y = int(y * 480 / 100);
        context.onPointer(pointer);
    }
    Input::AreaRect place(const std::string& area) {
        const Input::IScreenArea* found = context.inputControllers().getCurrent()->getScreenAreaController().find(area);
        EXPECT_NE(found, nullptr) << area;
        return found ? found->getRect() : Input::AreaRect{};
    }

    // Brings the light to the choice and takes it as a player of the method does; the head
    // tracker's pointer stays where it took it. Whether the choice was lit.
    bool take(const std::string& choice) {
        if (method == "HEADTRACKER") return rest(choice);
        if (method == "STANDARD") {
            for (int steps = 0; steps < 30 && lit() != choice; ++steps) tap(Devices::KEY_DOWN);
        } else if (method == "ONESWITCH") {
            framesUntil([&] { return lit() != "ANYWHERE"; });  // a rest lights the first choice
            for (int steps = 0; steps < 30 && lit() != choice; ++steps) tap(Devices::KEY_SPACE);
        } else if (!framesUntil([&] { return lit() == choice; })) {
            return false;
        }
        if (lit() != choice) return false;
        const KeyCode taking = method == "STANDARD" ? Devices::KEY_RETURN : Devices::KEY_SPACE;
        tap(taking, method == "ONESWITCH" ? kWalkHoldMs : 100);
        return true;
    }
    // Turns the head to the choice from the top of the window and rests the pointer on it,
    // wobbling as a head does, until it is taken.
    bool rest(const std::string& choice) {
        const Input::AreaRect box = place(choice);
        const float x = box.x + box.width / 2, y = box.y + box.height / 2;
        const std::string before = shown();
        const int page = pageShown();
        pointAt(x, 0);
        frames(kWalkFrameMs);
        bool wobble = false;
        return framesUntil([&] {
            if (lit() != choice) {
                wobble = !wobble;
                pointAt(x + (wobble ? 0.5f : 0.0f), y);
            }
            return shown() != before || pageShown() != page;
        });
    }

    const std::string method;
};

// A player going back is shown the choice that led away, not the first one, where a stray press
// would start a new game or step a volume down; the one switch's letting go of the hold that went
// back does not move the light on. Back from the help screen the title starts afresh, as from any
// screen but the options and the controls.
TEST_P(MenuWalk, GoingBackLightsTheChoiceThatLedAway) {
    const struct {
        const char* choice;
        const char* shownAfter;
        const char* litAfter;  // null: wherever the new page starts
    } steps[] = {
        {"SETTINGS", "TITLE/SETTINGS", nullptr},
        {"OPTIONS", "OPTIONS/OPTIONS", nullptr},
        {"PAGE1_BACK", "TITLE/SETTINGS", "OPTIONS"},
        {"CONTROLS", "CONTROLS/CONTROLS", nullptr},
        {"DONE", "TITLE/SETTINGS", "CONTROLS"},
        {"BACK", "TITLE/TITLE", "SETTINGS"},
        {"HELP", "HELP/HELP", nullptr},
        {"BACK", "TITLE/TITLE", "ANYWHERE"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.choice);
        ASSERT_TRUE(take(step.choice)) << "not lit; " << shown() << " lit " << lit();
        ASSERT_EQ(shown(), step.shownAfter);
        if (step.litAfter == nullptr) continue;
        EXPECT_EQ(lit(), step.litAfter);
        if (method == "HEADTRACKER") {
            // The pointer went back elsewhere: the choice lit for it does not take itself.
            pointAt(50, 97);
            frames(4000);
            EXPECT_EQ(shown(), step.shownAfter) << "the lit choice took itself while the pointer rested elsewhere";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachWay, MenuWalk, ::testing::Values("STANDARD", "ONEKEY", "ONESWITCH", "HEADTRACKER"));

// The keyboard's light and the head tracker's are where the player puts them; the scanning
// ways start every options page on its first row: as the screen opens, after a turn of the
// page either way, and on coming back to the page last shown.
using ScannedOptions = MenuWalk;

TEST_P(ScannedOptions, EveryOptionsPageStartsTheLightOnItsFirstRow) {
    ASSERT_TRUE(take("SETTINGS"));
    ASSERT_TRUE(take("OPTIONS"));
    ASSERT_EQ(shown(), "OPTIONS/OPTIONS");
    EXPECT_EQ(lit(), "PAGE1_VAL_START_LEVEL") << "as the screen opens";
    const struct {
        const char* choice;
        const char* firstRow;
    } turns[] = {{"PAGE1_NEXT", "PAGE2_VAL_PUNCH_DMG"},
                 {"PAGE2_NEXT", "PAGE3_VAL_ROBOT_SPEED"},
                 {"PAGE3_NEXT", "PAGE4_VAL_GAME_SEED"},
                 {"PAGE4_NEXT", "PAGE1_VAL_START_LEVEL"},
                 {"PAGE1_PREV", "PAGE4_VAL_GAME_SEED"}};
    for (const auto& turn : turns) {
        ASSERT_TRUE(take(turn.choice)) << turn.choice;
        EXPECT_EQ(lit(), turn.firstRow) << "after " << turn.choice;
    }
    ASSERT_TRUE(take("PAGE4_BACK"));
    ASSERT_TRUE(take("OPTIONS"));
    EXPECT_EQ(lit(), "PAGE4_VAL_GAME_SEED") << "coming back to the page last shown";
}

INSTANTIATE_TEST_SUITE_P(ScanningWays, ScannedOptions, ::testing::Values("ONEKEY", "ONESWITCH"));

// Back on the settings page from the options or the controls, the way out is the next step of
// the light, not a round of the volumes away.
using ScannedSettings = MenuWalk;

TEST_P(ScannedSettings, BackIsOneStepFromTheChoiceThatLedAway) {
    // The steps the light takes from where it is until it lights the choice: a tap each for the
    // one switch, a rest each for the one key.
    const auto stepsTo = [&](const std::string& choice) {
        int steps = 0;
        for (; steps < 30 && lit() != choice; ++steps) {
            if (method == "ONESWITCH") {
                tap(Devices::KEY_SPACE);
            } else {
                const std::string from = context.inputControllers().getCurrentAreaName();
                framesUntil([&] { return context.inputControllers().getCurrentAreaName() != from; });
            }
        }
        return steps;
    };
    ASSERT_TRUE(take("SETTINGS"));
    const struct {
        const char* away;
        const char* shownAway;
        const char* back;
    } visits[] = {{"OPTIONS", "OPTIONS/OPTIONS", "PAGE1_BACK"}, {"CONTROLS", "CONTROLS/CONTROLS", "DONE"}};
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.away);
        ASSERT_TRUE(take(visit.away));
        ASSERT_EQ(shown(), visit.shownAway);
        ASSERT_TRUE(take(visit.back));
        ASSERT_EQ(shown(), "TITLE/SETTINGS");
        ASSERT_EQ(lit(), visit.away);
        EXPECT_EQ(stepsTo("BACK"), 1);
    }
    ASSERT_TRUE(take("BACK"));
    EXPECT_EQ(shown(), "TITLE/TITLE");
}

INSTANTIATE_TEST_SUITE_P(ScanningWays, ScannedSettings, ::testing::Values("ONEKEY", "ONESWITCH"));

// A press that starts with nothing lit takes nothing, however long it is held: the rest that
// lights the first choice waits for it, and letting it go lights the first choice, as a tap
// does, rather than stepping the light past a choice the player never saw lit.
using SwitchedMenus = MenuWalk;

TEST_P(SwitchedMenus, APressWithNothingLitTakesNothing) {
    ASSERT_EQ(lit(), "ANYWHERE");
    key(Devices::KEY_SPACE, true);
    frames(4000);
    EXPECT_EQ(lit(), "ANYWHERE") << "lit while the switch was held";
    key(Devices::KEY_SPACE, false);
    frames(kWalkFrameMs);
    EXPECT_EQ(shown(), "TITLE/TITLE");
    EXPECT_EQ(lit(), "NEWGAME");
}

INSTANTIATE_TEST_SUITE_P(OneSwitch, SwitchedMenus, ::testing::Values("ONESWITCH"));

}  // namespace
