// The input files name actions for the screens that show them; each action's parameter must be
// one that screen acts on, checked for every input method before any window shows. An action the
// screen did nothing with used to pass: a choice naming no page left the title without a working
// menu, a controls row of no control stopped the game when taken, a pause choice of no state
// ended the game. Now each stops the start with one line naming the file, the field and why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>

#include "engine/shell/AppContext.h"
#include "engine/util/Files.h"
#include "game/config/Config.h"
#include "game/startup/SetUp.h"
#include "tests/engine/gfx/RecordingTest.h"
#include "tests/engine/util/TempFolder.h"

namespace {

struct ScreenActionCase {
    const char* label;
    const char* file;     // in data/
    const char* pattern;  // the first match is replaced
    const char* replacement;
    std::string line;  // all of standard error but its line break, as a regex; empty for none
    int exitCode;
};

void PrintTo(const ScreenActionCase& c, std::ostream* out) { *out << c.label; }

// The start as main makes it, up to the window, on a copy of the shipped data with one change.
class ScreenActionsDeathTest : public RecordingTest, public ::testing::WithParamInterface<ScreenActionCase> {};

TEST_P(ScreenActionsDeathTest, StopTheStartUnlessTheScreenActsOnThem) {
    const ScreenActionCase& broken = GetParam();
    TempFolder folder;
    std::filesystem::copy("data", folder.path("data"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
    const std::string path = folder.path(std::string("data/") + broken.file);
    std::string text, reason;
    ASSERT_TRUE(Util::readFile(path, Util::FileLimit::kData, text, reason)) << reason;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, std::regex(broken.pattern))) << broken.pattern;
    folder.write(std::string("data/") + broken.file, text.substr(0, size_t(found.position(0))) + broken.replacement +
                                                         text.substr(size_t(found.position(0) + found.length(0))));
    EXPECT_EXIT(
        {
            if (chdir(folder.path("").c_str()) != 0) std::_Exit(2);
            Zelmo::loadConfig(Zelmo::kDefaultConfigName);
            AppContext context(false, 640, 480, false, 60, 0);
            // As main ends a start whose set-up failed.
            std::_Exit(Zelmo::setUp(Zelmo::CommandLine(), context) ? 0 : 1);
        },
        ::testing::ExitedWithCode(broken.exitCode), "^" + (broken.line.empty() ? "" : broken.line + "\n") + "$");
}

// The line the start stops with for an action of the input file, as a regex.
std::string lineOf(const std::string& input, const std::string& file, const std::string& field,
                   const std::string& fault) {
    return "Failed to create input " + input + " from: data/" + file + ": " + field + ": " + fault;
}

const std::string kTitleFile = "input/STANDARD/TITLE.json";
const std::string kTitleTakes =
    "the TITLE state takes NEWGAME, CONTROLS, OPTIONS, HELP, QUIT or BACK, or a page it shows: TITLE or SETTINGS";

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenActionsDeathTest,
    ::testing::Values(
        ScreenActionCase{"ShippedData", "config.json", "\"title\"", "\"title\"", "", 0},
        ScreenActionCase{"TitleChoiceOfNoPage", "input/STANDARD/TITLE.json", "\"param\": \"SETTINGS\"",
                         "\"param\": \"SETTING\"",
                         lineOf("TITLE", kTitleFile, "switch 4 field actions.press\\[0\\]",
                                "LOGIC_RETURN \"SETTING\": " + kTitleTakes),
                         1},
        ScreenActionCase{
            "TitleChoiceOfAnotherScreensInput", "input/STANDARD/TITLE.json", "\"param\": \"HELP\"",
            "\"param\": \"GAME\"",
            lineOf("TITLE", kTitleFile, "switch 5 field actions.press\\[0\\]", "LOGIC_RETURN \"GAME\": " + kTitleTakes),
            1},
        ScreenActionCase{"ControlsRowOfNoControl", "input/STANDARD/CONTROLS.json",
                         "\"LOGIC_RETURN\",\\s*\"param\": \"SET_UP\"", "\"LOGIC_RETURN\", \"param\": \"SET_FOO\"",
                         lineOf("CONTROLS", "input/STANDARD/CONTROLS.json", "switch 3 field actions.press\\[0\\]",
                                "LOGIC_RETURN \"SET_FOO\": the CONTROLS state takes DONE, BACK, DEFAULTS, SET_UP, "
                                "SET_DN, SET_LF, SET_RT, SET_ACT0, SET_ACT1 or SET_ACT2, or a page it shows: CONTROLS"),
                         1},
        ScreenActionCase{"PauseChoiceOfNoState", "input/STANDARD/PAUSE.json",
                         "\"LOGIC_RETURN\",\\s*\"param\": \"RESUME\"", "\"LOGIC_RETURN\", \"param\": \"RESUM\"",
                         lineOf("PAUSE", "input/STANDARD/PAUSE.json", "switch 3 field actions.press\\[0\\]",
                                "LOGIC_RETURN \"RESUM\": the PAUSE state takes QUIT or RESUME"),
                         1},
        ScreenActionCase{"GameOverGoingBack", "input/STANDARD/GAMEOVER.json", "\"param\": \"DONE\"",
                         "\"param\": \"BACK\"",
                         lineOf("GAMEOVER", "input/STANDARD/GAMEOVER.json", "switch 0 field actions.press\\[0\\]",
                                "LOGIC_RETURN \"BACK\": the GAMEOVER state takes DONE"),
                         1},
        ScreenActionCase{"GameEmptyCommand", "input/STANDARD/GAME.json", "\"param\": \"PAUSE\"", "\"param\": \"\"",
                         lineOf("GAME", "input/STANDARD/GAME.json", "switch 7 field actions.press\\[2\\]",
                                "LOGIC_RETURN \"\": names no command"),
                         1},
        ScreenActionCase{"PickerEmptyCommand", "INPUT-METHOD-PICK.json", "\"param\": \"PICK\"", "\"param\": \"\"",
                         lineOf("INPUT-METHOD", "INPUT-METHOD-PICK.json", "switch 10 field actions.press\\[0\\]",
                                "LOGIC_RETURN \"\": names no command"),
                         1},
        ScreenActionCase{"VolumeOfNoBus", "input/STANDARD/SETTINGS.json", "\"param\": \"MUSIC\"",
                         "\"param\": \"MUZIC\"",
                         lineOf("SETTINGS", "input/STANDARD/SETTINGS.json", "switch 7 field actions.press\\[0\\]",
                                "SOUND_DEC \"MUZIC\": names no volume of the settings page \\(MASTER, EFFECT, MUSIC, "
                                "SPEECH\\)"),
                         1},
        ScreenActionCase{"VolumeStepInTheGame", "input/STANDARD/GAME.json", "\"START_MOVE\"", "\"SOUND_INC\"",
                         lineOf("GAME", "input/STANDARD/GAME.json", "switch 0 field actions.press\\[0\\]",
                                "SOUND_INC \"UP\": the RUNNING state takes no SOUND_INC"),
                         1},
        ScreenActionCase{"OptionOfNoOption", "input/STANDARD/OPTIONS.json", "\"param\": \"PAGE1_VAL_PLAYER_HEALTH\"",
                         "\"param\": \"PAGE1_VAL_PLAYER_HEALT\"",
                         lineOf("OPTIONS", "input/STANDARD/OPTIONS.json", "switch 7 field actions.press\\[0\\]",
                                "OPTION_DEC \"PAGE1_VAL_PLAYER_HEALT\": no option OPT_PLAYER_HEALT with values in the "
                                "tuning table"),
                         1},
        ScreenActionCase{"OptionsAreaMissingOnAPage", "input/STANDARD/OPTIONS.json", "\"param\": \"NEXT\"",
                         "\"param\": \"NEXTT\"",
                         lineOf("OPTIONS", "input/STANDARD/OPTIONS.json", "switch 0 field actions.press\\[0\\]",
                                "GOTO_PAGE_AREA \"NEXTT\": no area PAGE1_NEXTT to go to on page 1"),
                         1},
        ScreenActionCase{"HelpTurningTheOptionsPages", "input/STANDARD/HELP.json", "\"param\": \"HELP\"",
                         "\"param\": \"OPT\"",
                         lineOf("HELP", "input/STANDARD/HELP.json", "switch 3 field actions.press\\[0\\]",
                                "PAGE_DEC \"OPT\": turns no page of this screen, whose page turns begin HELP"),
                         1},
        // Every method's files, whichever is chosen (here none yet).
        ScreenActionCase{"AnotherMethodsPause", "input/HEADTRACKER/PAUSE.json", "\"param\": \"RESUME\"",
                         "\"param\": \"CONTINUE\"",
                         lineOf("PAUSE", "input/HEADTRACKER/PAUSE.json", "switch [0-9]+ field actions.press\\[0\\]",
                                "LOGIC_RETURN \"CONTINUE\": the PAUSE state takes QUIT or RESUME"),
                         1}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
