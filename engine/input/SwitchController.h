#pragma once
#include <memory>
#include <vector>

#include "engine/input/ActionId.h"
#include "engine/input/IScreenArea.h"
#include "engine/input/Switch.h"
#include "engine/input/TriggerId.h"
#include "engine/util/NonCopyable.h"

namespace Input {

// The actions fired, in order, as the switches hold them: a switch is not removed while what it
// fired is handled.
using FiredActions = std::vector<const ActionId*>;

// Owns the switches of one input controller and runs their timing. Every operation appends
// the actions it fires to the caller's list; areas are told apart by name only.
class SwitchController : Util::NonCopyable {
public:
    SwitchController() = default;
    virtual ~SwitchController() = default;

    // Stores a copy; returns the number of switches afterwards.
    virtual int add(const Switch& newSwitch);
    // Positions count from 1. False when there is no such switch.
    virtual bool remove(size_t position);
    // Null when there is no such switch.
    virtual Switch* get(size_t position) const;

    // Advances the timers of the area's switches by the elapsed milliseconds. While a press that
    // one of them took is held, the area's dwells and steps wait: a player pressing is not
    // resting, and a light moved on by a step mid-press would get that press's release. Whether a
    // pointer's dwell ran out (its switch fired as if pressed).
    virtual bool tick(FiredActions& actions, const IScreenArea& area, int ms);
    virtual void leaveArea(FiredActions& actions, const IScreenArea& area);
    // Restarts the timers of every switch, whatever its area, so that dwells and steps start
    // afresh, and forgets the presses they took.
    virtual void enterArea(FiredActions& actions, const IScreenArea& area);
    // Stops the countdowns of the area's pointer dwells until the area is entered again; whether
    // one was running. Steps go on.
    bool stopDwell(const IScreenArea& area);
    // A device event, already turned into a trigger of its kind.
    virtual void trigger(FiredActions& actions, const IScreenArea& area, const TriggerId& event, bool pressed);
    // The longest debounce time among the switches, of any area, whose trigger the device
    // event fires: a key, button or pad bit is debounced alike on every area of the screen.
    int32_t debounceTime(const TriggerId& event) const;
    // Whether the pointer dwells on any area: the screen is one that a pointer resting still works.
    bool hasPointerDwells() const { return m_pointerDwells > 0; }
    // The area's switches, of the type unless it is UNDEF (any type); whether any was found.
    virtual bool findSwitches(std::vector<Switch*>& found, const IScreenArea& area, TriggerType type) const;
    virtual void clear();

private:
    // Acts on the area's switches, of the type unless it is UNDEF, without gathering them first:
    // a key press or a tick takes no memory.
    template <typename Act>
    void forEachSwitch(const IScreenArea& area, TriggerType type, Act act) const;
    static void fireActions(FiredActions& actions, const std::vector<ActionId>& list);
    static void press(Switch& pressed, FiredActions& actions);
    static void release(Switch& released, FiredActions& actions);
    static void endPress(Switch& ended, FiredActions& actions);
    // Whether the repeat countdown ran out.
    static bool advanceTimers(Switch& ticked, FiredActions& actions, int ms);
    bool isPressHeld(const IScreenArea& area) const;

    std::vector<std::unique_ptr<Switch>> m_switches;
    // Asked at every pointer report: kept as the switches come and go, not looked up each time.
    size_t m_pointerDwells = 0;
};

}  // namespace Input
