/*
 * Serves EXTERNAL triggers from the player's binding settings. bindingSettingOf turns a slot's
 * code into a setting name, and the text stored under that name becomes the trigger.
 * installKeyBindings registers one static instance as the provider, so these lookups run only
 * after it has been called.
 */
#include "game/input/GetExternalTrigger.h"

#include "engine/devices/JoypadStrings.h"
#include "engine/devices/KeyboardStrings.h"
#include "engine/devices/MouseStrings.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"

namespace Zelmo {
namespace {

// An absent or empty binding, or one of an unknown kind, is a fatal stop in fromText.
Input::TriggerId boundTrigger(const std::string& slot) { return Input::TriggerId::fromText(getPref(slot)); }

}  // namespace

std::string bindingSettingOf(KeyCode key, uint32_t mouseButtons, uint32_t joypadBits) {
    // The key code wins over mouse buttons, and mouse buttons win over joypad bits, so only the
    // first non-zero argument names the setting.
    if (key != 0) return Setting::kKeyBindingPrefix + Devices::KeyboardStrings::instance().getKeyNames().nameOf(key);
    if (mouseButtons != 0) {
        return Setting::kMouseBindingPrefix + Devices::MouseStrings::instance().getNames().nameOf(mouseButtons);
    }
    if (joypadBits != 0) {
        return Setting::kJoypadBindingPrefix + Devices::JoypadStrings::instance().getNames().nameOf(joypadBits);
    }
    return {};
}

Input::TriggerId GetExternalTrigger::getKeyTrigger(KeyCode key) { return boundTrigger(bindingSettingOf(key, 0, 0)); }

Input::TriggerId GetExternalTrigger::getMouseTrigger(uint32_t buttons) {
    return boundTrigger(bindingSettingOf(0, buttons, 0));
}

Input::TriggerId GetExternalTrigger::getJoypadTrigger(uint32_t bits) {
    return boundTrigger(bindingSettingOf(0, 0, bits));
}

std::string GetExternalTrigger::bindingFault(KeyCode key, uint32_t mouseButtons, uint32_t joypadBits) {
    const std::string slot = bindingSettingOf(key, mouseButtons, joypadBits);
    // Unlike the three lookups, this reads the text with fromBindingText and turns a bad binding
    // into a message instead of a stop.
    if (Input::TriggerId::fromBindingText(getPref(slot))) return "";
    return "the EXTERNAL slot names the binding " + slot + ", which holds no key, button or pad input";
}

void installKeyBindings() {
    // A function-local static lives for the whole process, so the pointer stored in externals
    // stays valid, and repeated calls store the same address.
    static GetExternalTrigger s_bindings;
    Input::TriggerId::externals = &s_bindings;
}

}  // namespace Zelmo
