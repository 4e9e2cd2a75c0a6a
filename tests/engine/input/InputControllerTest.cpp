/*
 * Tests one InputController built by ConfigParser from the kMenu text, with each action it fires
 * recorded as NAME(param) by a RecordingHandler whose take() returns and clears what was recorded.
 * Each fixture test first calls startInOne, so the selection sits on ONE, the 100 ms cool-down has
 * run out and the record is empty. Presses, mouse reports, ticks and gotoArea calls then drive the
 * controller, and the tests check the record and the current area name. Two free-standing tests
 * load their own smaller files to cover a file with no cool_down and a file with no ANYWHERE area.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "InputTestSupport.h"
#include "engine/input/InputController.h"

namespace {

using Input::InputController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ONE and TWO side by side over ANYWHERE; 'x' fires press and release actions in ONE and TWO,
// 'g' makes ONE go to the area named by its parameter; entering and leaving is reported.
const std::string kMenu = R"({
  "cool_down": 100,
  "areas": [
    { "name": "ANYWHERE", "rect": { "x": 0, "y": 0, "width": 100, "height": 100 } },
    { "name": "ONE", "rect": { "x": 0, "y": 0, "width": 50, "height": 50 } },
    { "name": "TWO", "rect": { "x": 50, "y": 0, "width": 50, "height": 50 } }
  ],
  "switches": [
    { "areas": ["*ALL*"], "triggers": [ { "type": "ENTERLEAVE" } ],
      "actions": { "press": [ { "name": "ENTER", "param": "[AREA_NAME]" } ],
                   "release": [ { "name": "LEAVE", "param": "[AREA_NAME]" } ] } },
    { "areas": ["ONE", "TWO"], "triggers": [ { "type": "KEY", "key": "x" } ],
      "actions": { "press": [ { "name": "X", "param": "[AREA_NAME]" } ],
                   "release": [ { "name": "X-UP", "param": "[AREA_NAME]" } ] } },
    { "areas": ["ONE"], "triggers": [ { "type": "MOUSE", "mouse": 1 } ],
      "actions": { "press": [ { "name": "CLICK" } ], "release": [ { "name": "CLICK-UP" } ] } },
    { "areas": ["ONE"], "triggers": [ { "type": "KEY", "key": "g" } ],
      "actions": { "press": [ { "name": "GOTO_AREA", "param": "TWO" }, { "name": "GOTO_AREA", "param": "ANYWHERE" } ] } },
    { "areas": ["ONE"], "triggers": [ { "type": "KEY", "key": "c" } ],
      "actions": { "press": [ { "name": "GOTO_AREA", "param": "[GOTOCURAREA]" } ] } }
  ]
})";

class InputControllerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so parser and handler exist before load runs here;
    // the controller is destroyed first, so the handler whose address it gets outlives it.
    InputControllerTest() : controller(parser.load(kMenu, &handler)) {}

    // Goes to ONE with the cool-down over and nothing recorded.
    void startInOne() {
        controller->gotoArea("ONE");
        // 1000 ms is well over the file's cool_down of 100, so no cool-down is left over; take()
        // then drops the ENTER(ONE) that entering recorded.
        controller->tick(1000);
        handler.take();
    }

    void tap(KeyCode key) {
        controller->onKey(key, 0, true);
        controller->onKey(key, 0, false);
    }

    ConfigParser parser;
    RecordingHandler handler;
    std::unique_ptr<InputController> controller;
};

TEST_F(InputControllerTest, ActionsStartTheCoolDownWhichDropsPressesOnly) {
    startInOne();
    controller->onKey('x', 0, true);
    // The press that fired X starts the full cool_down of 100 ms, yet the release just after it is
    // still delivered.
    EXPECT_EQ(controller->getCoolDownRemaining(), 100);
    controller->onKey('x', 0, false);
    EXPECT_THAT(handler.take(), ElementsAre("X(ONE)", "X-UP(ONE)"));

    // Within the cool-down the tap's press is dropped, so its release has no press to end; the
    // click is dropped the same way, and the move to (60, 10) over TWO does not change the
    // selection.
    tap('x');
    controller->onMouse(10, 10, 0, Devices::MOUSE_LEFT, true);
    controller->onMouse(10, 10, 0, Devices::MOUSE_LEFT, false);
    controller->onMouse(60, 10, 0, 0, false);
    EXPECT_THAT(handler.take(), IsEmpty());
    EXPECT_EQ(controller->getCurrentAreaName(), "ONE");

    // 60 + 40 ms uses up exactly the 100 ms, leaving 0 and letting the next tap through.
    controller->tick(60);
    controller->tick(40);
    EXPECT_EQ(controller->getCoolDownRemaining(), 0);
    tap('x');
    EXPECT_THAT(handler.take(), ElementsAre("X(ONE)", "X-UP(ONE)"));
}

TEST_F(InputControllerTest, APressDuringTheCoolDownLeavesNoHeldSwitchBehind) {
    startInOne();
    tap('x');
    handler.take();
    // This press falls in the cool-down started by the tap above and is dropped; even after the
    // cool-down ends, its release finds no held switch and fires nothing.
    controller->onKey('x', 0, true);
    controller->tick(1000);
    controller->onKey('x', 0, false);
    EXPECT_THAT(handler.take(), IsEmpty());
}

TEST_F(InputControllerTest, KeyReleasesWithoutTheirPressAreIgnored) {
    startInOne();
    controller->onKey('x', 0, false);
    EXPECT_THAT(handler.take(), IsEmpty());
    controller->onKey('x', 0, true);
    controller->onKey('x', 0, false);
    EXPECT_THAT(handler.take(), ElementsAre("X(ONE)", "X-UP(ONE)"));
}

TEST_F(InputControllerTest, TheLastGotoAreaOfABatchWinsAndAllReachTheHandler) {
    startInOne();
    // Both GOTO_AREA actions reach the handler first; only then is the last one, ANYWHERE,
    // applied, so TWO is never entered.
    controller->onKey('g', 0, true);
    EXPECT_THAT(handler.take(), ElementsAre("GOTO_AREA(TWO)", "GOTO_AREA(ANYWHERE)", "LEAVE(ONE)", "ENTER(ANYWHERE)"));
    EXPECT_EQ(controller->getCurrentAreaName(), "ANYWHERE");
}

// A file cannot name a missing area (it does not load), but a screen can ask for one.
TEST_F(InputControllerTest, AMissingAreaFallsBackToAnywhereAndDropsTheLeavingActions) {
    startInOne();
    // There is no such area, so the selection falls back to ANYWHERE and nothing is recorded, not
    // even LEAVE(ONE) or ENTER(ANYWHERE).
    controller->gotoArea("MISSING");
    EXPECT_THAT(handler.take(), IsEmpty());
    EXPECT_EQ(controller->getCurrentAreaName(), "ANYWHERE");
}

TEST_F(InputControllerTest, GotoCurrentAreaLeavesAndEntersItAgain) {
    startInOne();
    // The handler sees the parameter as written, while the controller takes it as the current area
    // ONE, leaving and re-entering it.
    controller->onKey('c', 0, true);
    EXPECT_THAT(handler.take(), ElementsAre("GOTO_AREA([GOTOCURAREA])", "LEAVE(ONE)", "ENTER(ONE)"));
}

TEST_F(InputControllerTest, ThePointerMovesTheSelectionOutsideTheCoolDown) {
    startInOne();
    controller->onMouse(61, 10, 0, 0, false);  // where the pointer rests
    // A one-pixel move off the resting point, onto TWO's rect (x 50 to 100), chooses TWO.
    controller->onMouse(60, 10, 0, 0, false);
    EXPECT_EQ(controller->getCurrentAreaName(), "TWO");
    EXPECT_THAT(handler.take(), ElementsAre("LEAVE(ONE)", "ENTER(TWO)"));
}

TEST_F(InputControllerTest, AButtonReleaseWithoutItsPressIsIgnored) {
    startInOne();
    // No press was seen, so this release fires no CLICK-UP.
    controller->onMouse(10, 10, 0, Devices::MOUSE_LEFT, false);
    EXPECT_THAT(handler.take(), IsEmpty());
    controller->onMouse(10, 10, 0, Devices::MOUSE_LEFT, true);
    controller->onMouse(10, 10, 0, Devices::MOUSE_LEFT, false);
    EXPECT_THAT(handler.take(), ElementsAre("CLICK()", "CLICK-UP()"));
}

TEST_F(InputControllerTest, AReceiverMayMoveTheSelectionWhileActionsAreDelivered) {
    startInOne();
    // The receiver changes area while X is being delivered; the leave and enter it causes are
    // recorded right after X(ONE).
    handler.onAction = [this](const Input::ActionId& action) {
        if (action.getName() == "X") controller->gotoArea("TWO");
    };
    controller->onKey('x', 0, true);
    EXPECT_THAT(handler.take(), ElementsAre("X(ONE)", "LEAVE(ONE)", "ENTER(TWO)"));
    EXPECT_EQ(controller->getCurrentAreaName(), "TWO");
}

TEST(InputControllerCoolDown, ZeroNeverDropsEvents) {
    ConfigParser parser;
    RecordingHandler handler;
    // The file sets no cool_down, and three presses in a row with no tick between them all fire.
    auto controller = parser.load(R"({ "areas": [ { "name": "ANYWHERE" } ],
      "switches": [ { "areas": ["ANYWHERE"], "triggers": [ { "type": "KEY", "key": "x" } ],
                      "actions": { "press": [ { "name": "X" } ] } } ] })",
                                  &handler);
    controller->gotoArea("ANYWHERE");
    for (int i = 0; i < 3; ++i) {
        controller->onKey('x', 0, true);
        controller->onKey('x', 0, false);
    }
    EXPECT_THAT(handler.take(), ElementsAre("X()", "X()", "X()"));
}

TEST(InputControllerWithoutAnywhere, AMissingAreaLeavesNoCurrentArea) {
    ConfigParser parser;
    RecordingHandler handler;
    // The only area is ONLY, so there is no ANYWHERE to fall back to.
    auto controller = parser.load(R"({ "areas": [ { "name": "ONLY" } ] })", &handler);
    controller->gotoArea("ONLY");
    EXPECT_EQ(controller->getCurrentAreaName(), "ONLY");
    controller->gotoArea("ELSEWHERE");
    // With no fallback the controller is left without a current area, reported as an empty name.
    EXPECT_EQ(controller->getCurrentAreaName(), "");
}

}  // namespace
