/*
 * Maps a configuration name to its trigger type by exact, case-sensitive comparison with a fixed
 * table; an unknown name gives no value.
 */
#include "engine/input/TriggerType.h"

#include <utility>

namespace Input {

std::optional<TriggerType> triggerTypeOfName(const std::string& name) {
    static const std::pair<const char*, TriggerType> kNames[] = {
        {"UNDEF", TriggerType::UNDEF},           {"KEY", TriggerType::KEY},
        {"MOUSE", TriggerType::MOUSE},           {"WHEEL_UP", TriggerType::WHEEL_UP},
        {"WHEEL_DN", TriggerType::WHEEL_DN},     {"DWELL", TriggerType::DWELL},
        {"ENTERLEAVE", TriggerType::ENTERLEAVE}, {"JPAD", TriggerType::JPAD},
        {"EXTERNAL", TriggerType::EXTERNAL},     {"STEP", TriggerType::STEP}};
    for (const auto& [text, type] : kNames) {
        // The scan stops at the first equal name; a lower-case "key" finds nothing.
        if (name == text) return type;
    }
    return std::nullopt;
}

}  // namespace Input
