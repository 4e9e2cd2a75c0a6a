/*
 * Turns the flatbuffer tables of an input configuration into engine values. Key texts become key
 * codes, trigger tables become TriggerIds, and timing, action and colour tables are copied onto a
 * trigger or a switch. triggerFromTable goes through keyCodeOfText, which tries parseNumber last.
 * The switch readers share readActionList. Faults come back in an out string as "<field>: <why>",
 * so a caller can split them at the first colon.
 */
#include "engine/input/InputConfigReaders.h"

#include "data/InputConfig_generated.h"
#include "engine/util/Convert.h"
#include "engine/util/Fatal.h"
#include "engine/util/FlatText.h"
#include "engine/util/Text.h"

namespace Input {
namespace {

// Each ActionDef gives one ActionId of its name and param, in file order; an absent vector gives
// an empty list through toTableList.
std::vector<ActionId> readActionList(const flatbuffers::Vector<flatbuffers::Offset<Config::ActionDef>>* list) {
    std::vector<ActionId> actions;
    for (const Config::ActionDef* action : toTableList(list)) {
        actions.emplace_back(Util::toStdString(action->name()), Util::toStdString(action->param()));
    }
    return actions;
}

}  // namespace

std::optional<KeyCode> parseNumber(const std::string& text) {
    const bool hex = Util::startsWith(text, "0x");
    // "0x1F" reads "1F" in base 16 as 31, and "42" reads in base 10 as 42.
    const std::optional<int> number = Util::wholeNumber(hex ? Util::tail(text, 2) : text, hex ? 16 : 10);
    // A wider number would alias a different key.
    if (!number || *number < 0 || *number > 255) return std::nullopt;
    return static_cast<KeyCode>(*number);
}

std::optional<KeyCode> keyCodeOfText(const std::string& text) {
    // Key 0 stands for no key; an EXTERNAL trigger then needs a mouse or joypad slot.
    if (text.empty()) return KeyCode(0);
    // A single character wins before any number parse: "7" gives 55, its character code, not 7.
    if (text.size() == 1) return static_cast<KeyCode>(text[0]);
    if (const auto named = Devices::keyCodeOfEnumerationName(text)) return *named;
    return parseNumber(text);
}

std::optional<TriggerId> triggerFromTable(const Config::TriggerDef& table, std::string& fault) {
    // The raw enum value in the table can hold any number, so it is bounded before any other field
    // is read.
    if (table.type() > Config::TriggerKind_MAX) {
        fault = "type: " + std::to_string(int(table.type())) + " is no trigger type";
        return std::nullopt;
    }
    const std::string keyText = Util::toStdString(table.key());
    const std::optional<KeyCode> key = keyCodeOfText(keyText);
    if (!key) {
        fault = "key: \"" + keyText + "\" is no key: one character, a name such as KEY_SPACE or a number 0 to 255";
        return std::nullopt;
    }
    const auto mouse = uint32_t(table.mouse());
    const auto joypad = static_cast<uint32_t>(table.joypad());
    if (table.type() == Config::TriggerKind_EXTERNAL) {
        // At least one of the three slots must be non-zero for an EXTERNAL trigger to name a
        // binding.
        if (*key == 0 && mouse == 0 && joypad == 0) {
            fault = "type: an EXTERNAL trigger names its binding by a key, mouse buttons or joypad bits";
            return std::nullopt;
        }
        // With no externals registry the binding check is skipped, and any non-empty slot passes.
        const std::string unbound = TriggerId::externals ? TriggerId::externals->bindingFault(*key, mouse, joypad) : "";
        if (!unbound.empty()) {
            // The slot is the first non-zero field.
            fault = std::string(*key != 0 ? "key" : mouse != 0 ? "mouse" : "joypad") + ": " + unbound;
            return std::nullopt;
        }
    }
    return TriggerId::create(static_cast<int>(table.type()), *key, table.modifiers(), mouse, joypad);
}

void readTriggerTiming(TriggerId& trigger, const Config::TimingDef* timing) {
    // No timing table zeroes all four timers and the debounce, rather than keeping earlier values.
    if (timing == nullptr) {
        trigger.setTimers(0, 0, 0, 0);
        trigger.setDebounceTime(0);
        return;
    }
    trigger.setTimers(timing->dwell(), timing->repeat(), timing->hold(), timing->hold_repeat());
    trigger.setDebounceTime(timing->debounce());
}

void readSwitchActions(Switch& target, const Config::ActionsDef* actions) {
    SwitchActions lists;
    // The lists are replaced even when the table is absent, so a switch reused for several
    // triggers does not keep the previous trigger's actions.
    if (actions != nullptr) {
        lists.press = readActionList(actions->press());
        lists.release = readActionList(actions->release());
        lists.hold = readActionList(actions->hold());
        lists.heldRelease = readActionList(actions->held_release());
    }
    target.setActions(lists);
}

void readSwitchColours(Switch& target, const Config::ColoursDef* colours) {
    if (colours == nullptr) return;
    target.setColours({colours->repeat(), colours->hold(), colours->after_hold()});
}

}  // namespace Input
