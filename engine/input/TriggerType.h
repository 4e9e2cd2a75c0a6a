#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Input {

// What kind of device input a trigger names. The values are those of the input
// configuration files.
enum class TriggerType : int32_t {
    UNDEF = 0,
    KEY = 1,
    MOUSE = 2,
    WHEEL_UP = 3,
    WHEEL_DN = 4,
    // The pointer resting on the area.
    DWELL = 5,
    ENTERLEAVE = 6,
    JPAD = 7,
    EXTERNAL = 8,
    // The area's own timed step, which no device makes: a scan moving on, a held key taking its
    // choice. It never waits for the pointer.
    STEP = 9,
};

// Whether a switch of the kind fires by its own countdown, started as its area becomes current,
// rather than by a device event.
constexpr bool isTimed(TriggerType type) { return type == TriggerType::DWELL || type == TriggerType::STEP; }

// Looks the type up by its exact name ("KEY", "WHEEL_DN" ...).
std::optional<TriggerType> triggerTypeOfName(const std::string& name);

}  // namespace Input
