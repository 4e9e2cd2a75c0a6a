#pragma once
#include <string>

#include "engine/input/ActionId.h"

namespace Zelmo {

// What is wrong with an action's parameter that the game reads when the action fires (a player
// button of "START_ACTION" and "STOP_ACTION", the directions of "START_MOVE" and "STOP_MOVE", the
// speed of "INTRO_SPEED", the command of "LOGIC_RETURN", which an empty one does not give), as one
// line naming the action and the parameter; empty when nothing is. Input configurations are
// checked with it as they load, so that a bad file stops the game at the start instead of at a
// key press, or leaves a key that does nothing.
std::string actionParameterFault(const Input::ActionId& action);

// A fault of the action as those lines tell it: "<ACTION> \"<param>\": <why>".
std::string describeActionFault(const Input::ActionId& action, const std::string& why);

}  // namespace Zelmo
