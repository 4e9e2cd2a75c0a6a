#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputControllers.h"
#include "engine/inputrender/LabelAlignment.h"
#include "game/config/Config.h"
#include "game/config/ConfigReaders.h"
#include "game/config/Settings.h"
#include "game/input/GetExternalTrigger.h"
#include "game/input/GlobalInputRefs.h"
#include "game/screens/BoundInputs.h"
#include "game/screens/ControlBindings.h"

namespace {

class BoundInputs : public ::testing::Test {
protected:
    void SetUp() override {
        Zelmo::settings().clear();
        Zelmo::installKeyBindings();
        for (const auto& [slot, bound] : {std::pair<const char*, const char*>{"INPUT_KEY_W", "KEY:w"},
                                          {"INPUT_KEY_P", "KEY:p"},
                                          {"INPUT_KEY_SPACE", "KEY:SPACE"},
                                          {"INPUT_MOUSE_LMB", "MOUSE:LMB"},
                                          {"INPUT_JPAD_B1", "JPAD: B1"}}) {
            Zelmo::setPref(slot, bound);
        }
    }
    void TearDown() override { Zelmo::settings().clear(); }

    // The names and labels of a method's shipped help areas, as its help screen loads them with
    // the shipped configuration.
    static std::vector<std::pair<std::string, std::string>> shippedHelp(const std::string& method) {
        std::vector<std::pair<std::string, std::string>> labels;
        Zelmo::GlobalInputRefs timings;
        Input::InputControllers controllers;
        if (!timings.load("data/Accessibility.fbs", "data/accessibility") ||
            !controllers.loadSchema("data/InputConfig.fbs") ||
            !controllers.load("HELP", "data/input/" + method + "/HELP.json", &timings)) {
            ADD_FAILURE() << method << "'s help does not load";
            return labels;
        }
        for (const auto& area : controllers.find("HELP")->getScreenAreaController().getAreas()) {
            labels.emplace_back(area->getName(), area->getLabel());
        }
        return labels;
    }
};

TEST_F(BoundInputs, PlaceholdersShowWhatThePlayerHasBound) {
    const struct {
        const char* slot;  // rebound before filling; null for none
        const char* bound;
        const char* text;
        const char* shown;
    } cases[] = {
        {nullptr, nullptr, "WALK WITH [KEY:W], PUNCH WITH [KEY:P]", "WALK WITH W, PUNCH WITH P"},
        {nullptr, nullptr, "[KEY:SPACE] [MOUSE:LMB] [JPAD:B1]", "SPACE LEFT BUTTON PAD 1"},
        {nullptr, nullptr, "[KEY:P] OR [KEY:P]", "P OR P"},
        {"INPUT_KEY_P", "KEY:UP", "PUNCH: [KEY:P]", "PUNCH: UP"},
        {"INPUT_KEY_P", "KEY:PAGE_UP", "[KEY:P]", "PAGE UP"},
        {"INPUT_KEY_P", "KEY:CTRL x", "[KEY:P]", "X"},            // modifiers are not shown
        {"INPUT_KEY_W", "MOUSE:RMB", "[KEY:W]", "RIGHT BUTTON"},  // the slot decides only where to look
        {"INPUT_MOUSE_LMB", "JPAD: B3", "[MOUSE:LMB]", "PAD 3"},
        {"INPUT_JPAD_B1", "KEY:l", "[JPAD:B1]", "L"},
        // Keys without a slot cannot be rebound: they show themselves.
        {nullptr, nullptr, "[KEY:ESC] [KEY:UP]", "ESC UP"},
        // Bound to something without a name, or to nothing that fires: left as written.
        {"INPUT_KEY_P", "WHEEL_UP:", "[KEY:P]", "[KEY:P]"},
        {"INPUT_KEY_P", "KEY:NOSUCHKEY", "[KEY:P]", "[KEY:P]"},
    };
    for (const auto& each : cases) {
        SetUp();
        if (each.slot) Zelmo::setPref(each.slot, each.bound);
        EXPECT_EQ(Zelmo::fillBoundInputs(each.text), each.shown)
            << each.text << " with " << (each.bound ? each.bound : "");
    }
}

// The help's words and the controls' rows name one binding the same way, the way a player reads
// it: the key as the keyboard prints it, the mouse's and the pad's buttons with the device.
TEST_F(BoundInputs, HelpAndControlsNameEveryBindingAlike) {
    const struct {
        const char* slot;
        const char* bound;
        const char* helpToken;
        const char* controlsPlaceholder;
        const char* shown;
    } cases[] = {
        {"INPUT_KEY_W", "KEY:w", "[KEY:W]", "[KEY_UP]", "W"},
        {"INPUT_KEY_S", "KEY:PAGE_UP", "[KEY:S]", "[KEY_DN]", "PAGE UP"},
        {"INPUT_KEY_SPACE", "KEY:SPACE", "[KEY:SPACE]", "[KEY_ACT2]", "SPACE"},
        {"INPUT_KEY_L", "KEY:L_SHIFT", "[KEY:L]", "[KEY_ACT1]", "L SHIFT"},
        {"INPUT_MOUSE_LMB", "MOUSE:LMB", "[MOUSE:LMB]", "[MOUSE_ACT0]", "LEFT BUTTON"},
        {"INPUT_MOUSE_RMB", "MOUSE:MMB", "[MOUSE:RMB]", "[MOUSE_ACT1]", "MIDDLE BUTTON"},
        {"INPUT_JPAD_B1", "JPAD: B1", "[JPAD:B1]", "[JPAD_ACT0]", "PAD 1"},
        {"INPUT_JPAD_DPAD_LF", "JPAD: DPAD_LF", "[JPAD:DPAD_LF]", "[JPAD_LF]", "DPAD LEFT"},
        {"INPUT_JPAD_DPAD_RT", "JPAD: RT", "[JPAD:DPAD_RT]", "[JPAD_RT]", "STICK RIGHT"},
        {"INPUT_KEY_P", "JPAD: B3", "[KEY:P]", "[KEY_ACT0]", "PAD 3"},
        {"INPUT_JPAD_B2", "MOUSE:RMB", "[JPAD:B2]", "[JPAD_ACT1]", "RIGHT BUTTON"},
    };
    for (const auto& each : cases) {
        SetUp();
        Zelmo::setPref(each.slot, each.bound);
        EXPECT_EQ(Zelmo::fillBoundInputs(each.helpToken), each.shown) << "help, " << each.bound;
        EXPECT_EQ(Zelmo::fillControlLabels(each.controlsPlaceholder), each.shown) << "controls, " << each.bound;
    }
}

// A help text's own bracketed words are no trigger texts: they stay, and nothing stops.
TEST_F(BoundInputs, BracketedWordsThatAreNoControlsStayAsWritten) {
    for (const char* text : {"[SPACE]", "[OPT_LIVES]", "[KEY:NOSUCHKEY]", "[KEY:]", "[WHEEL_UP:]", "[DWELL:x]",
                             "[EXTERNAL:W]", "[UNDEF:]", "[KEY W]", "[]", "[KEY:W", "KEY:W]"}) {
        EXPECT_EQ(Zelmo::fillBoundInputs(text), text);
    }
    EXPECT_EQ(Zelmo::fillBoundInputs("[SPACE] [KEY:W] [TAB]"), "[SPACE] W [TAB]");
}

// Every control the shipped help names is one the configuration binds, in every method: a typo
// would show the player brackets.
TEST_F(BoundInputs, TheShippedHelpNamesOnlyBoundControls) {
    ASSERT_TRUE(Zelmo::loadConfig(Zelmo::kDefaultConfigName, "no-preferences-for-help.cfg"));
    for (const std::string method : {"STANDARD", "ONEKEY", "ONESWITCH", "HEADTRACKER"}) {
        std::set<std::string> pagesWithWords;
        for (const auto& [name, label] : shippedHelp(method)) {
            const std::string shown = Zelmo::fillBoundInputs(label);
            EXPECT_EQ(shown.find('['), std::string::npos) << method << " " << name << ": " << shown;
            if (name.find("_TEXT") != std::string::npos) pagesWithWords.insert(name.substr(0, 5));
        }
        EXPECT_EQ(pagesWithWords.size(), 6u) << method;
    }
    Zelmo::unloadConfig();
}

// The running game shows the level's place in the configuration's list, counting down from the
// first level played to the boss's, 0. The slow ways lose the sixth to the eighth level played
// at the options the game comes with; their help names those levels as the game shows them.
TEST_F(BoundInputs, TheShippedHelpNumbersLevelsAsTheRunningGameShowsThem) {
    constexpr int kFirstHardPlayed = 6, kLastHardPlayed = 8;
    ASSERT_TRUE(Zelmo::loadConfig(Zelmo::kDefaultConfigName, "no-preferences-for-help.cfg"));
    const int levels = Zelmo::levelCount();
    const std::regex levelNumbers("levels? (\\d+((, | and | to )\\d+)*)", std::regex::icase);
    for (const std::string method : {"ONEKEY", "ONESWITCH", "HEADTRACKER"}) {
        std::set<int> played;
        for (const auto& [name, label] : shippedHelp(method)) {
            for (auto named = std::sregex_iterator(label.begin(), label.end(), levelNumbers);
                 named != std::sregex_iterator(); ++named) {
                const std::string numbers = (*named)[1];
                const std::regex number("\\d+");
                for (auto each = std::sregex_iterator(numbers.begin(), numbers.end(), number);
                     each != std::sregex_iterator(); ++each) {
                    played.insert(levels - std::stoi(each->str()));
                }
            }
        }
        std::set<int> hard;
        for (int level = kFirstHardPlayed; level <= kLastHardPlayed; ++level) hard.insert(level);
        EXPECT_EQ(played, hard) << method << ": the levels played that its help names";
    }
    Zelmo::unloadConfig();
}

// A player who has not met the lift yet is told where it stands: in the room the level starts
// in. STANDARD's help spreads each explanation over lines of its own, read here together.
TEST_F(BoundInputs, EveryWaysHelpSaysWhereTheLiftIs) {
    ASSERT_TRUE(Zelmo::loadConfig(Zelmo::kDefaultConfigName, "no-preferences-for-help.cfg"));
    for (const std::string method : {"STANDARD", "ONEKEY", "ONESWITCH", "HEADTRACKER"}) {
        std::string words;
        for (const auto& [name, label] : shippedHelp(method)) words += " " + Input::alignLabel(label).text;
        std::transform(words.begin(), words.end(), words.begin(),
                       [](char c) { return char(std::toupper(static_cast<unsigned char>(c))); });
        EXPECT_NE(words.find("THE LIFT IS"), std::string::npos) << method;
        EXPECT_NE(words.find("ROOM YOU STARTED IN"), std::string::npos) << method;
    }
    Zelmo::unloadConfig();
}

}  // namespace
