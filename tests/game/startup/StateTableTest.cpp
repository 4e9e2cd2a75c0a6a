// The program's states as main registers them, run by the main loop's steps without a window:
// the start-up path to the title, first start and with a saved method, and the table's
// transitions between the screens and the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/shell/AppContext.h"
#include "game/config/Config.h"
#include "game/config/ConfigReaders.h"
#include "game/config/InputMethods.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/input/InputAction.h"
#include "game/input/InputActionHandler.h"
#include "game/startup/SetUp.h"
#include "game/world/GameLogic.h"
#include "tests/engine/gfx/RecordingTest.h"
#include "tests/engine/util/TempFolder.h"
#include "tests/game/startup/StartUp.h"

namespace {

using StartUpTest::StartUp;

constexpr uint8_t kSpace = ' ';
constexpr uint8_t kEscape = 27;

// The picker's first question: keyboard and mouse in the upper half, another way below.
constexpr float kStandardX = 50, kStandardY = 45;

TEST_F(StartUp, AFirstStartPicksTheMethodThenLoadsItAndPlaysTheIntroBeforeTheTitle) {
    start();
    step();
    ASSERT_EQ(state(), "PICK") << "no method saved: the picker comes first";
    EXPECT_EQ(controller(), "INPUT-METHOD");
    clickAt(kStandardX, kStandardY);
    EXPECT_EQ(Zelmo::getPref(Zelmo::Setting::kInputMethod), Zelmo::kStandardMethod);
    EXPECT_NE(savedPreferences().find("INPUT_METHOD = STANDARD"), std::string::npos) << "the choice is saved at once";
    ASSERT_EQ(stepOutOf("INIT"), "INTRO");
    EXPECT_EQ(controller(), "INTRO");
    press(kSpace);
    EXPECT_EQ(stepOutOf("INTRO"), "TITLE") << "space skips the intro";
    EXPECT_EQ(controller(), "TITLE");
    EXPECT_EQ(path, (std::vector<std::string>{"PICK", "INIT", "INTRO", "TITLE"}));
}

// Leaving the picker with Escape ends the program, with nothing chosen.
TEST_F(StartUp, EscapeFromThePickerEndsTheProgram) {
    start();
    step();
    ASSERT_EQ(state(), "PICK");
    press(kEscape);
    EXPECT_EQ(stepOutOf("PICK"), "EXIT");
    EXPECT_TRUE(context().quitRequested());
    EXPECT_NE(savedPreferences().find("INPUT_METHOD = NONE\n"), std::string::npos) << "the next start asks again";
}

class StartUpWithASavedMethod : public StartUp, public ::testing::WithParamInterface<std::string> {};

// A saved method goes straight to loading it, and the intro plays to its end and hands over to the
// title.
TEST_P(StartUpWithASavedMethod, LoadsItAndPlaysTheIntroBeforeTheTitle) {
    const std::string method = GetParam();
    start("INPUT_METHOD = " + method + "\n");
    step();
    EXPECT_EQ(state(), "INIT");
    ASSERT_EQ(stepOutOf("INIT"), "INTRO");
    EXPECT_EQ(Zelmo::getPref(Zelmo::Setting::kInputMethod), method);
    EXPECT_EQ(controller(), "INTRO");
    EXPECT_EQ(stepOutOf("INTRO"), "TITLE") << "the intro ends by itself";
    EXPECT_EQ(path, (std::vector<std::string>{"INIT", "INTRO", "TITLE"}));
}

INSTANTIATE_TEST_SUITE_P(Methods, StartUpWithASavedMethod,
                         ::testing::Values(Zelmo::kStandardMethod, Zelmo::kOneKeyMethod, Zelmo::kOneSwitchMethod,
                                           Zelmo::kHeadTrackerMethod));

// From the title through every screen and the game's ends by the choices each one makes, and back;
// quitting the title ends the program.
TEST_F(StartUp, TheTableLeadsFromEachChoiceToItsState) {
    ASSERT_NO_FATAL_FAILURE(startAtTheTitle());
    const struct {
        const char* command;
        const char* state;
    } walk[] = {
        {"HELP", "HELP"},         {"BACK", "TITLE"},      {"OPTIONS", "OPTIONS"}, {"BACK", "TITLE"},
        {"CONTROLS", "CONTROLS"}, {"BACK", "TITLE"},      {"NEWGAME", "RUNNING"}, {"PAUSE", "PAUSE"},
        {"RESUME", "RUNNING"},    {"PAUSE", "PAUSE"},     {"QUIT", "TITLE"},      {"NEWGAME", "RUNNING"},
        {"QUIT", "TITLE"},        {"NEWGAME", "RUNNING"}, {"WON", "GAMEOVER"},    {"DONE", "TITLE"},
        {"NEWGAME", "RUNNING"},   {"LOST", "GAMEOVER"},   {"DONE", "TITLE"},      {"QUIT", "EXIT"},
    };
    for (const auto& each : walk) {
        const std::string from = state();
        choose(each.command);
        ASSERT_EQ(stepOutOf(from), each.state) << each.command << " from " << from;
    }
    EXPECT_TRUE(context().quitRequested());
    EXPECT_NE(savedPreferences().find("SCREEN_WIDTH = 640\n"), std::string::npos) << "the exit saves the settings";
}

// A life lost and a level won enter the game again: the same state, entered anew (which clears
// the command that led there) with the command.
TEST_F(StartUp, TheGameEntersItselfAgainForALostLifeAndTheNextLevel) {
    ASSERT_NO_FATAL_FAILURE(startAtTheTitle());
    choose("NEWGAME");
    ASSERT_EQ(stepOutOf("TITLE"), "RUNNING");
    const auto* game = dynamic_cast<const Zelmo::GameLogic*>(context().logicController().find("RUNNING"));
    ASSERT_NE(game, nullptr);
    const int level = game->level();
    ASSERT_GT(level, 0) << "the game starts at the top of the tower";
    for (const char* command : {"DEAD", "NEXTLEVEL"}) {
        choose(command);
        ASSERT_EQ(game->command(), command);
        step();
        EXPECT_EQ(state(), "RUNNING");
        EXPECT_EQ(game->command(), "") << command << ": the game was not entered again";
    }
    EXPECT_EQ(game->level(), level - 1) << "the next level is the one below";
}

}  // namespace
