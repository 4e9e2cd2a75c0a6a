/*
 * Checks whether the state that shows an input configuration would act on one of its actions, and
 * returns the reason it would not. screenActionFault takes its receivers from receiversOf, weighs
 * the action against each through receiverFault, and passes as soon as one acts. LOGIC_RETURN is
 * weighed in commandFault against the state's own commands, then its pages or transition keys;
 * every other action goes to the receiver's own actionFault.
 */
#include "game/input/ScreenActionCheck.h"

#include <algorithm>

#include "engine/shell/LogicController.h"
#include "game/input/ActionParameterCheck.h"
#include "game/input/ActionReceiver.h"

namespace Zelmo {
namespace {

const std::string kLogicReturn = "LOGIC_RETURN";
const std::string kAnyCommand = "*";

// Pairs a logic entry with its state seen as an IActionReceiver; both are references into the
// controller's entries, so a Receiver must not outlive them.
struct Receiver {
    const Game::LogicEntry& entry;
    const IActionReceiver& actions;
};

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Null for an entry whose state is no IActionReceiver, and for an entry with no state, since a
// dynamic_cast of a null pointer gives null.
const IActionReceiver* receiverOf(const Game::LogicEntry& entry) {
    return dynamic_cast<const IActionReceiver*>(entry.state.get());
}

// The state that shows the configuration, or else every state that shows pages.
std::vector<Receiver> receiversOf(const Game::LogicController& logic, const std::string& controller) {
    std::vector<Receiver> pageShowing;
    for (const Game::LogicEntry& entry : logic.entries()) {
        const IActionReceiver* actions = receiverOf(entry);
        if (!actions) continue;
        // A state that shows the configuration itself wins outright: the page-showing states
        // gathered so far are dropped and later entries are not looked at.
        if (contains(actions->shownInputs(), controller)) return {{entry, *actions}};
        if (actions->showsPages()) pageShowing.push_back({entry, *actions});
    }
    // Empty when no state shows the configuration and none shows pages, which screenActionFault
    // then passes.
    return pageShowing;
}

// The listed configurations that no state but this one shows.
std::vector<std::string> pagesOf(const Game::LogicController& logic, const std::vector<std::string>& inputNames,
                                 const IActionReceiver& self) {
    std::vector<std::string> pages;
    for (const std::string& name : inputNames) {
        // A configuration that another receiver shows is that state's own screen, not a page this
        // one may show.
        const bool another = std::any_of(logic.entries().begin(), logic.entries().end(), [&](const auto& entry) {
            const IActionReceiver* actions = receiverOf(entry);
            return actions && actions != &self && contains(actions->shownInputs(), name);
        });
        if (!another) pages.push_back(name);
    }
    return pages;
}

// "A", "A or B", "A, B or C".
std::string oneOf(const std::vector<std::string>& words) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        // For {"A", "B", "C"}: at i = 1 ", " is added because 2 is not the size, at i = 2 " or ",
        // giving "A, B or C"; an empty list gives empty text.
        if (i > 0) text += i + 1 == words.size() ? " or " : ", ";
        text += words[i];
    }
    return text;
}

std::string commandFault(const Game::LogicController& logic, const std::vector<std::string>& inputNames,
                         const Receiver& receiver, const std::string& command) {
    std::vector<std::string> commands = receiver.actions.ownCommands();
    if (contains(commands, command)) return "";
    std::string why = "the " + receiver.entry.name + " state takes ";
    if (receiver.actions.showsPages()) {
        const std::vector<std::string> pages = pagesOf(logic, inputNames, receiver.actions);
        // A page passes; otherwise the fault lists the state's own commands and then its pages.
        if (contains(pages, command)) return "";
        return why + oneOf(commands) + ", or a page it shows: " + oneOf(pages);
    }
    // A state without transitions goes on to the next one of the table, whatever the command.
    const std::vector<Game::LogicTransition>& transitions = receiver.entry.transitions;
    if (transitions.empty()) return "";
    for (const Game::LogicTransition& transition : transitions) {
        // A "*" key takes any command. Otherwise each key joins the local copy of the commands
        // named in the fault: own commands {DONE} and keys {PLAY, QUIT} give "takes DONE, PLAY or
        // QUIT".
        if (transition.key == command || transition.key == kAnyCommand) return "";
        commands.push_back(transition.key);
    }
    return why + oneOf(commands);
}

std::string receiverFault(const Game::LogicController& logic, const std::vector<std::string>& inputNames,
                          const Receiver& receiver, const Input::ActionSite& site, const Input::ActionId& action) {
    std::string why;
    if (action.getName() == kLogicReturn) {
        why = commandFault(logic, inputNames, receiver, action.getParam());
    } else if (const auto fault = receiver.actions.actionFault(action, site.areas)) {
        why = *fault;
    } else {
        why = "the " + receiver.entry.name + " state takes no " + action.getName();
    }
    // Empty means the receiver acts, and is returned as it is; only a reason is wrapped by
    // describeActionFault.
    return why.empty() ? why : describeActionFault(action, why);
}

}  // namespace

std::string screenActionFault(const Game::LogicController& logic, const std::vector<std::string>& inputNames,
                              const Input::ActionSite& site, const Input::ActionId& action) {
    std::string first;
    for (const Receiver& receiver : receiversOf(logic, site.controller)) {
        const std::string fault = receiverFault(logic, inputNames, receiver, site, action);
        // The first receiver that acts makes the action pass. If none does, the fault is the first
        // receiver's in table order, and with no receivers at all the result stays empty.
        if (fault.empty()) return fault;
        if (first.empty()) first = fault;
    }
    return first;
}

}  // namespace Zelmo
