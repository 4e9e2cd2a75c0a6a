/*
 * Keeps the switches as owned copies in a vector, addressed by position from 1, and drives them
 * from device events, area changes and elapsed time. Device events go through trigger and ticks
 * through tick and advanceTimers; both pick the area's switches with forEachSwitch and reach
 * press, release and endPress, which move the repeat, hold and after-hold countdowns and the held
 * flags. Each fired action is appended as a pointer into its switch's action lists. Add, remove
 * and clear keep the DWELL count in step.
 */
#include "engine/input/SwitchController.h"

#include <algorithm>

namespace Input {

template <typename Act>
void SwitchController::forEachSwitch(const IScreenArea& area, TriggerType type, Act act) const {
    // The method is const, yet act gets a non-const Switch, because the stored pointers give
    // mutable access; tick and trigger need that.
    for (const auto& candidate : m_switches) {
        if (candidate->getAreaName() != area.getName()) continue;
        if (type != TriggerType::UNDEF && candidate->getTrigger().getType() != type) continue;
        act(*candidate);
    }
}

// The returned count is also the new switch's position, since it is appended last.
int SwitchController::add(const Switch& newSwitch) {
    m_switches.push_back(std::make_unique<Switch>(newSwitch));
    if (newSwitch.getTrigger().getType() == TriggerType::DWELL) ++m_pointerDwells;
    return static_cast<int>(m_switches.size());
}

bool SwitchController::remove(size_t position) {
    if (position == 0 || position > m_switches.size()) return false;
    if (m_switches[position - 1]->getTrigger().getType() == TriggerType::DWELL) --m_pointerDwells;
    // Later switches move down one position, and the removed switch is destroyed with its action
    // lists.
    m_switches.erase(m_switches.begin() + static_cast<std::ptrdiff_t>(position - 1));
    return true;
}

Switch* SwitchController::get(size_t position) const {
    if (position == 0 || position > m_switches.size()) return nullptr;
    return m_switches[position - 1].get();
}

void SwitchController::clear() {
    m_switches.clear();
    m_pointerDwells = 0;
}

bool SwitchController::findSwitches(std::vector<Switch*>& found, const IScreenArea& area, TriggerType type) const {
    // found is appended to, not cleared, so a list that already had entries gives true even when
    // the area has none.
    forEachSwitch(area, type, [&](Switch& each) { found.push_back(&each); });
    return !found.empty();
}

int32_t SwitchController::debounceTime(const TriggerId& event) const {
    int32_t longest = 0;
    for (const auto& candidate : m_switches) {
        const TriggerId& trigger = candidate->getTrigger();
        // Area plays no part: two matching switches on different areas with 30 and 50 give 50; no
        // match gives 0.
        if (trigger.getType() == event.getType() && trigger.matches(event)) {
            longest = std::max(longest, trigger.getDebounceTime());
        }
    }
    return longest;
}

void SwitchController::enterArea(FiredActions& actions, const IScreenArea& area) {
    for (const auto& each : m_switches) {
        const TriggerId& trigger = each->getTrigger();
        // Timed switches restart at their dwell time; starting at 0 is how this file stops a
        // countdown.
        each->repeatCountdown().start(isTimed(trigger.getType()) ? trigger.getDwellTime() : 0);
        each->holdCountdown().start(0);
        each->afterHoldCountdown().start(0);
        each->setHeld(false);
        each->setHoldCycle(false);
        each->setDown(false);
    }
    std::vector<Switch*> entered;
    findSwitches(entered, area, TriggerType::ENTERLEAVE);
    // The ENTERLEAVE press lists fire only after every switch's timers and flags are reset.
    for (Switch* each : entered) fireActions(actions, each->getActions().press);
}

bool SwitchController::stopDwell(const IScreenArea& area) {
    bool wasRunning = false;
    forEachSwitch(area, TriggerType::DWELL, [&](Switch& each) {
        // The or short-circuits only the query; every dwell's countdown is still stopped.
        wasRunning = wasRunning || each.repeatCountdown().isRunning();
        each.repeatCountdown().start(0);
    });
    return wasRunning;
}

void SwitchController::leaveArea(FiredActions& actions, const IScreenArea& area) {
    std::vector<Switch*> left;
    findSwitches(left, area, TriggerType::ENTERLEAVE);
    for (Switch* each : left) fireActions(actions, each->getActions().release);
}

void SwitchController::trigger(FiredActions& actions, const IScreenArea& area, const TriggerId& event, bool pressed) {
    // A wheel step has no release to end it.
    const bool releases = event.getType() != TriggerType::WHEEL_UP && event.getType() != TriggerType::WHEEL_DN;
    // Filtering by the event's type leaves matches to compare only the key, buttons or pad bits.
    forEachSwitch(area, event.getType(), [&](Switch& each) {
        if (!each.getTrigger().matches(event)) return;
        if (pressed) {
            press(each, actions);
            each.setPressedSinceTick(true);
            // A wheel step is never marked down, so it cannot hold back the area's dwells and
            // steps in tick.
            each.setDown(releases);
        } else {
            each.setDown(false);
            release(each, actions);
        }
    });
}

bool SwitchController::isPressHeld(const IScreenArea& area) const {
    bool held = false;
    // Any trigger type counts, so one held key on the area pauses all of its timed switches.
    forEachSwitch(area, TriggerType::UNDEF, [&](const Switch& each) { held = held || each.isDown(); });
    return held;
}

bool SwitchController::tick(FiredActions& actions, const IScreenArea& area, int ms) {
    // Presses fired by countdowns never set down, so only device presses pause the timed switches.
    const bool resting = !isPressHeld(area);
    bool dwelt = false;
    forEachSwitch(area, TriggerType::UNDEF, [&](Switch& each) {
        const TriggerType type = each.getTrigger().getType();
        // A skipped timed switch keeps its remaining time and loses this tick's milliseconds.
        if (!resting && isTimed(type)) return;
        const bool ranOut = advanceTimers(each, actions, ms);
        // A STEP running out also fires its press but does not set the result.
        dwelt = dwelt || (ranOut && type == TriggerType::DWELL);
    });
    return dwelt;
}

// A press, or a repeat standing in for one: the hold delay, when there is one, takes over from
// the repeat.
void SwitchController::press(Switch& pressed, FiredActions& actions) {
    fireActions(actions, pressed.getActions().press);
    const TriggerId& trigger = pressed.getTrigger();
    // With hold 500 and repeat 200 only the hold runs; with hold 0 the repeat restarts at 200;
    // with both 0 neither runs.
    pressed.holdCountdown().start(trigger.getHoldTime());
    pressed.repeatCountdown().start(pressed.holdCountdown().isRunning() ? 0 : trigger.getRepeatTime());
}

// Letting go ends every timer, so nothing fires after the switch is released; a hold in
// progress gets its held-release once.
void SwitchController::release(Switch& released, FiredActions& actions) {
    // Read before the flag is cleared below, to choose heldRelease over release.
    const bool wasHeld = released.isHeld();
    released.repeatCountdown().start(0);
    released.holdCountdown().start(0);
    released.afterHoldCountdown().start(0);
    released.setHeld(false);
    released.setHoldCycle(false);
    const SwitchActions& lists = released.getActions();
    fireActions(actions, wasHeld ? lists.heldRelease : lists.release);
}

void SwitchController::endPress(Switch& ended, FiredActions& actions) {
    ended.afterHoldCountdown().start(0);
    if (!ended.isHeld()) {
        fireActions(actions, ended.getActions().release);
        return;
    }
    fireActions(actions, ended.getActions().heldRelease);
    const TriggerId& trigger = ended.getTrigger();
    if (ended.isHoldCycle()) {
        // A hold cycle goes hold, after-hold, heldRelease and back to hold, each wait lasting the
        // hold-repeat time.
        ended.holdCountdown().start(trigger.getHoldRepeatTime());
    } else {
        ended.setHeld(false);
        ended.repeatCountdown().start(trigger.getRepeatTime());
    }
}

// Only the first running timer of repeat, hold and after-hold moves; one that runs out fires
// once however far the tick overshoots it.
bool SwitchController::advanceTimers(Switch& ticked, FiredActions& actions, int ms) {
    if (ticked.isPressedSinceTick()) {
        // A slow frame drawn before the press was seen would otherwise turn a tap into a hold.
        ticked.setPressedSinceTick(false);
        return false;
    }
    Countdown& repeat = ticked.repeatCountdown();
    Countdown& hold = ticked.holdCountdown();
    Countdown& afterHold = ticked.afterHoldCountdown();
    if (repeat.isRunning()) {
        // Remaining 100 and a 100 ms tick give 0, which fires rather than counting down to zero.
        if (repeat.getRemaining() - ms > 0) {
            repeat.countDownTo(repeat.getRemaining() - ms);
        } else {
            // press restarts the hold or repeat countdown for the next round; only this branch
            // returns true.
            press(ticked, actions);
            return true;
        }
    } else if (hold.isRunning()) {
        if (hold.getRemaining() - ms < 1) {
            fireActions(actions, ticked.getActions().hold);
            ticked.setHeld(true);
            ticked.setHoldCycle(true);
            // With a hold-repeat time of 0 no countdown runs afterwards, so the switch stays held
            // until release fires heldRelease.
            afterHold.start(ticked.getTrigger().getHoldRepeatTime());
            hold.start(0);
        } else {
            hold.countDownTo(hold.getRemaining() - ms);
        }
    } else if (afterHold.isRunning()) {
        if (afterHold.getRemaining() - ms < 1) {
            endPress(ticked, actions);
        } else {
            afterHold.countDownTo(afterHold.getRemaining() - ms);
        }
    }
    return false;
}

void SwitchController::fireActions(FiredActions& actions, const std::vector<ActionId>& list) {
    // The pointers address elements of the switch's own vectors; they stay valid only while those
    // vectors are neither replaced through setActions nor destroyed.
    for (const ActionId& action : list) actions.push_back(&action);
}

}  // namespace Input
