#pragma once

#include "game/startup/CommandLine.h"

class AppContext;

namespace Zelmo {

// Wires the game to the application context: creates the "out" file, checks the data read before
// any window shows, then registers the logic states and loads the method picker's input
// configurations with the action handler, and checks every input method's configurations against
// the states. False fails the start (exit code 1).
bool setUp(const CommandLine& commandLine, AppContext& context);
bool setUpInputAndStates(AppContext& context);

}  // namespace Zelmo
