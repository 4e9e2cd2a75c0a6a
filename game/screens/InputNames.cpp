#include "game/screens/InputNames.h"

#include <cctype>
#include <utility>

#include "engine/devices/JoypadStrings.h"
#include "engine/devices/KeyCodes.h"
#include "engine/devices/KeyboardStrings.h"
#include "engine/devices/MouseStrings.h"
#include "engine/input/TriggerType.h"

namespace Zelmo {
namespace {

using namespace Devices;
using Input::TriggerType;

std::string inCapitals(std::string name) {
    for (char& c : name) c = c == '_' ? ' ' : char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// A single button by the words a player uses; chords (which the controls never capture) by the
// names their files give them.
std::string mouseName(uint32_t buttons) {
    static const std::pair<uint32_t, const char*> s_names[] = {
        {MOUSE_LEFT, "LEFT BUTTON"}, {MOUSE_RIGHT, "RIGHT BUTTON"}, {MOUSE_MIDDLE, "MIDDLE BUTTON"}};
    for (const auto& [bit, name] : s_names) {
        if (buttons == bit) return name;
    }
    return inCapitals(Devices::MouseStrings::instance().getNames().nameOf(buttons));
}

std::string joypadName(uint32_t bits) {
    static const std::pair<uint32_t, const char*> s_names[] = {
        {JPAD_UP, "STICK UP"},       {JPAD_DN, "STICK DOWN"},      {JPAD_LF, "STICK LEFT"},
        {JPAD_RT, "STICK RIGHT"},    {JPAD_DPAD_UP, "DPAD UP"},    {JPAD_DPAD_DN, "DPAD DOWN"},
        {JPAD_DPAD_LF, "DPAD LEFT"}, {JPAD_DPAD_RT, "DPAD RIGHT"}, {JPAD_B1, "PAD 1"},
        {JPAD_B2, "PAD 2"},          {JPAD_B3, "PAD 3"},           {JPAD_B4, "PAD 4"}};
    for (const auto& [bit, name] : s_names) {
        if (bits == bit) return name;
    }
    return inCapitals(Devices::JoypadStrings::instance().getNames().nameOf(bits));
}

}  // namespace

std::optional<std::string> playerInputName(const Input::TriggerId& trigger) {
    switch (trigger.getType()) {
        case TriggerType::KEY:
            // Modifiers are not shown: a binding holds a key, and the game reads it without them.
            return inCapitals(Devices::KeyboardStrings::instance().getKeyNames().nameOf(trigger.getKey()));
        case TriggerType::MOUSE:
            return mouseName(trigger.getMouseButton());
        case TriggerType::JPAD:
            return joypadName(trigger.getJpadBits());
        default:
            return std::nullopt;
    }
}

}  // namespace Zelmo
