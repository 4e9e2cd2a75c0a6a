#include "game/screens/BoundInputs.h"

#include <optional>
#include <vector>

#include "engine/input/TriggerId.h"
#include "engine/input/TriggerType.h"
#include "engine/util/Text.h"
#include "game/config/Settings.h"
#include "game/input/GetExternalTrigger.h"
#include "game/screens/InputNames.h"

namespace Zelmo {
namespace {

using Input::TriggerId;
using Input::TriggerType;

std::optional<std::string> boundInputName(const std::string& token) {
    // Only a key, button or pad bit can have a binding slot; reading any other text as a trigger
    // could be a fatal stop, and a help text's own bracketed words are no reason for one.
    const std::optional<TriggerId> written = TriggerId::fromBindingText(token);
    if (!written) return std::nullopt;
    const KeyCode key = written->getKey();
    const uint32_t mouse = written->getMouseButton();
    const uint32_t joypad = written->getJpadBits();
    // Keys without a slot (escape, the arrows) cannot be rebound: they stand for themselves.
    if (getPref(bindingSettingOf(key, mouse, joypad)).empty()) return playerInputName(*written);
    return playerInputName(TriggerId::create(int(TriggerType::EXTERNAL), key, written->getModifiers(), mouse, joypad));
}

}  // namespace

std::string fillBoundInputs(const std::string& text) {
    std::vector<std::string> tokens;
    Util::extractBetween(text, '[', ']', tokens);
    std::string filled = text;
    for (const std::string& token : tokens) {
        if (const std::optional<std::string> name = boundInputName(token)) {
            filled = Util::replaceAll(filled, "[" + token + "]", *name);
        }
    }
    return filled;
}

}  // namespace Zelmo
