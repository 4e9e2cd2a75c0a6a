/*
 * Keeps the table of rebindable controls, and translates between binding settings and the names
 * the player sees. fillControlLabels walks the table and reads each slot's setting through
 * bindingText. The controls screen stores the texts that keyBindingText, mouseBindingText and
 * joypadBindingText build for a captured input.
 */
#include "game/screens/ControlBindings.h"

#include "engine/devices/JoypadStrings.h"
#include "engine/devices/KeyboardStrings.h"
#include "engine/devices/MouseStrings.h"
#include "engine/input/TriggerId.h"
#include "engine/util/Text.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/screens/InputNames.h"

namespace Zelmo {

const std::array<ControlSlots, 7>& controlSlots() {
    using namespace Setting;
    // Built once, on the first call; each setting name is a binding prefix followed by an input
    // name, and the four directions get an empty mouse setting.
    static const std::array<ControlSlots, 7> s_slots = {{
        {"UP", "UP", kKeyBindingPrefix + "W", "", kJoypadBindingPrefix + "DPAD_UP"},
        {"DN", "DOWN", kKeyBindingPrefix + "S", "", kJoypadBindingPrefix + "DPAD_DN"},
        {"LF", "LEFT", kKeyBindingPrefix + "A", "", kJoypadBindingPrefix + "DPAD_LF"},
        {"RT", "RIGHT", kKeyBindingPrefix + "D", "", kJoypadBindingPrefix + "DPAD_RT"},
        {"ACT0", "PUNCH", kKeyBindingPrefix + "P", kMouseBindingPrefix + "LMB", kJoypadBindingPrefix + "B1"},
        {"ACT1", "SHIELD", kKeyBindingPrefix + "L", kMouseBindingPrefix + "RMB", kJoypadBindingPrefix + "B2"},
        {"ACT2", "POWER", kKeyBindingPrefix + "SPACE", kMouseBindingPrefix + "MMB", kJoypadBindingPrefix + "B3"},
    }};
    return s_slots;
}

const ControlSlots* findControl(const std::string& control) {
    for (const ControlSlots& slots : controlSlots()) {
        if (control == slots.control) return &slots;
    }
    return nullptr;
}

std::string bindingText(const std::string& setting) {
    // The stored text is trimmed before it is read. An unset setting, text that is no trigger, or
    // an input that playerInputName cannot name all give an empty label.
    const std::optional<Input::TriggerId> bound = Input::TriggerId::fromBindingText(Util::trim(getPref(setting)));
    if (!bound) return "";
    return playerInputName(*bound).value_or("");
}

std::string fillControlLabels(const std::string& text) {
    std::string filled = text;
    for (const ControlSlots& slots : controlSlots()) {
        const std::string control = slots.control;
        // Every setting is read for every control even when the text has no placeholders, and such
        // a text comes back unchanged.
        filled = Util::replaceAll(filled, "[KEY_" + control + "]", bindingText(slots.keySetting));
        filled = Util::replaceAll(filled, "[MOUSE_" + control + "]",
                                  slots.mouseSetting.empty() ? std::string() : bindingText(slots.mouseSetting));
        filled = Util::replaceAll(filled, "[JPAD_" + control + "]", bindingText(slots.joypadSetting));
    }
    return filled;
}

std::optional<std::string> keyBindingText(KeyCode key) {
    std::string name = Devices::KeyboardStrings::instance().getKeyNames().nameOf(key);
    // Blanks become '_' so that the text stays one word: a key named "X Y" is written "KEY:X_Y".
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    const std::string text = "KEY:" + name;
    const Input::TriggerId readBack = Input::TriggerId::fromText(text);
    // The text is parsed back and must give a KEY trigger with the same code; otherwise nothing is
    // returned and nothing is stored.
    if (readBack.getType() != Input::TriggerType::KEY || readBack.getKey() != key) return std::nullopt;
    return text;
}

std::string mouseBindingText(uint32_t button) {
    // Unlike keyBindingText, this text is not read back before it is returned.
    return "MOUSE:" + Devices::MouseStrings::instance().getNames().nameOf(button);
}

std::string joypadBindingText(uint32_t bit) {
    return "JPAD: " + Devices::JoypadStrings::instance().getNames().nameOf(bit);
}

}  // namespace Zelmo
