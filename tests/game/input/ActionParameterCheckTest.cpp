/*
 * Tests actionParameterFault, which gives an empty string for a parameter the game can use and
 * otherwise a message of the action name, the quoted parameter and the reason. START_ACTION and
 * STOP_ACTION take a whole button number 0 to 2 with blanks around it allowed; INTRO_SPEED a
 * number above 0 up to 10; START_MOVE and STOP_MOVE the upper-case directions split by blanks;
 * LOGIC_RETURN any non-empty command. Names it does not check, such as lower-case start_action,
 * pass with any parameter.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/input/ActionParameterCheck.h"

namespace {

struct ParameterCase {
    const char* name;
    const char* param;
    const char* fault;  // empty: the parameter is fine
};

// Edge cases: "99999999999" is too large for a whole number and is reported as not one rather than
// as out of range, "2e-1" reads as 0.2 and passes, while "nan" and "1,5" are not numbers.
TEST(ActionParameterCheck, FindsParametersTheGameCannotUse) {
    const ParameterCase cases[] = {
        {"START_ACTION", "0", ""},
        {"STOP_ACTION", "2", ""},
        {"START_ACTION", " 1 ", ""},
        {"START_ACTION", "3", "START_ACTION \"3\": no player button has this number (0 to 2)"},
        {"STOP_ACTION", "-1", "STOP_ACTION \"-1\": no player button has this number (0 to 2)"},
        {"START_ACTION", "punch", "START_ACTION \"punch\": not a whole number"},
        {"START_ACTION", "", "START_ACTION \"\": not a whole number"},
        {"START_ACTION", "1.5", "START_ACTION \"1.5\": not a whole number"},
        {"STOP_ACTION", "2x", "STOP_ACTION \"2x\": not a whole number"},
        {"START_ACTION", "99999999999", "START_ACTION \"99999999999\": not a whole number"},
        {"INTRO_SPEED", "1.5", ""},
        {"INTRO_SPEED", "10", ""},
        // At 0 the intro and the game-over drawings would never end.
        {"INTRO_SPEED", "0", "INTRO_SPEED \"0\": not a speed above 0, up to 10"},
        {"INTRO_SPEED", "-1", "INTRO_SPEED \"-1\": not a speed above 0, up to 10"},
        {"INTRO_SPEED", "nan", "INTRO_SPEED \"nan\": not a number"},
        {"INTRO_SPEED", "2e-1", ""},
        {"INTRO_SPEED", "fast", "INTRO_SPEED \"fast\": not a number"},
        {"INTRO_SPEED", "", "INTRO_SPEED \"\": not a number"},
        {"INTRO_SPEED", "1,5", "INTRO_SPEED \"1,5\": not a number"},
        {"START_MOVE", "UP RT", ""},
        {"STOP_MOVE", " DN  LF ", ""},
        {"START_MOVE", "up", "START_MOVE \"up\": not directions UP, DN, LF or RT apart by blanks"},
        {"STOP_MOVE", "UP XX", "STOP_MOVE \"UP XX\": not directions UP, DN, LF or RT apart by blanks"},
        {"START_MOVE", "", "START_MOVE \"\": not directions UP, DN, LF or RT apart by blanks"},
        // An empty command keeps the state: the choice would do nothing. Which commands a screen
        // takes, the screen says (ScreenActionCheck).
        {"LOGIC_RETURN", "", "LOGIC_RETURN \"\": names no command"},
        {"LOGIC_RETURN", "ANYTHING", ""},
        {"start_action", "punch", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " \"" + c.param + "\"");
        // The whole message is compared, so any change of wording fails the case.
        EXPECT_EQ(Zelmo::actionParameterFault(Input::ActionId(c.name, c.param)), c.fault);
    }
}

}  // namespace
