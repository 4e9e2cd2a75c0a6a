/*
 * Reads the option tables listed under "OPTIONVALUES" in the globals, finding an option by
 * scanning for its name. Other code steps an option's stored index round both ends or puts the
 * chosen values' labels into a text. Every use looks the table up again, so changes between calls
 * to the preferences are always seen.
 */
#include "game/screens/OptionChoices.h"

#include "data/Globals_generated.h"
#include "engine/data/Globals.h"
#include "engine/util/Convert.h"
#include "engine/util/FlatText.h"
#include "engine/util/Text.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/screens/MenuPages.h"

namespace Zelmo {
namespace {

const std::string kOptionList = "OPTIONVALUES";

// An option without a values vector counts as having none.
int valueCount(const OptionTable& option) { return option.values() ? int(option.values()->size()) : 0; }

const OptionTable* findOption(const std::string& setting) {
    for (const OptionTable* option : Globals::tables<OptionTable>(kOptionList)) {
        if (Util::toStdString(option->name()) == setting) return option;
    }
    // Null when no table has that name.
    return nullptr;
}

}  // namespace

std::string optionSettingOfArea(const std::string& areaName, int page) {
    // On page 0, "PAGE1_VAL_MUSIC" becomes Setting::kOptionPrefix followed by "MUSIC". An area
    // without the page's prefix comes back as it was, which callers use to tell it apart.
    return Util::replaceAll(areaName, pagePrefix(page) + "_VAL_", Setting::kOptionPrefix);
}

bool isSteppableOption(const std::string& setting) {
    const OptionTable* option = findOption(setting);
    return option && valueCount(*option) > 0;
}

bool stepOption(const std::string& setting, bool forward) {
    if (!isSteppableOption(setting)) return false;
    const int count = valueCount(*findOption(setting));
    // For example, with 3 values, index 2 forward gives 3 and wraps to 0. Index 0 backward gives
    // -1 and wraps to 2. A stored 7 forward gives 8, which also becomes 0.
    int index = getPrefInt(setting) + (forward ? 1 : -1);
    if (index < 0) index = count - 1;
    if (index > count - 1) index = 0;
    setPref(setting, Util::intToString(index));
    return true;
}

std::string fillOptionLabels(const std::string& text) {
    std::string filled = text;
    for (const OptionTable* option : Globals::tables<OptionTable>(kOptionList)) {
        const int count = valueCount(*option);
        if (count == 0) continue;
        const std::string setting = Util::toStdString(option->name());
        int index = getPrefInt(setting);
        if (index < 0 || index >= count) {
            // The stored setting is repaired too, not only the label shown.
            setPref(setting, Setting::kFirstOptionValue);
            index = 0;
        }
        // index is now within 0 to count - 1, so Get stays inside the values.
        const std::string label = Util::toStdString(option->values()->Get(flatbuffers::uoffset_t(index))->label());
        // Every "[" + setting + "]" in the text gets the label.
        filled = Util::replaceAll(filled, "[" + setting + "]", label);
    }
    return filled;
}

}  // namespace Zelmo
