#pragma once
#include <string>
#include <vector>

#include "engine/input/IActionHandler.h"

namespace Game {
class LogicController;
}  // namespace Game

namespace Zelmo {

// Why the state that shows an input configuration would do nothing with one of its actions, or
// not what the action says, as "<ACTION> \"<param>\": <why>"; empty when it acts on it. The state
// is the one of the logic table whose IActionReceiver shows the configuration. One that no state
// shows is a page, which a state that shows pages may show: it passes when one of them acts on
// the action, and when there is none. `inputNames` are the input configurations the game's
// configuration lists, among which the pages are.
// - "LOGIC_RETURN": one of the state's own commands; for a state that shows pages, a page of its
//   own or one that no state shows; else a key of the state's transitions, unless the state has a
//   "*" one or none at all, when any command leads on.
// - any other action: as the state's IActionReceiver::actionFault.
std::string screenActionFault(const Game::LogicController& logic, const std::vector<std::string>& inputNames,
                              const Input::ActionSite& site, const Input::ActionId& action);

}  // namespace Zelmo
