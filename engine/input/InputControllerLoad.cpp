// Building an input controller from a parsed configuration file.
#include <algorithm>
#include <cmath>
#include <map>

#include "data/InputConfig_generated.h"
#include "engine/input/ActionNames.h"
#include "engine/input/AreaStyle.h"
#include "engine/input/DwellTolerance.h"
#include "engine/input/InputConfigReaders.h"
#include "engine/input/InputController.h"
#include "engine/input/ScreenArea.h"
#include "engine/util/FlatText.h"
#include "engine/util/Text.h"

namespace Input {
namespace {

// resolveRef checks this prefix case by case, and refKey takes the alias key after its first ':'.
const std::string kRefPrefix = "REF:";
// A cool-down or timing this long already stops a screen from answering for a minute.
constexpr float kMostCoolDownMs = 60000.0f;
// timingFault applies this cap to each of dwell, repeat, hold, hold_repeat and debounce.
constexpr int kMostTimingMs = 60000;
// Percentages written with decimals may add up to a hair above 100.
constexpr float kWindowSlack = 0.01f;

// What is wrong with an area's rectangle, in percent of the window, or "" when it lies within it.
std::string rectFault(const Config::RectDef& rect, bool centred) {
    // Checking finiteness first keeps NaN and infinities out of the sums below.
    const std::pair<const char*, float> sides[] = {
        {"x", rect.x()}, {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}};
    for (const auto& [field, value] : sides) {
        if (!std::isfinite(value)) return std::string("field rect.") + field + ": must be a finite number";
    }
    // The negated comparison also rejects NaN, since any comparison with NaN is false.
    if (!(rect.width() > 0.0f)) return "field rect.width: must be above 0";
    if (!(rect.height() > 0.0f)) return "field rect.height: must be above 0";
    // A centred rect gives its midpoint: x 50 with width 20 makes left 40 and right 60.
    const float left = centred ? rect.x() - rect.width() / 2 : rect.x();
    const float top = centred ? rect.y() - rect.height() / 2 : rect.y();
    // With the slack, left 0 and width 100.005 pass, but width 100.02 fails.
    if (left < -kWindowSlack || top < -kWindowSlack || left + rect.width() > 100.0f + kWindowSlack ||
        top + rect.height() > 100.0f + kWindowSlack) {
        return "field rect: must lie within the window, 0 to 100 percent";
    }
    return "";
}

// What is wrong with a timing table, as "<field>: <why>", or "" when each time is 0 (none) to
// kMostTimingMs.
std::string timingFault(const Config::TimingDef* timing) {
    if (timing == nullptr) return "";
    const std::pair<const char*, int> times[] = {{"dwell", timing->dwell()},
                                                 {"repeat", timing->repeat()},
                                                 {"hold", timing->hold()},
                                                 {"hold_repeat", timing->hold_repeat()},
                                                 {"debounce", timing->debounce()}};
    for (const auto& [field, value] : times) {
        // For example, hold_repeat -1 gives "hold_repeat: must be 0 to 60000".
        if (value < 0 || value > kMostTimingMs) {
            return std::string(field) + ": must be 0 to " + std::to_string(kMostTimingMs);
        }
    }
    return "";
}

// The alias key of a "REF:" text: what follows the first ':', trimmed.
std::string refKey(const flatbuffers::String* text) {
    // For example, "REF: title " gives "title".
    return Util::trim(Util::textAfter(Util::toStdString(text), ':'));
}

}  // namespace

// The order is: cool-down, dwell tolerance, area names, areas, switches. Each stage after the
// first runs only while no fault has been recorded, so loadError keeps the first fault found.
bool InputController::load(const Config::InputConfig& root, const std::vector<std::string>* fonts) {
    m_loadError.clear();
    m_coolDown = root.cool_down();
    m_coolDownRemaining = 0;
    // A cool-down that is not a number never runs out: the screen would drop every press.
    if (!(m_coolDown >= 0.0f && m_coolDown <= kMostCoolDownMs)) {
        m_loadError = "field cool_down: must be 0 to " + std::to_string(int(kMostCoolDownMs));
    }
    const flatbuffers::Optional<float> ownTolerance = root.dwell_tolerance();
    // The file's tolerance is checked only when the cool-down passed, so the first fault is the
    // one reported.
    if (ownTolerance && m_loadError.empty()) {
        const std::string fault = dwellToleranceFault(*ownTolerance);
        if (!fault.empty()) m_loadError = "field dwell_tolerance: " + fault;
    }
    // The tolerance comes from the file if given, else from the references, else 0.
    m_handler->setDwellTolerance(ownTolerance ? *ownTolerance : m_refs != nullptr ? m_refs->dwellTolerance() : 0);
    // All names are gathered before any area is built, so groups, switch areas and GOTO_AREA
    // targets may name areas later in the file.
    const std::vector<const Config::AreaDef*> areas = toTableList(root.areas());
    std::vector<std::string> areaNames;
    for (const Config::AreaDef* area : areas) areaNames.push_back(Util::toStdString(area->name()));
    for (size_t index = 0; index < areas.size() && m_loadError.empty(); ++index) {
        loadArea(*areas[index], index, areaNames, fonts);
    }
    size_t index = 0;
    for (const Config::SwitchDef* table : toTableList(root.switches())) {
        // Switches are not read after any area fault, since they name areas.
        if (!m_loadError.empty()) break;
        loadSwitch(*table, areaNames, index++);
    }
    // The references live only as long as the load.
    m_refs = nullptr;
    // Areas and switches added before a fault stay in the controllers.
    return m_loadError.empty();
}

// An area drawn from a rectangle that is not a number, or off the window, would bring down the
// overlay's tessellator or be a choice that no pointer can reach.
void InputController::loadArea(const Config::AreaDef& table, size_t index,
                               const std::vector<std::string>& fileAreaNames, const std::vector<std::string>* fonts) {
    // The area is built whole and handed to the area controller only at the end, so a failing area
    // is never added.
    auto area = std::make_unique<ScreenArea>(Util::toStdString(table.name()));
    // Messages read like "area 2 PLAY field rect.x: must be a finite number".
    const auto fail = [&](const std::string& fault) {
        m_loadError = "area " + std::to_string(index) + " " + area->getName() + " " + fault;
    };
    // The first area of a name is the one found: a second would never be selected.
    if (std::find(fileAreaNames.begin(), fileAreaNames.begin() + long(index), area->getName()) !=
        fileAreaNames.begin() + long(index)) {
        // Only the names before this index are searched, so the first of two equal names loads and
        // the second fails.
        return fail("field name: named twice");
    }
    area->setMode(1);
    area->setVisible(table.visible());
    if (const Config::RectDef* rect = table.rect()) {
        const bool centred = table.centred();
        const std::string fault = rectFault(*rect, centred);
        if (!fault.empty()) return fail(fault);
        // Stored rects are always top-left based; a centred one is shifted by half its size.
        area->setRect(centred ? rect->x() - rect->width() / 2 : rect->x(),
                      centred ? rect->y() - rect->height() / 2 : rect->y(), rect->width(), rect->height());
    }
    const std::pair<const char*, const flatbuffers::String*> written[] = {
        {"colour", table.colour()}, {"sel_colour", table.sel_colour()}, {"label", table.label()},
        {"style", table.style()},   {"sel_label", table.sel_label()},   {"sel_style", table.sel_style()}};
    std::map<std::string, std::string> texts;
    for (const auto& [field, text] : written) {
        // Only a "REF:" text whose alias is missing fails here; other texts pass through
        // unchanged.
        const std::optional<std::string> resolved = resolveRef(text);
        if (!resolved) return fail(std::string("field ") + field + ": no alias " + refKey(text));
        // The map keeps the resolved texts by field name for the checks and setters that follow.
        texts[field] = *resolved;
    }
    for (const char* field : {"colour", "sel_colour"}) {
        // Colours are checked after alias resolution, so an alias must also resolve to a valid
        // colour.
        if (!readAreaColour(texts[field])) {
            return fail(std::string("field ") + field + ": \"" + texts[field] + "\" is not 0xRRGGBBAA");
        }
    }
    for (const char* field : {"style", "sel_style"}) {
        const std::string fault = areaStyleFault(texts[field], fonts);
        if (!fault.empty()) return fail(std::string("field ") + field + ": " + fault);
    }
    area->setColour(texts["colour"]);
    area->setSelColour(texts["sel_colour"]);
    area->setLabel(texts["label"]);
    // An empty selected label or style falls back to the plain one, so selection changes only what
    // is given.
    area->setSelLabel(texts["sel_label"].empty() ? texts["label"] : texts["sel_label"]);
    area->setStyle(texts["style"]);
    area->setSelStyle(texts["sel_style"].empty() ? texts["style"] : texts["sel_style"]);
    // Group names must be areas of this file; an area may list its own name.
    const std::vector<std::string> groups = Util::toStringVector(table.groups());
    for (size_t i = 0; i < groups.size(); ++i) {
        if (std::find(fileAreaNames.begin(), fileAreaNames.end(), groups[i]) == fileAreaNames.end()) {
            return fail("field groups[" + std::to_string(i) + "]: no area " + groups[i]);
        }
    }
    area->setGroups(groups);
    area->setOnTop(false);
    m_areas->add(std::move(area));
}

// Adds one switch per trigger and area: ordered by trigger, and within a trigger by area.
bool InputController::loadSwitch(const Config::SwitchDef& table, const std::vector<std::string>& fileAreaNames,
                                 size_t index) {
    // fail returns false, so "return fail(...)" both records the fault and leaves loadSwitch.
    const auto fail = [&](const std::string& field, const std::string& reason) {
        m_loadError = "switch " + std::to_string(index) + " field " + field + ": " + reason;
        return false;
    };
    // A fault "<field>: <why>" of a table within the switch's field.
    const auto failWithin = [&](const std::string& field, const std::string& fault) {
        // For example, a timing fault "hold: must be 0 to 60000" within "triggers[1].timing"
        // becomes field "triggers[1].timing.hold" with reason "must be 0 to 60000".
        return fail(field + "." + Util::textBefore(fault, ':'), Util::trim(Util::textAfter(fault, ':')));
    };
    std::vector<std::string> areaNames = Util::toStringVector(table.areas());
    // Only a list whose single entry is kAllAreas expands, to every area of the file in file
    // order.
    if (areaNames.size() == 1 && areaNames[0] == kAllAreas) areaNames = fileAreaNames;
    if (areaNames.empty()) return fail("areas", "no areas");
    for (size_t i = 0; i < areaNames.size(); ++i) {
        if (std::find(fileAreaNames.begin(), fileAreaNames.end(), areaNames[i]) == fileAreaNames.end()) {
            return fail("areas[" + std::to_string(i) + "]", "no area " + areaNames[i]);
        }
    }
    const flatbuffers::String* listName = table.trigger_list();
    // An existing but empty list is treated like a missing one, because getListSize returns 0 for
    // both.
    if (listName != nullptr && (m_refs == nullptr || m_refs->getListSize(listName->str()) == 0)) {
        return fail("trigger_list", "no trigger list " + listName->str());
    }
    // The count comes from the named list when there is one, else from the switch's own triggers.
    const int count = getTriggerCount(table);
    if (count <= 0) return fail("triggers", "no triggers");

    // One Switch is reused across the triggers: its trigger and actions are set afresh for each,
    // and copies of it are added per area.
    Switch made;
    for (int i = 0; i < count; ++i) {
        // Field names read "trigger_list PADS[2]" for a named list, or "triggers[2]".
        const std::string triggerField = listName != nullptr
                                             ? "trigger_list " + listName->str() + "[" + std::to_string(i) + "]"
                                             : "triggers[" + std::to_string(i) + "]";
        const Config::TriggerDef* triggerTable = getTriggerTable(table, i);
        if (triggerTable == nullptr) return fail(triggerField, "missing");
        // Both the trigger's and the switch's timing names are checked, even when the trigger's
        // own record would be used.
        const std::pair<std::string, const flatbuffers::String*> timingNames[] = {
            {triggerField + ".timing_name", triggerTable->timing_name()}, {"timing_name", table.timing_name()}};
        for (const auto& [field, timingName] : timingNames) {
            // A misspelt record would silently leave the switch without repeat or hold.
            if (timingName != nullptr && (m_refs == nullptr || m_refs->getRepeat(timingName->str()) == nullptr)) {
                return fail(field, "unknown timing " + timingName->str());
            }
        }
        // findTiming prefers the trigger's record name, then the trigger's timing, then the
        // switch's name, then the switch's timing.
        const Config::TimingDef* timing = findTiming(*triggerTable, table);
        const std::string timingError = timingFault(timing);
        if (!timingError.empty()) return failWithin(triggerField + ".timing", timingError);
        std::string triggerFault;
        const std::optional<TriggerId> trigger = triggerFromTable(*triggerTable, triggerFault);
        if (!trigger) return failWithin(triggerField, triggerFault);
        TriggerId timed = *trigger;
        readTriggerTiming(timed, timing);
        made.setTrigger(timed);
        const bool ownActions = triggerTable->actions() != nullptr;
        // A trigger's own actions replace the switch's actions whole; the two are not merged.
        readSwitchActions(made, ownActions ? triggerTable->actions() : table.actions());
        readSwitchColours(made, triggerTable->colours() != nullptr ? triggerTable->colours() : table.colours());
        const std::string actionsField = ownActions ? triggerField + ".actions" : "actions";
        // Each area's switch keeps its actions as it fires them, read by the handler.
        for (size_t area = 0; area < areaNames.size(); ++area) {
            // The area is set before the actions are copied and turned into their fired form, so
            // asFired sees this area.
            made.setAreaFromList(area, areaNames);
            // The copy is edited per area, while made keeps the unfired actions for the next area.
            SwitchActions fired = made.getActions();
            const std::pair<const char*, std::vector<ActionId>*> lists[] = {{"press", &fired.press},
                                                                            {"release", &fired.release},
                                                                            {"hold", &fired.hold},
                                                                            {"held_release", &fired.heldRelease}};
            for (const auto& [listField, list] : lists) {
                for (size_t k = 0; k < list->size(); ++k) {
                    ActionId& action = (*list)[k];
                    action = made.asFired(action);
                    const std::string fault = actionFault(action, fileAreaNames);
                    if (!fault.empty()) {
                        return fail(actionsField + "." + listField + "[" + std::to_string(k) + "]", fault);
                    }
                    // The code is looked up only after actionFault accepted the action.
                    if (m_actionHandler != nullptr) action.setCode(m_actionHandler->codeOf(action));
                }
            }
            // Each trigger adds one switch per area, so 2 triggers over 3 areas add 6 switches, in
            // trigger then area order.
            Switch placed = made;
            placed.setActions(fired);
            m_switches->add(placed);
        }
    }
    return true;
}

std::string InputController::actionFault(const ActionId& fired, const std::vector<std::string>& fileAreaNames) const {
    // GOTO_AREA is checked here against the file's area names or kCurrentAreaParam; every other
    // action goes to the action handler, and with no handler it is accepted.
    if (fired.getName() == kGotoArea) {
        const std::string& target = fired.getParam();
        if (target == kCurrentAreaParam ||
            std::find(fileAreaNames.begin(), fileAreaNames.end(), target) != fileAreaNames.end()) {
            return "";
        }
        return std::string(kGotoArea) + " \"" + target + "\": no area of that name";
    }
    return m_actionHandler != nullptr ? m_actionHandler->actionFault({getName(), fileAreaNames}, fired) : "";
}

std::optional<std::string> InputController::resolveRef(const flatbuffers::String* text) const {
    const std::string written = Util::toStdString(text);
    // Texts without the prefix, including an empty one, are returned as written.
    if (!Util::startsWith(written, kRefPrefix)) return written;
    // Without references, every "REF:" text resolves to nothing and fails its field.
    return m_refs != nullptr ? m_refs->getString(refKey(text)) : std::nullopt;
}

const Config::TimingDef* InputController::findTiming(const Config::TriggerDef& trigger,
                                                     const Config::SwitchDef& owner) const {
    // A record name the references do not hold falls through to the next choice, but loadSwitch
    // rejects such names before calling this.
    if (m_refs != nullptr && trigger.timing_name() != nullptr) {
        if (const Config::TimingDef* named = m_refs->getRepeat(trigger.timing_name()->str())) return named;
    }
    if (trigger.timing() != nullptr) return trigger.timing();
    if (m_refs != nullptr && owner.timing_name() != nullptr) {
        if (const Config::TimingDef* named = m_refs->getRepeat(owner.timing_name()->str())) return named;
    }
    return owner.timing();
}

int InputController::getTriggerCount(const Config::SwitchDef& owner) const {
    // A named list takes precedence even when the switch also has its own triggers.
    if (owner.trigger_list() != nullptr) {
        return m_refs != nullptr ? m_refs->getListSize(owner.trigger_list()->str()) : 0;
    }
    return owner.triggers() != nullptr ? static_cast<int>(owner.triggers()->size()) : 0;
}

const Config::TriggerDef* InputController::getTriggerTable(const Config::SwitchDef& owner, int index) const {
    if (owner.trigger_list() != nullptr) {
        return m_refs != nullptr ? m_refs->getListItem(owner.trigger_list()->str(), index) : nullptr;
    }
    const auto* triggers = owner.triggers();
    // Negative indexes are checked before the unsigned cast, which would otherwise turn them into
    // huge values.
    if (triggers == nullptr || index < 0 || static_cast<flatbuffers::uoffset_t>(index) >= triggers->size()) {
        return nullptr;
    }
    return triggers->Get(static_cast<flatbuffers::uoffset_t>(index));
}

}  // namespace Input
