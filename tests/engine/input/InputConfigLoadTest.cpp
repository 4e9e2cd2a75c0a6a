/*
 * Tests that JSON input configurations load through ConfigParser into an InputController with the
 * expected areas, switches, timing and dwell tolerance, and that each bad or dangling name fails
 * the load with a reason naming its field. FakeRefs supplies the timing records, trigger lists and
 * aliases a file may name. KnownActions judges action names, and OneBinding judges EXTERNAL
 * bindings. The parameterised suite installs OneBinding into the static TriggerId::externals
 * before each case and clears it afterwards. Each load returns a controller, so loadError() can be
 * read even when the load fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "TriggerFields.h"
#include "data/InputConfig_generated.h"
#include "engine/input/InputConfigReaders.h"
#include "engine/input/InputController.h"

namespace {

using Input::InputController;
using Input::Switch;
using Input::TriggerId;
using Input::TriggerType;
using ::testing::ElementsAre;

// A single character maps to its own code, so "7" gives 55 while "07", being two characters, is
// read as the number 7. Numbers may be decimal or 0x hexadecimal, names use the KEY_ prefix, and
// the empty text gives 0.
TEST(KeyText, CharactersNamesAndNumbers) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0},      {"a", 97}, {"KEY_SPACE", 32}, {"KEY_KP_ENTER", 144}, {"65", 65},
        {"0x41", 65}, {"7", 55}, {"07", 7},         {"0xff", 255},         {"KEY_LEFT", 7},
    };
    // The streamed text labels the failing case, since one test body covers the whole table.
    for (const auto& [text, code] : cases) EXPECT_EQ(Input::keyCodeOfText(text), KeyCode(code)) << text;
}

// A text that is no key used to stop the game with "Cant convert String to Num:KEY_FOO" or "Key
// code out of range:300", naming no file or field; now the loader names them.
TEST(KeyText, TextThatIsNoKeyIsNone) {
    // These cover an unknown name, numbers past 255 in decimal and hex, a negative number, digits
    // followed by letters, a hex prefix with no digits, and two letters that form no name.
    for (const char* text : {"KEY_NOSUCH", "321", "-1", "0x100", "12ab", "0x", "ab"}) {
        EXPECT_EQ(Input::keyCodeOfText(text), std::nullopt) << text;
    }
}

// Serves timing records, trigger lists and aliases from tables built here.
class FakeRefs : public InputController::IRefs {
public:
    // Each record is a standalone flatbuffer whose released buffer is kept under its name, so a
    // later call with the same name replaces it. The pointer getRepeat returns stays valid only
    // while this object lives.
    void addTiming(const std::string& name, int dwell, int repeat, int hold, int holdRepeat) {
        flatbuffers::FlatBufferBuilder builder;
        builder.Finish(Input::Config::CreateTimingDef(builder, dwell, repeat, hold, holdRepeat));
        m_timings[name] = builder.Release();
    }
    // Each call appends one KEY trigger, so the list's order is the order of the calls. The first
    // call for a name creates its list.
    void addKeyToList(const std::string& name, const std::string& key) {
        flatbuffers::FlatBufferBuilder builder;
        builder.Finish(
            Input::Config::CreateTriggerDef(builder, Input::Config::TriggerKind_KEY, builder.CreateString(key)));
        m_lists[name].push_back(builder.Release());
    }

    // An unknown name gives nullptr, which the loader reports as "unknown timing <name>", as the
    // fault cases expect.
    const Input::Config::TimingDef* getRepeat(const std::string& name) override {
        const auto found = m_timings.find(name);
        return found == m_timings.end() ? nullptr
                                        : flatbuffers::GetRoot<Input::Config::TimingDef>(found->second.data());
    }
    // An unknown list or an index at or past its end gives nullptr.
    const Input::Config::TriggerDef* getListItem(const std::string& name, int index) override {
        const auto found = m_lists.find(name);
        if (found == m_lists.end() || index >= static_cast<int>(found->second.size())) return nullptr;
        return flatbuffers::GetRoot<Input::Config::TriggerDef>(found->second[index].data());
    }
    int getListSize(const std::string& name) override {
        const auto found = m_lists.find(name);
        return found == m_lists.end() ? 0 : static_cast<int>(found->second.size());
    }
    // Only two aliases exist. GREEN's value is a valid colour text and GREETING's is not, which
    // lets ColourFromAnAliasThatIsNone fail where an alias is read as a colour.
    std::optional<std::string> getString(const std::string& key) override {
        if (key == "GREETING") return "Hello";
        if (key == "GREEN") return "0x00ff00ff";
        return std::nullopt;
    }
    // Returns the public tolerance field, which a test sets before loading.
    float dwellTolerance() const override { return tolerance; }

    // Zero unless a test sets it.
    float tolerance = 0;

private:
    // Buffers owned here, keyed by record name.
    std::map<std::string, flatbuffers::DetachedBuffer> m_timings;
    // Trigger lists by name, each item its own buffer.
    std::map<std::string, std::vector<flatbuffers::DetachedBuffer>> m_lists;
};

class InputConfigLoadTest : public ::testing::Test {
protected:
    // Passes the fixture's handler. A null refs loads without references, so REF: texts,
    // trigger_list and timing_name have nothing to resolve against.
    std::unique_ptr<InputController> load(const std::string& json, InputController::IRefs* refs = nullptr) {
        return parser.load(json, &handler, refs);
    }
    // Returns whether the load succeeded and keeps its error text in reason.
    bool loads(const std::string& json, InputController::IRefs* refs = nullptr) {
        bool loaded = false;
        // The dereference relies on the parser returning a controller even when the load fails.
        reason = parser.load(json, &handler, refs, &loaded)->loadError();
        return loaded;
    }

    // Every switch of the controller as "area<prev|next>:key".
    static std::vector<std::string> switchesOf(InputController& controller) {
        std::vector<std::string> found;
        // Switches are numbered from 1, and the walk stops at the first index that gives null.
        for (size_t i = 1; Switch* each = controller.getSwitchController().get(i); ++i) {
            // The key is shown as one character, so these strings read well only for printable
            // single-character keys.
            found.push_back(each->getAreaName() + "<" + each->getPrevAreaName() + "|" + each->getNextAreaName() +
                            ">:" + std::string(1, static_cast<char>(each->getTrigger().getKey())));
        }
        return found;
    }

    // Fixture state, fresh for each test.
    ConfigParser parser;
    RecordingHandler handler;
    std::string reason;
};

// Centred areas are placed by their middle. Fields that are absent take their defaults: visible
// becomes true, and each sel_ field copies its unselected counterpart.
TEST_F(InputConfigLoadTest, AreasTakeTheirFieldsWithTheDocumentedDefaults) {
    auto controller = load(R"({ "cool_down": 250, "areas": [
      { "name": "BOX", "rect": { "x": 50, "y": 50, "width": 20, "height": 10 }, "centred": true,
        "colour": "0x00ff00ff", "label": "Play", "style": "0xffffffff,2", "groups": ["HIDDEN", "BOX"] },
      { "name": "HIDDEN", "visible": false, "label": "L", "sel_label": "SL", "style": "0x11", "sel_style": "0x22",
        "sel_colour": "0xff0000ff" } ] })");
    EXPECT_EQ(controller->getCoolDown(), 250);
    const auto& areas = controller->getScreenAreaController().getAreas();
    ASSERT_EQ(areas.size(), 2u);
    const Input::IScreenArea& box = *areas[0];
    const Input::AreaRect rect = box.getRect();
    // With centred set, x is 50 minus half the width of 20, giving 40. Likewise y is 50 minus half
    // the height of 10, giving 45.
    EXPECT_EQ(rect.x, 40);
    EXPECT_EQ(rect.y, 45);
    EXPECT_TRUE(box.contains(59.9f, 54.9f));
    // The right edge at 40 + 20 = 60 is excluded, while 59.9 is inside, so contains() treats the
    // rect as half-open.
    EXPECT_FALSE(box.contains(60, 50));
    EXPECT_EQ(box.getMode(), 1);
    EXPECT_TRUE(box.isVisible());
    // BOX has no sel_label, sel_style or sel_colour, so each copies its label, style and colour.
    EXPECT_EQ(box.getSelLabel(), "Play");
    EXPECT_EQ(box.getSelStyle(), "0xffffffff,2");
    EXPECT_EQ(box.getSelColour(), "0x00ff00ff");
    EXPECT_THAT(box.getGroups(), ElementsAre("HIDDEN", "BOX"));

    // HIDDEN gives every sel_ field explicitly, so none is copied from the unselected value.
    const Input::IScreenArea& hidden = *areas[1];
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_EQ(hidden.getSelLabel(), "SL");
    EXPECT_EQ(hidden.getSelStyle(), "0x22");
    EXPECT_EQ(hidden.getSelColour(), "0xff0000ff");
}

// *ALL* alone expands to every area in file order, and prev and next wrap around. ONE's prev is
// therefore THREE and its next is TWO.
TEST_F(InputConfigLoadTest, AllAreasStandsForEveryAreaOnlyAsTheSingleEntry) {
    auto all = load(R"({ "areas": [ { "name": "ONE" }, { "name": "TWO" }, { "name": "THREE" } ],
      "switches": [ { "areas": ["*ALL*"], "triggers": [ { "type": "KEY", "key": "a" } ] } ] })");
    EXPECT_THAT(switchesOf(*all), ElementsAre("ONE<THREE|TWO>:a", "TWO<ONE|THREE>:a", "THREE<TWO|ONE>:a"));

    // Beside other names it is one more name, of an area the file does not have.
    EXPECT_FALSE(loads(R"({ "areas": [ { "name": "ONE" }, { "name": "BACK" } ],
      "switches": [ { "areas": ["*ALL*", "BACK"], "triggers": [ { "type": "KEY", "key": "a" } ] } ] })"));
    // Index 0 fails because mixed with other names, *ALL* is looked up as an ordinary area name.
    EXPECT_EQ(reason, "switch 0 field areas[0]: no area *ALL*");
}

// Triggers form the outer loop and areas the inner one. With two areas, each is both the prev and
// the next of the other.
TEST_F(InputConfigLoadTest, SwitchesAreMadePerTriggerThenPerArea) {
    auto controller = load(R"({ "areas": [ { "name": "ONE" }, { "name": "TWO" } ],
      "switches": [ { "areas": ["ONE", "TWO"],
                      "triggers": [ { "type": "KEY", "key": "a" }, { "type": "KEY", "key": "b" } ] } ] })");
    EXPECT_THAT(switchesOf(*controller),
                ElementsAre("ONE<TWO|TWO>:a", "TWO<ONE|ONE>:a", "ONE<TWO|TWO>:b", "TWO<ONE|ONE>:b"));
}

// Lists the names of a switch's press actions, in order.
std::vector<std::string> pressNames(const Switch& each) {
    std::vector<std::string> names;
    for (const auto& action : each.getActions().press) names.push_back(action.getName());
    return names;
}

// Trigger a has no actions, so it takes the switch's SHARED. Trigger b has no colours, so it keeps
// a's repeat of 7; the switch gives none.
TEST_F(InputConfigLoadTest, TriggersWithoutActionsOrColoursTakeTheSwitchesOrKeepThePrevious) {
    auto controller = load(R"({ "areas": [ { "name": "ONE" } ],
      "switches": [ { "areas": ["ONE"],
                      "actions": { "press": [ { "name": "SHARED" } ] },
                      "triggers": [ { "type": "KEY", "key": "a", "colours": { "repeat": 7 } },
                                    { "type": "KEY", "key": "b", "actions": { "press": [ { "name": "OWN" } ] } } ] } ] })");
    const Switch& first = *controller->getSwitchController().get(1);
    const Switch& second = *controller->getSwitchController().get(2);
    EXPECT_THAT(pressNames(first), ElementsAre("SHARED"));
    EXPECT_THAT(pressNames(second), ElementsAre("OWN"));
    EXPECT_EQ(first.getColours().repeat, 7u);
    EXPECT_EQ(second.getColours().repeat, 7u);
}

// Each trigger reads the first source present in this order: its own timing_name, its own timing,
// the switch's timing_name, the switch's timing. Trigger a gets 1 and b gets 2. Trigger c has
// neither, so it gets 3 from switch_record rather than the switch's inline 4. Trigger d's switch
// has only inline timing, so it gets 4.
TEST_F(InputConfigLoadTest, TimingComesFromTheFirstSourcePresent) {
    FakeRefs refs;
    refs.addTiming("trigger_record", 1, 0, 0, 0);
    refs.addTiming("switch_record", 3, 0, 0, 0);
    auto controller = load(R"({ "areas": [ { "name": "ONE" } ],
      "switches": [ { "areas": ["ONE"], "timing_name": "switch_record", "timing": { "dwell": 4 },
                      "triggers": [ { "type": "KEY", "key": "a", "timing_name": "trigger_record", "timing": { "dwell": 2 } },
                                    { "type": "KEY", "key": "b", "timing": { "dwell": 2, "repeat": 5, "hold": 6, "hold_repeat": 7 } },
                                    { "type": "KEY", "key": "c" } ] },
                    { "areas": ["ONE"], "timing": { "dwell": 4 }, "triggers": [ { "type": "KEY", "key": "d" } ] } ] })",
                           &refs);
    std::vector<int> dwell;
    for (size_t i = 1; i <= 4; ++i)
        dwell.push_back(controller->getSwitchController().get(i)->getTrigger().getDwellTime());
    EXPECT_THAT(dwell, ElementsAre(1, 2, 3, 4));
    // Trigger b's inline timing carries all four fields through, not just dwell.
    const TriggerId& full = controller->getSwitchController().get(2)->getTrigger();
    EXPECT_EQ(full.getRepeatTime(), 5);
    EXPECT_EQ(full.getHoldTime(), 6);
    EXPECT_EQ(full.getHoldRepeatTime(), 7);
}

// The pointer's tolerance is one for the screen: the file's own, else the references', else none.
// It counts only where the pointer dwells; a screen of keys and clicks follows every move.
TEST_F(InputConfigLoadTest, ThePointersDwellToleranceIsTheFilesOrElseTheReferences) {
    FakeRefs refs;
    refs.tolerance = 4;
    // Each case names its expectation in what, so a failure shows which source was wrong.
    const struct {
        const char* what;
        const char* own;  // the root's field, or empty
        bool withRefs;
        const char* trigger;
        float tolerance;
    } cases[] = {
        {"the references'", "", true, "DWELL", 4},
        {"the file's own", R"("dwell_tolerance": 2,)", true, "DWELL", 2},
        {"the file's own none", R"("dwell_tolerance": 0,)", true, "DWELL", 0},
        {"the file's own, loaded without references", R"("dwell_tolerance": 2,)", false, "DWELL", 2},
        {"none at all", "", false, "DWELL", 0},
        {"a screen without pointer dwells", R"("dwell_tolerance": 2,)", true, "STEP", 0},
    };
    // The root's own field is spliced in ahead of areas. The trigger has no key, and the switch
    // dwells for 100.
    for (const auto& c : cases) {
        auto controller = load("{ " + std::string(c.own) + R"( "areas": [ { "name": "ONE" } ],
          "switches": [ { "areas": ["ONE"], "triggers": [ { "type": ")" +
                                   c.trigger + R"(" } ], "timing": { "dwell": 100 } } ] })",
                               c.withRefs ? &refs : nullptr);
        // The tolerance is read from the input handler, not from the switch.
        EXPECT_EQ(controller->getInputHandler().dwellTolerance(), c.tolerance) << c.what;
    }
}

// A REF: prefix is matched case-sensitively, and spaces and tabs around the alias name are
// dropped. The lowercase "ref:GREETING" is therefore kept as written.
TEST_F(InputConfigLoadTest, ReferencesResolveTextsAndTriggerLists) {
    FakeRefs refs;
    refs.addKeyToList("keys", "p");
    refs.addKeyToList("keys", "q");
    auto controller = load(R"({ "areas": [ { "name": "ONE", "label": "REF: GREETING \t", "sel_label": "ref:GREETING",
                                              "colour": "REF:GREEN" } ],
      "switches": [ { "areas": ["ONE"], "trigger_list": "keys", "triggers": [ { "type": "KEY", "key": "z" } ] } ] })",
                           &refs);
    const Input::IScreenArea& area = *controller->getScreenAreaController().getAreas()[0];
    EXPECT_EQ(area.getLabel(), "Hello");
    EXPECT_EQ(area.getSelLabel(), "ref:GREETING");
    EXPECT_EQ(area.getColour(), "0x00ff00ff");
    // trigger_list takes the place of the inline triggers, so z makes no switch and only p and q
    // do. The single area is its own prev and next.
    EXPECT_THAT(switchesOf(*controller), ElementsAre("ONE<ONE|ONE>:p", "ONE<ONE|ONE>:q"));
}

// Every name a file uses leads somewhere: its own areas, the references' aliases, timing records
// and trigger lists, the bindings of EXTERNAL slots and the actions the handler runs. A name that
// led nowhere used to be taken as written, the switch or text quietly doing nothing.
struct LoadFault {
    // Doubles as the test-name suffix through the generator below.
    const char* label;
    std::string json;
    // An empty reason means the load must succeed.
    std::string reason;  // the load's error
};

// Makes gtest print the case's label instead of the struct's raw bytes.
void PrintTo(const LoadFault& fault, std::ostream* out) { *out << fault.label; }

// Runs the actions named "RUN" and "SPEED", the latter with a number.
class KnownActions : public RecordingHandler {
public:
    // An empty string means the action is accepted. Only RUN, and SPEED with the parameter "1",
    // pass. Since AllLeadSomewhere loads with GOTO_AREA, the tests expect GOTO_AREA to be checked
    // by the loader's own area lookup rather than here.
    std::string actionFault(const Input::ActionSite&, const Input::ActionId& action) const override {
        if (action.getName() == "RUN") return "";
        if (action.getName() != "SPEED") return "\"" + action.getName() + "\" is no action";
        return action.getParam() == "1" ? "" : "SPEED \"" + action.getParam() + "\": not a number";
    }
};

// Resolves EXTERNAL slots of key 'b' only.
class OneBinding : public TriggerId::IExternals {
public:
    // Every key resolves to the trigger 'B', whatever its code. Only bindingFault decides which
    // slots count as bound.
    TriggerId getKeyTrigger(KeyCode) override { return TriggerId::makeKey('B', 0); }
    TriggerId getMouseTrigger(uint32_t) override { return {}; }
    TriggerId getJoypadTrigger(uint32_t) override { return {}; }
    // Only key 'b' has a binding. Any other key, including z in ExternalSlotWithoutBinding, gets
    // the reason "no binding".
    std::string bindingFault(KeyCode key, uint32_t, uint32_t) override { return key == 'b' ? "" : "no binding"; }
};

class NamesLeadingNowhere : public ::testing::TestWithParam<LoadFault> {
protected:
    // The externals pointer is static, so it is set per case. It is cleared in TearDown so no
    // later test reaches this fixture's destroyed member.
    void SetUp() override { TriggerId::externals = &m_bindings; }
    void TearDown() override { TriggerId::externals = nullptr; }

    OneBinding m_bindings;
};

// Every case's JSON continues the areas array after ONE and TWO and closes the root. A style's
// font must be one of the two names in fonts.
TEST_P(NamesLeadingNowhere, FailTheLoadNamingTheField) {
    FakeRefs refs;
    refs.addTiming("menu_dwell", 500, 0, 0, 0);
    refs.addKeyToList("keys", "p");
    ConfigParser parser;
    KnownActions handler;
    bool loaded = false;
    const std::vector<std::string> fonts = {"DEFAULT", "BOLD"};
    const std::string json = R"({ "areas": [ { "name": "ONE" }, { "name": "TWO" }, )" + GetParam().json + " }";
    const std::string reason = parser.load(json, &handler, &refs, &loaded, &fonts)->loadError();
    // The load succeeds exactly when the case expects no reason.
    EXPECT_EQ(loaded, GetParam().reason.empty());
    EXPECT_EQ(reason, GetParam().reason);
}

// The label becomes the test name, so each must be a valid, unique identifier.
INSTANTIATE_TEST_SUITE_P(
    Input, NamesLeadingNowhere,
    ::testing::Values(
        LoadFault{"AllLeadSomewhere", R"({ "name": "THREE", "label": "REF:GREETING", "colour": "REF:GREEN",
            "style": "0xffffffff,1.5,BOLD,1", "groups": ["ONE"] } ],
          "switches": [ { "areas": ["ONE", "TWO"], "timing_name": "menu_dwell",
            "triggers": [ { "type": "KEY", "key": "KEY_SPACE" }, { "type": "EXTERNAL", "key": "b" } ],
            "actions": { "press": [ { "name": "RUN" }, { "name": "GOTO_AREA", "param": "[NEXT_AREA]" },
                                    { "name": "SPEED", "param": "1" } ] } },
            { "areas": ["*ALL*"], "trigger_list": "keys",
              "actions": { "hold": [ { "name": "GOTO_AREA", "param": "[GOTOCURAREA]" } ] } } ])",
                  ""},
        LoadFault{"AreaNamedTwice", R"({ "name": "ONE" } ])", "area 2 ONE field name: named twice"},
        LoadFault{"UnknownAlias", R"({ "name": "THREE", "sel_label": "REF:FAREWELL" } ])",
                  "area 2 THREE field sel_label: no alias FAREWELL"},
        LoadFault{"GroupOfNoArea", R"({ "name": "THREE", "groups": ["ONE", "FOUR"] } ])",
                  "area 2 THREE field groups[1]: no area FOUR"},
        LoadFault{"ColourThatIsNone", R"({ "name": "THREE", "sel_colour": "green" } ])",
                  "area 2 THREE field sel_colour: \"green\" is not 0xRRGGBBAA"},
        LoadFault{"ColourFromAnAliasThatIsNone", R"({ "name": "THREE", "colour": "REF:GREETING" } ])",
                  "area 2 THREE field colour: \"Hello\" is not 0xRRGGBBAA"},
        LoadFault{"StyleOfNoSize", R"({ "name": "THREE", "style": "0xffffffff,big" } ])",
                  "area 2 THREE field style: size \"big\" is no number above 0 up to 20"},
        LoadFault{"StyleOfNoFont", R"({ "name": "THREE", "sel_style": "0xffffffff,1,FANCY" } ])",
                  "area 2 THREE field sel_style: font \"FANCY\" is none of the configuration's fonts"},
        LoadFault{"StyleOfFiveParts", R"({ "name": "THREE", "style": "0xffffffff,1,BOLD,1,2" } ])",
                  "area 2 THREE field style: more than four parts (colour, size, font, letter spacing)"},
        LoadFault{"SwitchOfNoArea", R"({ "name": "THREE" } ], "switches": [ { "areas": ["ONE", "FOUR"],
            "triggers": [ { "type": "KEY", "key": "a" } ] } ])",
                  "switch 0 field areas[1]: no area FOUR"},
        LoadFault{"UnknownTriggerList", R"({ "name": "THREE" } ], "switches": [ { "areas": ["ONE"],
            "trigger_list": "letters" } ])",
                  "switch 0 field trigger_list: no trigger list letters"},
        LoadFault{"UnknownTiming", R"({ "name": "THREE" } ], "switches": [ { "areas": ["ONE"],
            "triggers": [ { "type": "KEY", "key": "a", "timing_name": "menu_dwel" } ] } ])",
                  "switch 0 field triggers[0].timing_name: unknown timing menu_dwel"},
        LoadFault{"KeyOfNoName", R"({ "name": "THREE" } ], "switches": [ { "areas": ["ONE"],
            "triggers": [ { "type": "KEY", "key": "a" }, { "type": "KEY", "key": "KEY_FOO" } ] } ])",
                  "switch 0 field triggers[1].key: \"KEY_FOO\" is no key: one character, a name such as KEY_SPACE or a "
                  "number 0 to 255"},
        LoadFault{"KeyCodePastAByte", R"({ "name": "THREE" } ], "switches": [ { "areas": ["ONE"],
            "triggers": [ { "type": "KEY", "key": "300" } ] } ])",
                  "switch 0 field triggers[0].key: \"300\" is no key: one character, a name such as KEY_SPACE or a "
                  "number 0 to 255"},
        LoadFault{"TriggerOfNoType", R"({ "name": "THREE" } ], "switches": [ { "areas": ["ONE"],
            "triggers": [ { "type": 12, "key": "a" } ] } ])",
                  "switch 0 field triggers[0].type: 12 is no trigger type"},
        LoadFault{"ExternalSlotWithoutBinding", R"({ "name": "THREE" } ], "switches": [ { "areas": ["ONE"],
            "triggers": [ { "type": "EXTERNAL", "key": "z" } ] } ])",
                  "switch 0 field triggers[0].key: no binding"},
        LoadFault{"EmptyExternalSlot", R"({ "name": "THREE" } ], "switches": [ { "areas": ["ONE"],
            "triggers": [ { "type": "EXTERNAL" } ] } ])",
                  "switch 0 field triggers[0].type: an EXTERNAL trigger names its binding by a key, mouse buttons or "
                  "joypad bits"},
        LoadFault{"UnknownAction", R"({ "name": "THREE" } ], "switches": [ { "areas": ["ONE"],
            "triggers": [ { "type": "KEY", "key": "a" } ],
            "actions": { "press": [ { "name": "RUN" } ], "held_release": [ { "name": "JUMP" } ] } } ])",
                  "switch 0 field actions.held_release[0]: \"JUMP\" is no action"},
        LoadFault{"ActionParameterUnread", R"({ "name": "THREE" } ], "switches": [ { "areas": ["ONE"],
            "triggers": [ { "type": "KEY", "key": "a", "actions": { "release": [ { "name": "SPEED", "param": "fast" } ] } } ] } ])",
                  "switch 0 field triggers[0].actions.release[0]: SPEED \"fast\": not a number"},
        LoadFault{"GotoAreaOfNoArea", R"({ "name": "THREE" } ], "switches": [ { "areas": ["ONE"],
            "triggers": [ { "type": "KEY", "key": "a" } ],
            "actions": { "press": [ { "name": "GOTO_AREA", "param": "FOUR" } ] } } ])",
                  "switch 0 field actions.press[0]: GOTO_AREA \"FOUR\": no area of that name"},
        LoadFault{"GotoAreaOfAPlaceholderMadeNoArea", R"({ "name": "THREE" } ], "switches": [ { "areas": ["ONE"],
            "triggers": [ { "type": "KEY", "key": "a" } ],
            "actions": { "press": [ { "name": "GOTO_AREA", "param": "[AREA_NAME]_VAL" } ] } } ])",
                  "switch 0 field actions.press[0]: GOTO_AREA \"ONE_VAL\": no area of that name"}),
    [](const auto& info) { return std::string(info.param.label); });

// The first load fails because the file has no areas, so *ALL* expands to none. The second fails
// because the switch gives neither triggers nor a trigger_list. The third and fourth use an empty
// FakeRefs, so the named list and the switch's timing_name both resolve to nothing.
TEST_F(InputConfigLoadTest, SwitchesThatCannotBeMadeFailTheLoadWithTheReason) {
    FakeRefs refs;
    EXPECT_FALSE(loads(R"({ "switches": [ { "areas": ["*ALL*"], "triggers": [ { "type": "KEY", "key": "a" } ] } ] })"));
    EXPECT_EQ(reason, "switch 0 field areas: no areas");
    EXPECT_FALSE(loads(R"({ "areas": [ { "name": "ONE" } ], "switches": [ { "areas": ["ONE"] } ] })"));
    EXPECT_THAT(reason, ::testing::HasSubstr("no triggers"));
    EXPECT_FALSE(loads(R"({ "areas": [ { "name": "ONE" } ],
      "switches": [ { "areas": ["ONE"], "trigger_list": "absent" } ] })",
                       &refs));
    EXPECT_EQ(reason, "switch 0 field trigger_list: no trigger list absent");
    EXPECT_FALSE(loads(R"({ "areas": [ { "name": "ONE" } ],
      "switches": [ { "areas": ["ONE"], "timing_name": "menu_nosuch", "triggers": [ { "type": "KEY", "key": "a" } ] } ] })",
                       &refs));
    EXPECT_THAT(reason, ::testing::HasSubstr("unknown timing menu_nosuch"));
}

}  // namespace
