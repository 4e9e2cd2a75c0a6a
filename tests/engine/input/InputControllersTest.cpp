/*
 * Tests InputControllers, which loads named InputControllers from JSON files checked against the
 * schema data/InputConfig.fbs, keeps one of them current and sends every controller's actions to a
 * handler shared through setActionHandler. The fixture makes a fresh temporary folder for each
 * test, writes each input file there with write() and removes the folder afterwards. The tests
 * cover which files are refused and the exact loadError text, and how the current area name
 * carries over when another controller becomes current. They also check how the pointer's last
 * reported position decides whether its first report on a newly current screen chooses, and how
 * presses held across screen changes are kept from firing stray releases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/devices/KeyCodes.h"
#include "engine/input/InputControllers.h"

namespace {

using Input::InputControllers;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Both files share ANYWHERE and SHARED; FIRST_ONLY exists only here, and the ENTER versus ENTER2
// names tell which controller fired.
const std::string kFirst = R"({ "areas": [ { "name": "ANYWHERE" }, { "name": "SHARED" }, { "name": "FIRST_ONLY" } ],
  "switches": [ { "areas": ["*ALL*"], "triggers": [ { "type": "ENTERLEAVE" } ],
                  "actions": { "press": [ { "name": "ENTER", "param": "[AREA_NAME]" } ] } } ] })";
const std::string kSecond = R"({ "areas": [ { "name": "ANYWHERE" }, { "name": "SHARED" } ],
  "switches": [ { "areas": ["*ALL*"], "triggers": [ { "type": "ENTERLEAVE" } ],
                  "actions": { "press": [ { "name": "ENTER2", "param": "[AREA_NAME]" } ] } } ] })";

class InputControllersTest : public ::testing::Test {
protected:
    InputControllersTest() {
        // mkdtemp replaces the trailing XXXXXX in place with a unique suffix and creates the
        // folder, which is why pattern is passed as writable data and read back afterwards.
        std::string pattern = ::testing::TempDir() + "zelmo-input-XXXXXX";
        // A failure is only recorded with ADD_FAILURE; the constructor goes on rather than
        // aborting.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create " << pattern;
        folder = pattern;
        // The schema is loaded once per fixture, before any test calls load.
        EXPECT_TRUE(controllers.loadSchema("data/InputConfig.fbs"));
        // The same RecordingHandler object serves every controller loaded later, which
        // ControllersSendToTheSharedHandler checks.
        controllers.setActionHandler(handler);
    }
    ~InputControllersTest() override {
        // The error_code overload keeps remove_all from throwing out of the destructor if the
        // folder is gone or was never made.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string write(const std::string& name, const std::string& contents) {
        const std::string path = folder + "/" + name;
        // The temporary ofstream is closed at the end of this statement, so the file is complete
        // before the path is returned; writing the same name again overwrites it.
        std::ofstream(path) << contents;
        return path;
    }

    std::string folder;
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    InputControllers controllers;
};

// A screen whose file has no switches answered nothing, not even Escape; an empty list is none.
TEST_F(InputControllersTest, AFileOfNoSwitchesIsRefused) {
    // Three ways to have no switches: areas only, an empty switches list, and an empty object;
    // each gives the same error and registers nothing under NONE.
    for (const char* json : {R"({ "areas": [ { "name": "ANYWHERE" } ] })", R"({ "switches": [] })", "{}"}) {
        const std::string path = write("none.json", json);
        EXPECT_FALSE(controllers.load("NONE", path, nullptr)) << json;
        EXPECT_EQ(controllers.loadError(), "Failed to create input NONE from: " + path +
                                               ": field switches: missing: the screen would answer nothing")
            << json;
        EXPECT_EQ(controllers.find("NONE"), nullptr) << json;
    }
}

TEST_F(InputControllersTest, TheSelectionFollowsTheAreaNameToTheNextController) {
    ASSERT_TRUE(controllers.load("FIRST", write("first.json", kFirst), nullptr));
    ASSERT_TRUE(controllers.load("SECOND", write("second.json", kSecond), nullptr));
    // Loading registers controllers but makes none current, so there is no area name yet.
    EXPECT_EQ(controllers.getCurrent(), nullptr);
    EXPECT_EQ(controllers.getCurrentAreaName(), "");

    controllers.setCurrent("FIRST");
    // Becoming current with no earlier area lands on ANYWHERE.
    EXPECT_EQ(controllers.getCurrentAreaName(), "ANYWHERE");
    controllers.getCurrent()->gotoArea("SHARED");
    handler->take();
    // SECOND also has an area named SHARED, so the selection carries over and SECOND's own enter
    // action fires for it.
    controllers.setCurrent("SECOND");
    EXPECT_EQ(controllers.getCurrentName(), "SECOND");
    EXPECT_EQ(controllers.getCurrentAreaName(), "SHARED");
    EXPECT_THAT(handler->take(), ElementsAre("ENTER2(SHARED)"));

    controllers.setCurrent("FIRST");
    // FIRST_ONLY has no match in SECOND, so making SECOND current falls back to ANYWHERE.
    controllers.getCurrent()->gotoArea("FIRST_ONLY");
    controllers.setCurrent("SECOND");
    EXPECT_EQ(controllers.getCurrentAreaName(), "ANYWHERE");
}

TEST_F(InputControllersTest, MakingTheCurrentControllerCurrentAgainReentersItsArea) {
    ASSERT_TRUE(controllers.load("FIRST", write("first.json", kFirst), nullptr));
    controllers.setCurrent("FIRST");
    controllers.getCurrent()->gotoArea("SHARED");
    handler->take();
    // Setting the controller that is already current again still re-enters its area, firing
    // ENTER(SHARED) once more.
    controllers.setCurrent("FIRST");
    EXPECT_THAT(handler->take(), ElementsAre("ENTER(SHARED)"));
}

// CHOICE covers the left half of ANYWHERE, so a pointer at x below 50 lies on it; its switch has
// no actions, since these tests read only the area name.
const std::string kPointed = R"({ "areas": [
    { "name": "ANYWHERE", "rect": { "x": 0, "y": 0, "width": 100, "height": 100 } },
    { "name": "CHOICE", "rect": { "x": 0, "y": 0, "width": 50, "height": 100 } } ],
  "switches": [ { "areas": ["CHOICE"], "triggers": [ { "type": "KEY", "key": "c" } ] } ] })";

// Each time a controller becomes current, its screen opens under a pointer that may lie anywhere:
// the pointer chooses only once it moves there. Where nothing has reported the pointer yet, the
// first report tells where it lies.
TEST_F(InputControllersTest, ThePointerChoosesOnlyOnceItMovesOnTheNewScreen) {
    ASSERT_TRUE(controllers.load("FIRST", write("first.json", kFirst), nullptr));
    ASSERT_TRUE(controllers.load("POINTED", write("pointed.json", kPointed), nullptr));
    controllers.setCurrent("POINTED");
    // Nothing has reported the pointer before, so this first report only says where it lies, even
    // though (10, 50) is inside CHOICE.
    controllers.getCurrent()->onMouse(10, 50, 0, 0, false);
    EXPECT_EQ(controllers.getCurrentAreaName(), "ANYWHERE");
    // One pixel of movement from there is a real move and chooses CHOICE.
    controllers.getCurrent()->onMouse(11, 50, 0, 0, false);
    EXPECT_EQ(controllers.getCurrentAreaName(), "CHOICE");
    // The loop runs twice to show that each reopening rests the pointer again at its last
    // position, (11, 50), so reporting that same point chooses nothing.
    for (int opened = 0; opened < 2; ++opened) {
        controllers.setCurrent("FIRST");
        controllers.setCurrent("POINTED");
        controllers.getCurrent()->onMouse(11, 50, 0, 0, false);
        EXPECT_EQ(controllers.getCurrentAreaName(), "ANYWHERE") << "reported again where it lay";
    }
}

// A head tracker moves the pointer once onto a choice and holds it there: that one move, the first
// report on the new screen, chooses, as the pointer was last seen elsewhere on the screen before.
TEST_F(InputControllersTest, ASingleMoveOntoAChoiceOfTheNewScreenChoosesIt) {
    ASSERT_TRUE(controllers.load("FIRST", write("first.json", kFirst), nullptr));
    ASSERT_TRUE(controllers.load("POINTED", write("pointed.json", kPointed), nullptr));
    controllers.setCurrent("FIRST");
    // Reporting through the collection rather than the current controller records (80, 50) as the
    // pointer's last position, over ANYWHERE of FIRST.
    controllers.onMouse(80, 50, 0, 0, false);
    controllers.setCurrent("POINTED");
    // (10, 50) differs from the remembered (80, 50), so this first report on POINTED is already a
    // move and chooses CHOICE.
    controllers.onMouse(10, 50, 0, 0, false);
    EXPECT_EQ(controllers.getCurrentAreaName(), "CHOICE");

    // Last seen on this screen: after a screen where it made no report, it still lies there.
    controllers.setCurrent("FIRST");
    // FIRST got no report in between, so the pointer is still remembered at (10, 50); the same
    // report chooses nothing, and moving to (12, 50) does.
    controllers.setCurrent("POINTED");
    controllers.onMouse(10, 50, 0, 0, false);
    EXPECT_EQ(controllers.getCurrentAreaName(), "ANYWHERE");
    controllers.onMouse(12, 50, 0, 0, false);
    EXPECT_EQ(controllers.getCurrentAreaName(), "CHOICE");
}

// CHOICE answers a key, a mouse button and a pad trigger with PRESS and RELEASE; both controllers
// of the test below are loaded from this one file.
const std::string kTaken = R"({ "areas": [ { "name": "ANYWHERE" }, { "name": "CHOICE" } ],
  "switches": [ { "areas": ["CHOICE"],
                  "triggers": [ { "type": "KEY", "key": "KEY_SPACE" }, { "type": "MOUSE", "mouse": 1 },
                                { "type": "JPAD", "joypad": 256 } ],
                  "actions": { "press": [ { "name": "PRESS" } ], "release": [ { "name": "RELEASE" } ] } } ] })";

// A press taken on one screen opens another, where it is let go of; coming back to the first
// screen later, that screen must not take a release of the same key or button for the end of
// the press it saw then: the release belongs to a press it never saw (the one that brought the
// player back), and would act on whatever is lit there now.
TEST_F(InputControllersTest, AReleaseOfAPressMadeOnAnotherScreenDoesNothingOnComingBack) {
    // padUp is four pad buttons at rest; padDown holds only the first of them.
    const std::vector<int> padUp(4, 0);
    const std::vector<int> padDown = {1, 0, 0, 0};
    const struct {
        const char* input;
        std::function<void(Input::InputController&, bool)> send;
        bool reportedWhileHeld;  // a pad tells what it holds every frame
    } inputs[] = {
        {"key", [](Input::InputController& c, bool down) { c.onKey(Devices::KEY_SPACE, 0, down); }, false},
        {"mouse button", [](Input::InputController& c, bool down) { c.onMouse(10, 10, 0, 1, down); }, false},
        {"pad button", [&](Input::InputController& c, bool down) { c.onJoypad(0, 0, 0, down ? padDown : padUp); },
         true},
    };
    // Each input kind reloads FIRST and SECOND, replacing the controllers of the earlier round.
    for (const auto& each : inputs) {
        SCOPED_TRACE(each.input);
        ASSERT_TRUE(controllers.load("FIRST", write("taken.json", kTaken), nullptr));
        ASSERT_TRUE(controllers.load("SECOND", write("taken.json", kTaken), nullptr));
        controllers.setCurrent("FIRST");
        controllers.getCurrent()->gotoArea("CHOICE");
        // The press on FIRST is taken; the player then moves on to SECOND with it still held.
        each.send(*controllers.getCurrent(), true);
        EXPECT_THAT(handler->take(), ElementsAre("PRESS()"));
        controllers.setCurrent("SECOND");  // the press took the player on, still held
        // This release on SECOND belongs to a press SECOND never saw, and the take below shows it
        // fired nothing.
        each.send(*controllers.getCurrent(), false);
        controllers.getCurrent()->gotoArea("CHOICE");
        each.send(*controllers.getCurrent(), true);
        EXPECT_THAT(handler->take(), ElementsAre("PRESS()"));
        controllers.setCurrent("FIRST");  // and back, still held
        // Back on FIRST with the second press still held; take() clears whatever going to CHOICE
        // recorded.
        controllers.getCurrent()->gotoArea("CHOICE");
        handler->take();
        // A pad reports its held state every frame, so the held button is sent again first; the
        // check below shows this repeat fires no PRESS either.
        if (each.reportedWhileHeld) each.send(*controllers.getCurrent(), true);
        each.send(*controllers.getCurrent(), false);
        EXPECT_THAT(handler->take(), IsEmpty()) << "the release of a press made on the other screen";
        each.send(*controllers.getCurrent(), true);
        each.send(*controllers.getCurrent(), false);
        EXPECT_THAT(handler->take(), ElementsAre("PRESS()", "RELEASE()")) << "the next press and release are taken";
    }
}

TEST_F(InputControllersTest, AnUnknownCurrentNameLeavesNoCurrentController) {
    ASSERT_TRUE(controllers.load("FIRST", write("first.json", kFirst), nullptr));
    controllers.setCurrent("FIRST");
    // An unknown name does not keep FIRST current; the collection is left with none.
    controllers.setCurrent("NOSUCH");
    EXPECT_EQ(controllers.getCurrent(), nullptr);
    EXPECT_EQ(controllers.getCurrentAreaName(), "");
}

TEST_F(InputControllersTest, LoadingAgainReplacesTheControllerOfThatName) {
    ASSERT_TRUE(controllers.load("FIRST", write("first.json", kFirst), nullptr));
    controllers.setCurrent("FIRST");
    // Same name, different file: the new controller takes FIRST's place and starts with no area
    // though FIRST was current, and nothing is registered under SECOND.
    ASSERT_TRUE(controllers.load("FIRST", write("second.json", kSecond), nullptr));
    const Input::InputController* replaced = controllers.find("FIRST");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->getCurrentAreaName(), "");
    EXPECT_EQ(controllers.find("SECOND"), nullptr);
}

TEST_F(InputControllersTest, AFileThatDoesNotParseFailsWithTheParsersLineAndColumn) {
    EXPECT_FALSE(controllers.load("BROKEN", write("broken.json", "{ \"areas\": [ { \"name\": } ] }"), nullptr));
    EXPECT_THAT(controllers.loadError(), ::testing::StartsWith("Failed to create input BROKEN from: /"));
    EXPECT_THAT(controllers.loadError(), HasSubstr("broken.json:1: 24: error: "));
    EXPECT_EQ(controllers.find("BROKEN"), nullptr);
}

TEST_F(InputControllersTest, AControllerThatDoesNotLoadIsNotRegistered) {
    // The switch names an area but has no triggers.
    const std::string path =
        write("empty.json", R"({ "areas": [ { "name": "X" } ], "switches": [ { "areas": ["X"] } ] })");
    EXPECT_FALSE(controllers.load("EMPTY", path, nullptr));
    EXPECT_EQ(controllers.loadError(),
              "Failed to create input EMPTY from: " + path + ": switch 0 field triggers: no triggers");
    EXPECT_EQ(controllers.find("EMPTY"), nullptr);
    // A successful load clears the error left by the failed one.
    EXPECT_TRUE(controllers.load("FIRST", write("first.json", kFirst), nullptr));
    EXPECT_EQ(controllers.loadError(), "");
}

// Numbers of an input file that would bring down the overlay's drawing, put a choice where no
// pointer reaches it or stop the screen answering: (field, value) -> the one line the player sees.
TEST_F(InputControllersTest, NumbersOutOfRangeFailNamingTheFileAreaAndField) {
    struct Case {
        std::string field;  // of the area PLAY, the root or the switch's trigger timing
        std::string value;
        std::string line;  // after "Failed to create input PLAY from: <path>: "; empty: loads
    };
    // An empty line means the file loads and loadError is empty; x 80 with width 20 ends at 100,
    // inside the window, while y 95 with height 10 reaches 105 and is refused.
    const std::vector<Case> cases = {
        {"rect", R"({"x": 80, "y": 0, "width": 20, "height": 100})", ""},
        {"rect", R"({"x": 50, "y": 50, "width": 100, "height": 100}, "centred": true)", ""},
        {"rect", R"({"x": nan, "y": 10, "width": 20, "height": 10})",
         "area 1 PLAY field rect.x: must be a finite number"},
        {"rect", R"({"x": 10, "y": inf, "width": 20, "height": 10})",
         "area 1 PLAY field rect.y: must be a finite number"},
        {"rect", R"({"x": 10, "y": 10, "width": -nan, "height": 10})",
         "area 1 PLAY field rect.width: must be a finite number"},
        {"rect", R"({"x": 40, "y": 10, "width": -20, "height": 10})", "area 1 PLAY field rect.width: must be above 0"},
        {"rect", R"({"x": 10, "y": 10, "width": 20, "height": 0})", "area 1 PLAY field rect.height: must be above 0"},
        {"rect", R"({"x": 500, "y": 10, "width": 20, "height": 10})",
         "area 1 PLAY field rect: must lie within the window, 0 to 100 percent"},
        {"rect", R"({"x": 10, "y": 95, "width": 20, "height": 10})",
         "area 1 PLAY field rect: must lie within the window, 0 to 100 percent"},
        {"rect", R"({"x": 5, "y": 50, "width": 20, "height": 10}, "centred": true)",
         "area 1 PLAY field rect: must lie within the window, 0 to 100 percent"},
        {"cool_down", "nan", "field cool_down: must be 0 to 60000"},
        {"cool_down", "-5", "field cool_down: must be 0 to 60000"},
        {"timing", R"({"hold": -1})", "switch 0 field triggers[0].timing.hold: must be 0 to 60000"},
        {"timing", R"({"dwell": 2000000000})", "switch 0 field triggers[0].timing.dwell: must be 0 to 60000"},
        {"timing", R"({"debounce": -40})", "switch 0 field triggers[0].timing.debounce: must be 0 to 60000"},
        {"dwell_tolerance", "25", ""},
        {"dwell_tolerance", "40", "field dwell_tolerance: must be 0 to 25 percent of the window's height"},
        {"dwell_tolerance", "nan", "field dwell_tolerance: must be 0 to 25 percent of the window's height"},
        {"dwell_tolerance", "-1", "field dwell_tolerance: must be 0 to 25 percent of the window's height"},
    };
    for (const Case& c : cases) {
        // Each case changes one place in an otherwise fixed file: a rect on PLAY, a root field, or
        // a timing on the trigger; for cool_down -5 the root part is "cool_down": -5, placed
        // before areas.
        const std::string area = c.field == "rect" ? R"(, "rect": )" + c.value : "";
        const bool ofTheRoot = c.field == "cool_down" || c.field == "dwell_tolerance";
        const std::string root = ofTheRoot ? "\"" + c.field + "\": " + c.value + ", " : "";
        const std::string timing = c.field == "timing" ? R"(, "timing": )" + c.value : "";
        // PLAY comes after ANYWHERE as area 1, which is why the messages say area 1 PLAY; its
        // single KEY switch is switch 0, with trigger 0.
        const std::string path = write("play.json", "{ " + root + R"("areas": [ { "name": "ANYWHERE" },
            { "name": "PLAY")" + area + R"( } ],
          "switches": [ { "areas": ["PLAY"], "triggers": [ { "type": "KEY", "key": "a")" +
                                                        timing + " } ] } ] }");
        // Every case loads under the one name PLAY, writing play.json afresh.
        const bool loaded = controllers.load("PLAY", path, nullptr);
        EXPECT_EQ(loaded, c.line.empty()) << c.field << " " << c.value;
        EXPECT_EQ(controllers.loadError(),
                  c.line.empty() ? "" : "Failed to create input PLAY from: " + path + ": " + c.line)
            << c.field << " " << c.value;
    }
}

TEST_F(InputControllersTest, ControllersSendToTheSharedHandler) {
    ASSERT_TRUE(controllers.load("FIRST", write("first.json", kFirst), nullptr));
    controllers.setCurrent("FIRST");
    // FIRST's enter action reaches the fixture's handler, the one given to setActionHandler.
    controllers.getCurrent()->gotoArea("SHARED");
    EXPECT_THAT(handler->take(), ElementsAre("ENTER(SHARED)"));
}

TEST(InputControllersDeathTest, AnUnreadableFileStopsTheProgram) {
    InputControllers controllers;
    ASSERT_TRUE(controllers.loadSchema("data/InputConfig.fbs"));
    // An unreadable file ends the process with exit code 1 and the message on stderr; EXPECT_EXIT
    // runs the load in a child process, so the test run itself goes on.
    EXPECT_EXIT(controllers.load("GONE", "data/no-such-input.json", nullptr), ::testing::ExitedWithCode(1),
                "Failed to load: data/no-such-input.json");
}

}  // namespace
