/*
 * Loads the accessibility data file and keeps what input configurations borrow from it. load
 * checks the dwell tolerance, both timing tables and every list trigger, and only then fills the
 * timing records, named lists and aliases. If any check fails, none of those maps is touched. Each
 * timing record is a small FlatBuffer that m_repeats owns, while list entries point into the data
 * held by m_data. The get methods answer the controller's lookups by name and return null, 0 or
 * nothing for an unknown name.
 */
#include "game/input/GlobalInputRefs.h"

#include "data/Accessibility_generated.h"
#include "engine/data/TableDefaults.h"
#include "engine/input/DwellTolerance.h"
#include "engine/input/InputConfigReaders.h"
#include "engine/util/FlatText.h"

namespace Zelmo {
namespace {

// Each time paces a screen: 0 or less would make it fire every frame or never light a choice,
// and one above a minute would leave the player waiting as if it were frozen.
constexpr int kMostTimingMs = 60000;

// The first time of a settings table outside 1 to kMostTimingMs (the debounce time, which may be
// 0 for none, 0 to kMostTimingMs), as "field <set>.<name>: ...".
std::string settingsFault(const std::string& set, const Access::TimingSettings* settings) {
    // A null table reads as one of schema defaults, so the check sees the same values that
    // addRepeatModes will build records from.
    const Access::TimingSettings& s = *Game::tableOrDefaults(settings);
    // The fields are checked in this fixed order and the first bad one is reported. For example, a
    // menu dwell_delay of 0 gives "field menu.dwell_delay: must be 1 to 60000 ms".
    const std::pair<const char*, int> times[] = {{"dwell_delay", s.dwell_delay()},
                                                 {"dwell_repeat", s.dwell_repeat()},
                                                 {"one_key_delay", s.one_key_delay()},
                                                 {"one_switch_hold", s.one_switch_hold()},
                                                 {"one_switch_hold_repeat", s.one_switch_hold_repeat()},
                                                 {"hold_delay", s.hold_delay()},
                                                 {"repeat_interval", s.repeat_interval()}};
    for (const auto& [name, value] : times) {
        if (value < 1 || value > kMostTimingMs) {
            return "field " + set + "." + name + ": must be 1 to " + std::to_string(kMostTimingMs) + " ms";
        }
    }
    // The debounce time is checked on its own because 0 is allowed here and means no debounce.
    if (s.debounce() < 0 || s.debounce() > kMostTimingMs) {
        return "field " + set + ".debounce: must be 0 to " + std::to_string(kMostTimingMs) + " ms";
    }
    return "";
}

}  // namespace

const std::vector<std::string>& GlobalInputRefs::repeatModeNames() {
    static const std::vector<std::string> s_names = {"standardRep",      "standardRepHold", "oneKey",
                                                     "oneSwitchRepHold", "dwell",           "dwellRep"};
    return s_names;
}

bool GlobalInputRefs::load(const std::string& schemaPath, const std::string& dataPath) {
    // Cleared first, so a success leaves it empty even after an earlier failed load.
    m_loadError.clear();
    if (!m_data.loadSchema(schemaPath)) {
        m_loadError = schemaPath + ":" + m_data.parseError();
        return false;
    }
    const uint8_t* data = m_data.loadData(dataPath);
    if (data == nullptr) {
        m_loadError = m_data.parseError();
        return false;
    }
    const Access::Accessibility* root = Access::GetAccessibility(data);
    // The file name is resolved for the message only. A fault here stops the load before either
    // timing table is read.
    if (const std::string fault = Input::dwellToleranceFault(root->dwell_tolerance()); !fault.empty()) {
        m_loadError = Game::resolveDataName(dataPath) + ": field dwell_tolerance: " + fault;
        return false;
    }
    // The menu table is checked before the game table, so when both are bad only the menu fault is
    // reported.
    for (const auto& [set, settings] : {std::pair{"menu", root->menu()}, std::pair{"game", root->game()}}) {
        const std::string fault = settingsFault(set, settings);
        if (!fault.empty()) {
            m_loadError = Game::resolveDataName(dataPath) + ": " + fault;
            return false;
        }
    }
    // Every list's triggers, checked here whether or not an input configuration uses the list.
    const auto* lists = root->lists();
    // The lists, and each list's triggers, may be absent; the null tests in the loop conditions
    // skip them. The trigger's own fault text follows the path, as in "field
    // lists[2].triggers[0]." and then the fault.
    for (flatbuffers::uoffset_t i = 0; lists && i < lists->size(); ++i) {
        const auto* triggers = lists->Get(i)->triggers();
        for (flatbuffers::uoffset_t k = 0; triggers && k < triggers->size(); ++k) {
            std::string fault;
            if (Input::triggerFromTable(*triggers->Get(k), fault)) continue;
            m_loadError = Game::resolveDataName(dataPath) + ": field lists[" + std::to_string(i) + "].triggers[" +
                          std::to_string(k) + "]." + fault;
            return false;
        }
    }
    // This point is reached only when every check has passed, so a failed load adds no records,
    // lists or aliases.
    m_dwellTolerance = root->dwell_tolerance();
    addRepeatModes("menu_", root->menu());
    addRepeatModes("game_", root->game());
    // Lists that share a name are joined in file order, because addNamedList appends.
    for (const Access::TriggerList* list : Input::toTableList(root->lists())) addNamedList(*list);
    // A repeated alias key keeps the last value in the file.
    for (const Access::Alias* alias : Input::toTableList(root->aliases())) {
        m_aliases[Util::toStdString(alias->key())] = Util::toStdString(alias->value());
    }
    return true;
}

void GlobalInputRefs::addRepeatModes(const std::string& prefix, const Access::TimingSettings* settings) {
    const Access::TimingSettings& s = *Game::tableOrDefaults(settings);
    const std::vector<std::string>& names = repeatModeNames();
    const int debounce = s.debounce();
    // The arguments are dwell, repeat, hold, holdRepeat and debounce. For example, standardRep
    // repeats at repeat_interval, oneKey fires after one_key_delay with no repeat, and dwellRep
    // fires after dwell_delay and then repeats at dwell_repeat. The indexes must follow the order
    // of repeatModeNames.
    addRepeatRecord(prefix + names[0], 0, s.repeat_interval(), 0, 0, debounce);
    addRepeatRecord(prefix + names[1], 0, s.repeat_interval(), s.hold_delay(), s.repeat_interval(), debounce);
    addRepeatRecord(prefix + names[2], s.one_key_delay(), 0, 0, 0, debounce);
    addRepeatRecord(prefix + names[3], 0, 0, s.one_switch_hold(), s.one_switch_hold_repeat(), debounce);
    addRepeatRecord(prefix + names[4], s.dwell_delay(), 0, 0, 0, debounce);
    addRepeatRecord(prefix + names[5], s.dwell_delay(), s.dwell_repeat(), 0, 0, debounce);
}

void GlobalInputRefs::addRepeatRecord(const std::string& name, int dwell, int repeat, int hold, int holdRepeat,
                                      int debounce) {
    // Each record gets its own builder. Release hands the finished buffer to the map, which then
    // owns it, and the assignment frees any older record of the same name.
    flatbuffers::FlatBufferBuilder builder(1024);
    builder.Finish(Input::Config::CreateTimingDef(builder, dwell, repeat, hold, holdRepeat, debounce));
    m_repeats[name] = builder.Release();
}

void GlobalInputRefs::addNamedList(const Access::TriggerList& list) {
    std::vector<const Input::Config::TriggerDef*>& items = m_lists[Util::toStdString(list.name())];
    for (const Input::Config::TriggerDef* trigger : Input::toTableList(list.triggers())) items.push_back(trigger);
}

const Input::Config::TimingDef* GlobalInputRefs::getRepeat(const std::string& name) {
    const auto found = m_repeats.find(name);
    if (found == m_repeats.end()) return nullptr;
    // The stored buffer starts with the finished root, so GetRoot reads the TimingDef directly.
    // The pointer is valid until a record of the same name replaces it.
    return flatbuffers::GetRoot<Input::Config::TimingDef>(found->second.data());
}

const Input::Config::TriggerDef* GlobalInputRefs::getListItem(const std::string& name, int index) {
    const auto found = m_lists.find(name);
    // An unknown name or an out-of-range index, negative ones included, gives null instead of
    // throwing.
    if (found == m_lists.end() || index < 0 || static_cast<size_t>(index) >= found->second.size()) return nullptr;
    return found->second[static_cast<size_t>(index)];
}

int GlobalInputRefs::getListSize(const std::string& name) {
    const auto found = m_lists.find(name);
    return found == m_lists.end() ? 0 : static_cast<int>(found->second.size());
}

std::optional<std::string> GlobalInputRefs::getString(const std::string& key) {
    const auto found = m_aliases.find(key);
    if (found == m_aliases.end()) return std::nullopt;
    return found->second;
}

}  // namespace Zelmo
