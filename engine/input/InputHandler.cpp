/*
 * Turns key, mouse and joypad reports into triggers for the current area's switches, passing them
 * through release latches and a debounce kept per input. onMouse first finds the area through
 * PointerFixation, then followPointer decides whether the report counts as a move. A move onto
 * another area calls setArea, which leaves the old area and enters the new one in the
 * SwitchController. tick takes held presses that are past their debounce and advances the switch
 * timers in whole milliseconds. passTime advances the separate debounce clock.
 */
#include "engine/input/InputHandler.h"

#include <cmath>

#include "engine/input/ActionNames.h"
#include "engine/input/TriggerId.h"

namespace Input {
namespace {

// The order in which a joypad report's bits are examined; the release latches follow it.
constexpr std::array<uint32_t, 14> kJoypadBitOrder = {4, 8, 1, 2, 64, 128, 16, 32, 256, 512, 1024, 2048, 4096, 8192};

// An index beyond the report counts as up, so a four-button report never sets d-pad bits.
bool buttonDown(const std::vector<int>& buttons, size_t index) { return index < buttons.size() && buttons[index] != 0; }

// The key, button or pad bit of a device event, whatever its modifiers or the other pad bits.
uint64_t inputOf(const TriggerId& event) {
    const uint32_t which = event.getKey() | event.getMouseButton() | event.getJpadBits();
    // The type goes in the upper half, so key code 1 and mouse bit 1 get different debounce
    // entries.
    return uint64_t(event.getType()) << 32 | which;
}

}  // namespace

InputHandler::InputHandler(ScreenAreaController& areas, SwitchController& switches)
    : m_areas(areas), m_switches(switches) {}

void InputHandler::setArea(IScreenArea* area) {
    if (m_currentArea != nullptr) m_switches.leaveArea(m_actions, *m_currentArea);
    if (area != nullptr) m_switches.enterArea(m_actions, *area);
    m_currentArea = area;
    m_pointerChose = false;
    m_pointerAway = false;
    // When a pointer-chosen dwell has just fired, the area entered stops its dwell, and
    // m_dwellHeld makes onMouse re-enter it on the pointer's next real move.
    m_dwellHeld = m_holdDwells && area != nullptr && m_switches.stopDwell(*area);
}

void InputHandler::restPointer(const std::optional<PointerAt>& at) {
    m_restingAt = at;
    m_resting = true;
    // tick sets m_holdDwells only after calling this, because this clears it.
    m_holdDwells = false;
}

void InputHandler::holdDwellUntilPointerReturns() {
    if (m_currentArea == nullptr) return;
    m_switches.stopDwell(*m_currentArea);
    // As for a dwell the pointer started: leaving every area and coming back enters it afresh.
    m_pointerChose = true;
    m_pointerAway = false;
}

float InputHandler::distanceTo(const PointerAt& from, const PointerAt& to) const {
    // The x difference is scaled so the result is in percent of height: in a 2:1 window, 10%
    // across counts as 20.
    return std::hypot((to.first - from.first) * m_widthPerHeight, to.second - from.second);
}

void InputHandler::setWindowShape(float widthPerHeight) {
    m_widthPerHeight = widthPerHeight;
    m_fixation.setWindowShape(widthPerHeight);
}

bool InputHandler::followPointer(const PointerAt& at) {
    m_pointerAt = at;
    if (!m_resting) return true;
    // With no known resting place, the first report becomes it and is not a move.
    if (!m_restingAt) {
        m_restingAt = at;
        return false;
    }
    // With tolerance 0, only a report at exactly the same place keeps the pointer resting.
    if (distanceTo(*m_restingAt, at) <= dwellTolerance()) return false;
    m_resting = false;
    m_holdDwells = false;
    return true;
}

IScreenArea* InputHandler::areaPointedAt(const PointerAt& at) {
    // Refreshed on each report, since whether the screen has pointer dwells decides the tolerance.
    m_fixation.setTolerance(dwellTolerance());
    const PointerFixation::Place place = m_fixation.report(at, m_clockMs);
    return m_areas.areaAround(true, place.at.first, place.at.second, place.marginX, place.marginY);
}

bool InputHandler::selectArea(const std::string& name) {
    // For kCurrentAreaParam, setArea leaves and then re-enters the same area.
    setArea(name == kCurrentAreaParam ? m_currentArea : m_areas.find(name));
    return m_currentArea != nullptr;
}

bool InputHandler::reset(const std::string& name) {
    // Nulled first so setArea enters the new area without leaving the old one; the actions that
    // entering fires are dropped below.
    m_currentArea = nullptr;
    const bool found = selectArea(name);
    m_actions.clear();
    // A set latch swallows the next release of every mouse button and pad bit (see passLatch).
    m_mouseLatches.fill(true);
    for (auto& pad : m_pads) pad.second.releaseLatches.fill(true);
    return found;
}

void InputHandler::tick(float ms) {
    if (m_currentArea == nullptr) return;
    takeHeldPresses();
    m_carriedMs += ms;
    // With 16.7 ms frames: 16 whole ms and 0.7 carried, then 17.4 gives 17 and 0.4 carried.
    const int whole = static_cast<int>(m_carriedMs);
    m_carriedMs -= static_cast<float>(whole);
    // The pointer's dwell rests it where it took its choice. A scan's steps are no pointer's: holding
    // the next one until the pointer moves would stop the scan.
    if (m_switches.tick(m_actions, *m_currentArea, whole) && m_pointerChose) {
        restPointer(m_pointerAt);
        m_holdDwells = true;
    }
}

void InputHandler::passTime(float ms) { m_clockMs += double(ms); }

bool InputHandler::passDebounce(const TriggerId& event, bool pressed) {
    Bounce& input = m_bounces[inputOf(event)];
    if (!pressed) {
        // A release passes only if its press passed; it then records the release time and drops
        // any held press.
        const bool passes = !input.pressIgnored;
        input = {true, m_clockMs, false, std::nullopt};
        return passes;
    }
    // With a 50 ms debounce and a release at 1000, a press at 1030 is ignored and held;
    // takeHeldPresses fires it once the clock reaches 1050, unless a release clears it first.
    input.pressIgnored = input.released && m_clockMs - input.releasedAt < double(m_switches.debounceTime(event));
    if (input.pressIgnored) input.heldPress = event;
    return !input.pressIgnored;
}

void InputHandler::takeHeldPresses() {
    for (auto& [input, bounce] : m_bounces) {
        if (!bounce.heldPress) continue;
        const TriggerId event = *bounce.heldPress;
        if (m_clockMs - bounce.releasedAt < double(m_switches.debounceTime(event))) continue;
        bounce.pressIgnored = false;
        bounce.heldPress.reset();
        // tick checks for a current area before calling here, so the dereference is guarded.
        m_switches.trigger(m_actions, *m_currentArea, event, true);
    }
}

void InputHandler::noteRelease(const TriggerId& event) {
    m_bounces[inputOf(event)] = {true, m_clockMs, false, std::nullopt};
}

void InputHandler::onKey(KeyCode key, uint32_t modifiers, bool pressed) {
    const TriggerId event = TriggerId::makeKey(key, modifiers);
    // The debounce still notes the event when no area is current.
    if (!passDebounce(event, pressed) || m_currentArea == nullptr) return;
    m_switches.trigger(m_actions, *m_currentArea, event, pressed);
}

bool InputHandler::passLatch(bool& latch, bool pressed) {
    // A press always passes; a release passes only with a clear latch; clearing either way
    // swallows one release at most.
    const bool passes = pressed || !latch;
    latch = false;
    return passes;
}

void InputHandler::onMouse(float x, float y, int wheel, uint32_t buttons, bool pressed) {
    // Called before followPointer, so the fixation sees every report, even while the pointer
    // rests.
    IScreenArea* under = areaPointedAt({x, y});
    // A resting pointer's report matters only if it carries a wheel step or a button.
    if (!followPointer({x, y}) && wheel == 0 && buttons == 0) return;
    // Outside every visible area the current area stays, so that a user who scans with a
    // mouse button is never left without one; but a pointer resting on nothing takes nothing.
    if (under == nullptr) {
        // The dwell is stopped once when the pointer leaves a pointer-chosen area.
        if (m_pointerChose && !m_pointerAway) {
            m_switches.stopDwell(*m_currentArea);
            m_pointerAway = true;
        }
    } else if (under != m_currentArea || m_pointerAway || m_dwellHeld) {
        setArea(under);
        m_pointerChose = true;
        // A wheel step or button in the same report is not passed on.
        return;
    }
    if (m_currentArea == nullptr) return;
    if (wheel != 0) {
        const TriggerType step = wheel > 0 ? TriggerType::WHEEL_UP : TriggerType::WHEEL_DN;
        m_switches.trigger(m_actions, *m_currentArea, TriggerId(step), true);
        return;
    }
    size_t latch = 0;
    // Exactly one of the three buttons must be reported; combinations and other bits are dropped.
    switch (buttons) {
        case Devices::MOUSE_LEFT:
            latch = 0;
            break;
        case Devices::MOUSE_MIDDLE:
            latch = 1;
            break;
        case Devices::MOUSE_RIGHT:
            latch = 2;
            break;
        default:
            return;
    }
    const TriggerId event = TriggerId::makeMouse(buttons);
    // The latch goes first, so a swallowed release never reaches the debounce record.
    if (passLatch(m_mouseLatches[latch], pressed) && passDebounce(event, pressed)) {
        m_switches.trigger(m_actions, *m_currentArea, event, pressed);
    }
}

uint32_t InputHandler::joypadBits(int x, int y, const std::vector<int>& buttons) {
    uint32_t bits = 0;
    // Positive y counts as up and negative x as left; 0 sets neither bit.
    if (y > 0) bits |= Devices::JPAD_UP;
    if (y < 0) bits |= Devices::JPAD_DN;
    if (x < 0) bits |= Devices::JPAD_LF;
    if (x > 0) bits |= Devices::JPAD_RT;
    if (buttonDown(buttons, 10)) bits |= Devices::JPAD_DPAD_UP;
    if (buttonDown(buttons, 12)) bits |= Devices::JPAD_DPAD_DN;
    if (buttonDown(buttons, 13)) bits |= Devices::JPAD_DPAD_LF;
    if (buttonDown(buttons, 11)) bits |= Devices::JPAD_DPAD_RT;
    if (buttonDown(buttons, 0)) bits |= Devices::JPAD_B1;
    if (buttonDown(buttons, 1)) bits |= Devices::JPAD_B2;
    if (buttonDown(buttons, 2)) bits |= Devices::JPAD_B3;
    if (buttonDown(buttons, 3)) bits |= Devices::JPAD_B4;
    if (buttonDown(buttons, 6)) bits |= 4096;
    if (buttonDown(buttons, 7)) bits |= 8192;
    return bits;
}

void InputHandler::forgetHeldPads() {
    m_pads.clear();
    // Clearing the map also drops every pad's latches and held bits.
    m_padsForgotten = true;
}

void InputHandler::onJoypad(int pad, int x, int y, const std::vector<int>& buttons, bool releasesOnly) {
    if (m_currentArea == nullptr) return;
    // firstHeard is true only when this pad had no state yet.
    const auto [found, firstHeard] = m_pads.try_emplace(pad);
    PadState& state = found->second;
    const uint32_t reported = joypadBits(x, y, buttons);
    if (firstHeard && m_padsForgotten) {
        // The first report after a forget is taken as held from before, with no triggers.
        state.bits = state.heldFromBefore = reported;
        return;
    }
    // Bits not already held are masked out, so new presses wait for a later full report.
    const uint32_t now = releasesOnly ? (reported & state.bits) : reported;
    for (size_t i = 0; i < kJoypadBitOrder.size(); ++i) {
        const uint32_t bit = kJoypadBitOrder[i];
        const bool set = (now & bit) != 0;
        // A latched release is skipped, yet state.bits below still records it, so it is swallowed.
        if (!passLatch(state.releaseLatches[i], set)) continue;
        if (set == ((state.bits & bit) != 0)) continue;
        const TriggerId event = TriggerId::makeJoypad(bit, now, now);
        if ((state.heldFromBefore & bit) != 0) {
            // A bit pressed before the forget fires nothing on release but starts its debounce.
            noteRelease(event);
        } else if (passDebounce(event, set)) {
            m_switches.trigger(m_actions, *m_currentArea, event, set);
        }
    }
    state.bits = now;
    // Released bits leave heldFromBefore, so their next press is handled normally.
    state.heldFromBefore &= now;
}

}  // namespace Input
