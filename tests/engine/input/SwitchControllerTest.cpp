/*
 * Tests of the switch controller: switch numbering from one, copying on add, lookup by area and
 * trigger type, firing order, parameter substitution, and how entering areas, ticks and presses
 * drive dwell and hold timers. Each test builds switches with switchFor, whose press list fires
 * one name and whose release list fires that name plus "-up". names() flattens the fired actions
 * so a test compares one string. The last test drives the controller through a SwitchTimeline
 * script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SwitchTimeline.h"
#include "engine/input/ScreenArea.h"
#include "engine/input/SwitchController.h"

namespace {

using Input::ActionId;
using Input::ScreenArea;
using Input::Switch;
using Input::SwitchController;
using Input::TriggerId;
using Input::TriggerType;

// Joins the fired actions in firing order as "NAME(param)" separated by single spaces; no actions
// gives an empty string.
std::string names(const Input::FiredActions& actions) {
    std::string joined;
    for (const ActionId* action : actions)
        joined += (joined.empty() ? "" : " ") + action->getName() + "(" + action->getParam() + ")";
    return joined;
}

// A switch on one area whose press list fires pressName and whose release list fires pressName
// plus "-up"; the other two lists are empty.
Switch switchFor(const std::string& area, const TriggerId& trigger, const std::string& pressName) {
    Switch made;
    made.setAreaFromList(0, {area});
    made.setTrigger(trigger);
    made.setActions({{{pressName, ""}}, {{pressName + "-up", ""}}, {}, {}});
    return made;
}

TEST(SwitchController, AddRemoveAndGetCountFromOne) {
    SwitchController controller;
    EXPECT_EQ(controller.add(switchFor("A", TriggerId(), "first")), 1);
    EXPECT_EQ(controller.add(switchFor("B", TriggerId(), "second")), 2);
    EXPECT_EQ(controller.add(switchFor("C", TriggerId(), "third")), 3);

    // Indices run from one, so index 0 and any index past the count give nullptr and cannot be
    // removed.
    EXPECT_EQ(controller.get(0), nullptr);
    EXPECT_EQ(controller.get(4), nullptr);
    EXPECT_EQ(controller.get(2)->getAreaName(), "B");
    EXPECT_FALSE(controller.remove(0));
    EXPECT_FALSE(controller.remove(4));

    // Removing shifts later switches down: after removing 2, "C" is second and index 3 is empty;
    // clear restarts numbering at 1.
    EXPECT_TRUE(controller.remove(2));
    EXPECT_EQ(controller.get(2)->getAreaName(), "C");
    EXPECT_EQ(controller.get(3), nullptr);

    controller.clear();
    EXPECT_EQ(controller.get(1), nullptr);
    EXPECT_EQ(controller.add(switchFor("A", TriggerId(), "again")), 1);
}

TEST(SwitchController, AddStoresACopy) {
    SwitchController controller;
    Switch original = switchFor("A", TriggerId(), "first");
    controller.add(original);
    // Changing the original after add leaves the stored switch on "A", so the controller keeps its
    // own copy.
    original.setAreaFromList(0, {"B"});
    EXPECT_EQ(controller.get(1)->getAreaName(), "A");
}

TEST(SwitchController, FindSwitchesByAreaNameAndType) {
    SwitchController controller;
    controller.add(switchFor("A", TriggerId::makeKey('a', 0), "1"));
    controller.add(switchFor("AB", TriggerId::makeKey('a', 0), "2"));
    controller.add(switchFor("A", TriggerId(TriggerType::DWELL), "3"));
    controller.add(switchFor("A", TriggerId::makeKey('b', 0), "4"));

    std::vector<Switch*> found;
    // The area name must match whole, so "AB" is not found, and the dwell switch has another type:
    // switches 1 and 4 come back in list order.
    EXPECT_TRUE(controller.findSwitches(found, ScreenArea("A"), TriggerType::KEY));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], controller.get(1));
    EXPECT_EQ(found[1], controller.get(4));

    found.clear();
    EXPECT_TRUE(controller.findSwitches(found, ScreenArea("A"), TriggerType::UNDEF));
    EXPECT_EQ(found.size(), 3u) << "UNDEF finds every type";

    found.clear();
    EXPECT_FALSE(controller.findSwitches(found, ScreenArea("A"), TriggerType::MOUSE));
    // No mouse switch exists, and names are compared case by case, so both lookups find nothing
    // and return false.
    EXPECT_FALSE(controller.findSwitches(found, ScreenArea("a"), TriggerType::UNDEF));
}

TEST(SwitchController, EventFiresMatchingSwitchesOfTheAreaInListOrder) {
    SwitchController controller;
    controller.add(switchFor("A", TriggerId::makeKey('a', 0), "first"));
    controller.add(switchFor("B", TriggerId::makeKey('a', 0), "other-area"));
    controller.add(switchFor("A", TriggerId::makeKey('a', 4), "ctrl"));
    controller.add(switchFor("A", TriggerId::makeMouse(1), "mouse"));
    controller.add(switchFor("A", TriggerId::makeKey('a', 0), "second"));

    Input::FiredActions actions;
    const ScreenArea area("A");
    // Only exact key and modifier matches on area A fire: switch 2 is on B, 3 needs modifier 4, 4
    // is a mouse switch. Press lists fire in list order, then release lists in the same order.
    controller.trigger(actions, area, TriggerId::makeKey('a', 0), true);
    controller.trigger(actions, area, TriggerId::makeKey('a', 0), false);
    EXPECT_EQ(names(actions), "first() second() first-up() second-up()");
}

TEST(SwitchController, ParametersNameTheAreaAndItsNeighbours) {
    Switch made;
    made.setAreaFromList(0, {"ONE", "TWO", "THREE"});
    std::string fired;
    for (const ActionId& action : {ActionId("GOTO_AREA", "[PREV_AREA]-[NEXT_AREA]"),
                                   ActionId("SAY", "[AREA_NAME] [AREA_NAME]"), ActionId("[AREA_NAME]", "x")}) {
        const ActionId asFired = made.asFired(action);
        fired += (fired.empty() ? "" : " ") + asFired.getName() + "(" + asFired.getParam() + ")";
    }
    // Neighbours wrap from index 0: ONE's previous is THREE and its next TWO. Every [AREA_NAME] in
    // a parameter is replaced, but an action's name is left as it is.
    EXPECT_EQ(fired, "GOTO_AREA(THREE-TWO) SAY(ONE ONE) [AREA_NAME](x)");
}

// Entering one area restarts the dwell of every switch, while ticks move only the area ticked.
TEST(SwitchController, EnteringRestartsEveryDwellButOnlyTheTickedAreaCountsDown) {
    TriggerId dwell(TriggerType::DWELL);
    dwell.setTimers(300, 0, 0, 0);
    SwitchController controller;
    controller.add(switchFor("A", dwell, "a"));
    controller.add(switchFor("B", dwell, "b"));
    const ScreenArea areaA("A"), areaB("B");

    Input::FiredActions actions;
    controller.enterArea(actions, areaA);
    // With a 300 ms dwell, 200 ms of ticks on A leave A 100 ms; B's countdown is untouched.
    controller.tick(actions, areaA, 200);
    EXPECT_EQ(controller.get(1)->repeatCountdown().getRemaining(), 100);
    EXPECT_EQ(controller.get(2)->repeatCountdown().getRemaining(), 300);

    controller.enterArea(actions, areaB);
    EXPECT_EQ(controller.get(1)->repeatCountdown().getRemaining(), 300);
    controller.tick(actions, areaB, 300);
    EXPECT_EQ(names(actions), "b()");
    // A was not ticked, so it keeps the full 300 ms its restart on entering B gave it.
    EXPECT_EQ(controller.get(1)->repeatCountdown().getRemaining(), 300);
}

// A player holding a press is not resting: the area's dwell waits until the press is let go,
// and goes on from there. A wheel step, which is never let go, and a press held since before
// the area was entered do not hold it.
TEST(SwitchController, APressTheAreaTookHoldsItsDwell) {
    TriggerId dwell(TriggerType::DWELL);
    dwell.setTimers(300, 0, 0, 0);
    const TriggerId key = TriggerId::makeKey('k', 0);
    SwitchController controller;
    controller.add(switchFor("A", dwell, "rested"));
    controller.add(switchFor("A", key, "k"));
    controller.add(switchFor("A", TriggerId(TriggerType::WHEEL_UP), "wheel"));
    const ScreenArea areaA("A");

    Input::FiredActions actions;
    controller.enterArea(actions, areaA);
    controller.tick(actions, areaA, 100);
    controller.trigger(actions, areaA, key, true);
    controller.tick(actions, areaA, 1000);
    EXPECT_EQ(names(actions), "k()") << "the dwell ran out while the key was held";
    controller.trigger(actions, areaA, key, false);
    // 100 ms ran before the press, so 199 ms after release reach only 299 and nothing fires; one
    // more millisecond makes 300.
    controller.tick(actions, areaA, 199);
    EXPECT_EQ(names(actions), "k() k-up()");
    controller.tick(actions, areaA, 1);
    EXPECT_EQ(names(actions), "k() k-up() rested()");

    actions.clear();
    controller.trigger(actions, areaA, key, true);
    // The key went down before this entry, so it does not hold the dwell; the wheel step fires but
    // never holds it either, so 300 ms fire "rested".
    controller.enterArea(actions, areaA);
    controller.trigger(actions, areaA, TriggerId(TriggerType::WHEEL_UP), true);
    controller.tick(actions, areaA, 300);
    EXPECT_EQ(names(actions), "k() wheel() rested()");
}

TEST(SwitchController, EnteringClearsTimersAndFlagsOfEverySwitch) {
    TriggerId key = TriggerId::makeKey('k', 0);
    key.setTimers(0, 0, 100, 100);
    SwitchController controller;
    controller.add(namedListsSwitch("A", key));
    const ScreenArea areaA("A"), areaB("B");
    SwitchTimeline timeline(controller, areaA);
    // With these timers the timeline shows hold firing 100 ms after the press, leaving the
    // after-hold countdown at 100.
    EXPECT_EQ(timeline.run("E P T100"), "press@0 hold@100");
    Switch& held = *controller.get(1);
    EXPECT_TRUE(held.isHeld());
    EXPECT_EQ(held.afterHoldCountdown().getRemaining(), 100);

    Input::FiredActions actions;
    // Entering another area clears the held and hold-cycle flags and stops all three countdowns
    // without firing any action, not even a release.
    controller.enterArea(actions, areaB);
    EXPECT_FALSE(held.isHeld());
    EXPECT_FALSE(held.isHoldCycle());
    EXPECT_FALSE(held.repeatCountdown().isRunning());
    EXPECT_FALSE(held.holdCountdown().isRunning());
    EXPECT_FALSE(held.afterHoldCountdown().isRunning());
    EXPECT_TRUE(actions.empty());
}

}  // namespace
