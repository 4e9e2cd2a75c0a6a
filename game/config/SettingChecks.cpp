#include "game/config/SettingChecks.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/input/TriggerId.h"
#include "engine/util/Convert.h"
#include "engine/util/Text.h"
#include "game/config/ConfigReaders.h"
#include "game/config/InputMethods.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"

namespace Zelmo {
namespace {

const std::string kNotAWindowSize = "not a window size: " + std::to_string(kLeastWindowWidth) + " x " +
                                    std::to_string(kLeastWindowHeight) + " to " + std::to_string(kMostWindowSide) +
                                    " x " + std::to_string(kMostWindowSide) + ", or 0 x 0 for the desktop's";

bool isWholeNumberIn(const std::string& value, int lowest, int highest) {
    const std::optional<int> number = Util::wholeNumber(value);
    return number && *number >= lowest && *number <= highest;
}

bool isBindingName(const std::string& name) {
    return Util::startsWith(name, Setting::kKeyBindingPrefix) || Util::startsWith(name, Setting::kMouseBindingPrefix) ||
           Util::startsWith(name, Setting::kJoypadBindingPrefix);
}

template <typename Names>
bool isOneOf(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The settings the game reads and writes; a name the file holds beyond these (misspelt, or from
// another game) would only be carried from save to save.
bool isKnownSetting(const std::string& name) {
    if (name == Setting::kInputMethod || name == Setting::kScreenWidth || name == Setting::kScreenHeight ||
        name == Setting::kScreenFull || isOneOf(Setting::kVolumes, name) || isOneOf(bindingNames(), name)) {
        return true;
    }
    return Util::startsWith(name, Setting::kOptionPrefix) &&
           isOneOf(gameOptionNames(), name.substr(Setting::kOptionPrefix.size()));
}

}  // namespace

std::string settingFault(const std::string& name, const std::string& value) {
    if (!isKnownSetting(name)) return "not a setting of the game";
    // A side of 0 is half of 0 x 0, the desktop's size; the pair is checked once both are read.
    // Below the least size the menus' words run into each other; a window of 1 x 1 showed nothing.
    if (name == Setting::kScreenWidth || name == Setting::kScreenHeight) {
        const int least = name == Setting::kScreenWidth ? kLeastWindowWidth : kLeastWindowHeight;
        const std::optional<int> side = Util::wholeNumber(value);
        return side && (*side == 0 || (*side >= least && *side <= kMostWindowSide)) ? "" : kNotAWindowSize;
    }
    if (name == Setting::kScreenFull) return isWholeNumberIn(value, 0, 1) ? "" : "not 0 or 1";
    if (isOneOf(Setting::kVolumes, name)) {
        return isWholeNumberIn(value, 0, 100) ? "" : "not a volume from 0 to 100";
    }
    // An index past the option's values is put back to its first where the option is read.
    if (Util::startsWith(name, Setting::kOptionPrefix)) {
        return isWholeNumberIn(value, 0, INT_MAX) ? "" : "not an option index";
    }
    if (name == Setting::kInputMethod) {
        return isInputMethod(value) || value == kNoInputMethod ? "" : "not an input method";
    }
    if (isBindingName(name) && !Input::TriggerId::fromBindingText(value)) {
        return "not a binding such as KEY:w, MOUSE:LMB or JPAD: B1";
    }
    return "";
}

}  // namespace Zelmo
