/*
 * Checks the store of shared input references: timing records made from settings tables under a
 * name prefix, named trigger lists, text aliases and a dwell tolerance, all read from a JSON file
 * against the accessibility schema. The helpers build settings tables and trigger lists in memory,
 * and tests feed them through addRepeatModes, addRepeatRecord and addNamedList. Other tests load
 * the shipped file or a file written to a temporary folder. On a failed load, loadError holds one
 * line: the file name followed by the line number or field at fault. The last test loads every
 * configured input of each input method with the shipped references.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/Accessibility_generated.h"
#include "data/config_generated.h"
#include "engine/data/Info.h"
#include "engine/input/InputControllers.h"
#include "game/config/ConfigReaders.h"
#include "game/config/InputMethods.h"
#include "game/input/GlobalInputRefs.h"
#include "tests/engine/util/TempFolder.h"

namespace {

using ::testing::ElementsAre;
using Zelmo::GlobalInputRefs;

// Flattens a record to {dwell, repeat, hold, hold_repeat}. An unknown name gives an empty vector,
// so ElementsAre reports a mismatch instead of the test dereferencing null.
std::vector<int> timing(GlobalInputRefs& refs, const std::string& name) {
    const Input::Config::TimingDef* record = refs.getRepeat(name);
    if (record == nullptr) return {};
    return {record->dwell(), record->repeat(), record->hold(), record->hold_repeat()};
}

// A settings table with fields 0 to 7 (and 8 when given) as given; field 3 is left out when
// negative.
flatbuffers::DetachedBuffer settings(const std::vector<int>& fields) {
    flatbuffers::FlatBufferBuilder builder;
    Zelmo::Access::TimingSettingsBuilder table(builder);
    table.add_dwell_delay(fields[0]);
    table.add_dwell_repeat(fields[1]);
    table.add_one_key_delay(fields[2]);
    // Leaving one_switch_hold out of the table tests that a field absent from the table reads as
    // 0, not some other default.
    if (fields[3] >= 0) table.add_one_switch_hold(fields[3]);
    table.add_one_switch_hold_repeat(fields[4]);
    table.add_unused_5(fields[5]);
    table.add_hold_delay(fields[6]);
    table.add_repeat_interval(fields[7]);
    // Debounce is written only when a ninth value is given, so the tables of the other tests have
    // no debounce field at all.
    if (fields.size() > 8) table.add_debounce(fields[8]);
    builder.Finish(table.Finish());
    return builder.Release();
}

// The pointer points into the buffer's bytes, so each test keeps its buffer alive in a local while
// the table is read.
const Zelmo::Access::TimingSettings* rootOf(const flatbuffers::DetachedBuffer& buffer) {
    return flatbuffers::GetRoot<Zelmo::Access::TimingSettings>(buffer.data());
}

TEST(GlobalInputRefs, SixRecordsPerSettingsTable) {
    GlobalInputRefs refs;
    // Fields in order: dwell_delay 300, dwell_repeat 400, one_key_delay 700, one_switch_hold 800,
    // one_switch_hold_repeat 900, unused_5 1, hold_delay 500, repeat_interval 150.
    const auto menu = settings({300, 400, 700, 800, 900, 1, 500, 150});
    refs.addRepeatModes("menu_", rootOf(menu));
    EXPECT_THAT(timing(refs, "menu_standardRep"), ElementsAre(0, 150, 0, 0));
    // The repeat (150) serves as both the repeat and the hold repeat, and hold_delay (500) is the
    // hold. The value 1 in unused_5 appears in no record.
    EXPECT_THAT(timing(refs, "menu_standardRepHold"), ElementsAre(0, 150, 500, 150));
    EXPECT_THAT(timing(refs, "menu_oneKey"), ElementsAre(700, 0, 0, 0));
    // one_switch_hold (800) and one_switch_hold_repeat (900) give the hold and the hold repeat;
    // one_key_delay (700) alone gives oneKey's dwell.
    EXPECT_THAT(timing(refs, "menu_oneSwitchRepHold"), ElementsAre(0, 0, 800, 900));
    EXPECT_THAT(timing(refs, "menu_dwell"), ElementsAre(300, 0, 0, 0));
    EXPECT_THAT(timing(refs, "menu_dwellRep"), ElementsAre(300, 400, 0, 0));
    // Only the prefix passed is registered, so a name under another prefix finds no record.
    EXPECT_EQ(refs.getRepeat("game_dwell"), nullptr);
}

// The debounce time of a settings table goes with each of its records.
TEST(GlobalInputRefs, EveryRecordCarriesItsTablesDebounceTime) {
    GlobalInputRefs refs;
    const auto menu = settings({300, 400, 700, 800, 900, 1, 500, 150, 45});
    refs.addRepeatModes("menu_", rootOf(menu));
    // repeatModeNames gives the suffixes that addRepeatModes joins to the prefix. Each of the six
    // records carries the table's debounce of 45.
    for (const std::string& name : GlobalInputRefs::repeatModeNames()) {
        EXPECT_EQ(refs.getRepeat("menu_" + name)->debounce(), 45) << name;
    }
}

TEST(GlobalInputRefs, AbsentSettingsReadAsZero) {
    GlobalInputRefs refs;
    const auto menu = settings({0, 0, 0, -1, 0, 0, 0, 0});
    refs.addRepeatModes("menu_", rootOf(menu));
    // A null table still registers every record of the prefix, all of whose times read as 0.
    refs.addRepeatModes("game_", nullptr);
    EXPECT_THAT(timing(refs, "menu_oneSwitchRepHold"), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(timing(refs, "game_standardRepHold"), ElementsAre(0, 0, 0, 0));
    // But for the debounce time: a table without it still ignores a switch's bounces.
    EXPECT_EQ(refs.getRepeat("menu_oneSwitchRepHold")->debounce(), refs.getRepeat("game_dwell")->debounce());
    EXPECT_GT(refs.getRepeat("game_dwell")->debounce(), 0);
}

TEST(GlobalInputRefs, ALaterRecordReplacesAnEarlierOne) {
    GlobalInputRefs refs;
    refs.addRepeatRecord("r", 1, 2, 3, 4);
    // The second record replaces the first as a whole: its zeros overwrite 2, 3 and 4 rather than
    // merging field by field.
    refs.addRepeatRecord("r", 5, 0, 0, 0);
    EXPECT_THAT(timing(refs, "r"), ElementsAre(5, 0, 0, 0));
}

// A list table of the name holding KEY triggers for the keys.
flatbuffers::DetachedBuffer keyList(const std::string& name, const std::vector<std::string>& keys) {
    flatbuffers::FlatBufferBuilder builder;
    std::vector<flatbuffers::Offset<Input::Config::TriggerDef>> triggers;
    for (const std::string& key : keys) {
        triggers.push_back(
            Input::Config::CreateTriggerDef(builder, Input::Config::TriggerKind_KEY, builder.CreateString(key)));
    }
    // The list is the root table: its name, followed by the triggers in the order the keys were
    // given.
    builder.Finish(
        Zelmo::Access::CreateTriggerList(builder, builder.CreateString(name), builder.CreateVector(triggers)));
    return builder.Release();
}

TEST(GlobalInputRefs, ListsOfOneNameJoinInOrder) {
    GlobalInputRefs refs;
    const auto first = keyList("keys", {"a", "b"});
    const auto second = keyList("keys", {"c"});
    refs.addNamedList(*flatbuffers::GetRoot<Zelmo::Access::TriggerList>(first.data()));
    refs.addNamedList(*flatbuffers::GetRoot<Zelmo::Access::TriggerList>(second.data()));
    // Two lists of one name join in the order they were added, so "keys" holds a and b from the
    // first list, then c.
    ASSERT_EQ(refs.getListSize("keys"), 3);
    std::vector<std::string> keys;
    for (int i = 0; i < 3; ++i) keys.push_back(refs.getListItem("keys", i)->key()->str());
    EXPECT_THAT(keys, ElementsAre("a", "b", "c"));
    // The index one past the end gives null instead of reading out of range.
    EXPECT_EQ(refs.getListItem("keys", 3), nullptr);
}

TEST(GlobalInputRefs, MissingNamesGiveNothing) {
    GlobalInputRefs refs;
    EXPECT_EQ(refs.getListSize("absent"), 0);
    EXPECT_EQ(refs.getListItem("absent", 0), nullptr);
    EXPECT_EQ(refs.getString("NO_ALIAS"), std::nullopt);
}

// The shipped accessibility file: both timing sets, the shared lists and the aliases.
TEST(GlobalInputRefs, LoadsTheShippedAccessibilityFile) {
    GlobalInputRefs refs;
    // The data path has no extension. The parse-error test shows that the file read is the path
    // with ".json" added.
    ASSERT_TRUE(refs.load("data/Accessibility.fbs", "data/accessibility"));
    for (const char* prefix : {"menu_", "game_"}) {
        for (const std::string& name : GlobalInputRefs::repeatModeNames()) {
            const Input::Config::TimingDef* record = refs.getRepeat(prefix + name);
            // Every one of the six records must exist under both prefixes, so the shipped file has
            // to define both the menu and the game settings.
            ASSERT_NE(record, nullptr) << prefix << name;
            // Long enough for a switch's bounce or a tremor's second press; shorter than the
            // least a person lets go for between two presses made on purpose.
            EXPECT_GE(record->debounce(), 50) << prefix << name;
            EXPECT_LE(record->debounce(), 100) << prefix << name;
        }
    }
    const int size = refs.getListSize("select");
    ASSERT_GT(size, 0);
    // The last index (size - 1) gives an item, and size gives null, as in
    // ListsOfOneNameJoinInOrder.
    EXPECT_NE(refs.getListItem("select", size - 1), nullptr);
    EXPECT_EQ(refs.getListItem("select", size), nullptr);
    EXPECT_NE(refs.getString("MENU_STYLE"), std::nullopt);
    // A head tracker's tremor reaches a pixel or two either way, a small share of the window.
    EXPECT_GT(refs.dwellTolerance(), 0.0f);
    // The loader accepts 0 to 25 percent, but the shipped value must lie within a much narrower
    // band.
    EXPECT_LE(refs.dwellTolerance(), 5.0f);
}

TEST(GlobalInputRefs, AFileThatDoesNotParseFailsNamingTheFileAndLine) {
    TempFolder folder;
    // The unquoted key "menus" on the file's second line is no field of the schema. The error
    // names the file, the line number and the field.
    folder.write("accessibility.json", "{\n  menus: {}\n}\n");
    GlobalInputRefs refs;
    EXPECT_FALSE(refs.load("data/Accessibility.fbs", folder.path("accessibility")));
    EXPECT_THAT(refs.loadError(), ::testing::HasSubstr("accessibility.json:2: "));
    EXPECT_THAT(refs.loadError(), ::testing::HasSubstr("unknown field: menus"));
}

// A time of 0 or less leaves a one-key screen lighting no choice, or fires a switch every frame:
// (set, field, value) -> the one line the player sees.
TEST(GlobalInputRefs, TimesOutOfRangeFailNamingTheFileAndField) {
    // The shipped menu times, with one field replaced.
    const auto settingsWith = [](const std::string& field, const std::string& value) {
        // The map keeps its keys sorted, so the table is written in name order. Each of the seven
        // times is in range, so only the replaced field can fail the load.
        std::map<std::string, std::string> times = {
            {"dwell_delay", "1200"},    {"dwell_repeat", "1200"},           {"one_key_delay", "1500"},
            {"one_switch_hold", "800"}, {"one_switch_hold_repeat", "1500"}, {"hold_delay", "600"},
            {"repeat_interval", "250"}};
        // A field that is not in the map, such as debounce, is added rather than replaced. An
        // empty field leaves the shipped times unchanged.
        if (!field.empty()) times[field] = value;
        std::string table;
        // Builds the JSON object: the first pair opens with {" and each later pair is joined with
        // , " — for example, {"dwell_delay": 1200, "dwell_repeat": 1200 and so on.
        for (const auto& [name, text] : times) table += (table.empty() ? "{\"" : ", \"") + name + "\": " + text;
        return table + "}";
    };
    struct Case {
        std::string set;  // empty: the root
        std::string field;
        std::string value;
        std::string line;  // after "<file>: "; empty: loads
    };
    // The bounds 1 and 60000 load, while 0, negatives and INT_MAX fail. Debounce alone may be 0.
    // dwell_tolerance loads at 0 and 25, but fails at -1, at 30 and at nan.
    const std::vector<Case> cases = {
        {"menu", "one_key_delay", "1", ""},
        {"game", "dwell_delay", "60000", ""},
        {"menu", "one_key_delay", "0", "field menu.one_key_delay: must be 1 to 60000 ms"},
        {"game", "one_key_delay", "-1000", "field game.one_key_delay: must be 1 to 60000 ms"},
        {"menu", "dwell_delay", "0", "field menu.dwell_delay: must be 1 to 60000 ms"},
        {"game", "dwell_repeat", "-1", "field game.dwell_repeat: must be 1 to 60000 ms"},
        {"menu", "one_switch_hold", "0", "field menu.one_switch_hold: must be 1 to 60000 ms"},
        {"game", "one_switch_hold_repeat", "0", "field game.one_switch_hold_repeat: must be 1 to 60000 ms"},
        {"menu", "hold_delay", "-600", "field menu.hold_delay: must be 1 to 60000 ms"},
        {"game", "repeat_interval", "0", "field game.repeat_interval: must be 1 to 60000 ms"},
        {"menu", "repeat_interval", "2147483647", "field menu.repeat_interval: must be 1 to 60000 ms"},
        {"game", "debounce", "0", ""},
        {"menu", "debounce", "-60", "field menu.debounce: must be 0 to 60000 ms"},
        {"", "dwell_tolerance", "0", ""},
        {"", "dwell_tolerance", "25", ""},
        {"", "dwell_tolerance", "-1", "field dwell_tolerance: must be 0 to 25 percent of the window's height"},
        {"", "dwell_tolerance", "30", "field dwell_tolerance: must be 0 to 25 percent of the window's height"},
        {"", "dwell_tolerance", "nan", "field dwell_tolerance: must be 0 to 25 percent of the window's height"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // Only the set the case names gets the replaced field; the other set keeps the shipped
        // times.
        const std::string menu = c.set == "menu" ? settingsWith(c.field, c.value) : settingsWith("", "");
        const std::string game = c.set == "game" ? settingsWith(c.field, c.value) : settingsWith("", "");
        // The root's own fields, with no set named.
        const std::string root = c.set.empty() ? "\"" + c.field + "\": " + c.value + ", " : "";
        // write returns the path of the written file, which begins the expected error line.
        const std::string file =
            folder.write("accessibility.json", "{ " + root + "\"menu\": " + menu + ", \"game\": " + game + " }");
        GlobalInputRefs refs;
        // load succeeds exactly when the case expects no error line.
        EXPECT_EQ(refs.load("data/Accessibility.fbs", folder.path("accessibility")), c.line.empty())
            << c.set << "." << c.field << " " << c.value;
        // A successful load leaves loadError empty. A range error is the file name, a colon and a
        // space, then the field's message, with no line number.
        EXPECT_EQ(refs.loadError(), c.line.empty() ? "" : file + ": " + c.line) << c.set << "." << c.field;
    }
}

// A list's trigger is checked as the file loads, whether or not an input configuration uses it.
TEST(GlobalInputRefs, ListTriggersThatCannotBeMadeFailNamingTheFileAndField) {
    // Each case is the second trigger of the first list, hence triggers[1]. A misspelled key name
    // or a type outside the enum fails the load even though no input uses the list.
    const std::pair<std::string, std::string> cases[] = {
        {R"({ "type": "KEY", "key": "KEY_SPACE" })", ""},
        {R"({ "type": "KEY", "key": "KEY_SPACEBAR" })",
         "field lists[0].triggers[1].key: \"KEY_SPACEBAR\" is no key: one character, a name such as KEY_SPACE or a "
         "number 0 to 255"},
        {R"({ "type": 40, "key": "a" })", "field lists[0].triggers[1].type: 40 is no trigger type"},
    };
    for (const auto& [trigger, line] : cases) {
        TempFolder folder;
        const std::string file =
            folder.write("accessibility.json", R"({ "menu": { "dwell_delay": 1, "dwell_repeat": 1, "one_key_delay": 1,
                "one_switch_hold": 1, "one_switch_hold_repeat": 1, "hold_delay": 1, "repeat_interval": 1 },
              "game": { "dwell_delay": 1, "dwell_repeat": 1, "one_key_delay": 1, "one_switch_hold": 1,
                "one_switch_hold_repeat": 1, "hold_delay": 1, "repeat_interval": 1 },
              "lists": [{ "name": "select", "triggers": [{ "type": "KEY", "key": "a" }, )" +
                                                   trigger + "] }] }");
        GlobalInputRefs refs;
        EXPECT_EQ(refs.load("data/Accessibility.fbs", folder.path("accessibility")), line.empty()) << trigger;
        EXPECT_EQ(refs.loadError(), line.empty() ? "" : file + ": " + line) << trigger;
    }
}

// Stands in for the player's bindings, which need the settings store.
class AnyBinding : public Input::TriggerId::IExternals {
public:
    // Each trigger is made straight from the key, buttons or bits with no lookup, so any binding
    // an input names resolves.
    Input::TriggerId getKeyTrigger(KeyCode key) override { return Input::TriggerId::makeKey(key, 0); }
    Input::TriggerId getMouseTrigger(uint32_t buttons) override { return Input::TriggerId::makeMouse(buttons); }
    Input::TriggerId getJoypadTrigger(uint32_t bits) override { return Input::TriggerId::makeJoypad(bits); }
};

// What the start-up state does for each method: every input the configuration lists loads with
// the shipped references. The pointer's tremor is weighed on the head tracker's screens, where it
// dwells, and nowhere else: the one key's light steps on by time, and a mouse's every move counts.
TEST(GlobalInputRefs, EveryConfiguredInputLoadsWithTheShippedReferences) {
    AnyBinding bindings;
    // The trigger code reads the static externals while inputs load; the pointer is cleared at the
    // end.
    Input::TriggerId::externals = &bindings;
    Game::Info config;
    ASSERT_TRUE(config.loadSchema("data/config.fbs"));
    ASSERT_NE(config.loadData("data/config"), nullptr);
    for (const std::string& method : Zelmo::kInputMethods) {
        // Each method gets freshly loaded references and controllers, so nothing loaded for one
        // method carries over to the next.
        GlobalInputRefs refs;
        ASSERT_TRUE(refs.load("data/Accessibility.fbs", "data/accessibility"));
        Input::InputControllers controllers;
        ASSERT_TRUE(controllers.loadSchema("data/InputConfig.fbs"));
        for (const auto& input : Zelmo::readInputs(method, flatbuffers::GetRoot<Zelmo::ConfigRoot>(config.data()))) {
            ASSERT_TRUE(controllers.load(input.name, input.path, &refs)) << input.path;
            // Only HEADTRACKER inputs expect the loaded tolerance; every other method's handler
            // must keep 0.
            const float tremor = method == "HEADTRACKER" ? refs.dwellTolerance() : 0;
            EXPECT_EQ(controllers.find(input.name)->getInputHandler().dwellTolerance(), tremor) << input.path;
        }
    }
    Input::TriggerId::externals = nullptr;
}

}  // namespace
