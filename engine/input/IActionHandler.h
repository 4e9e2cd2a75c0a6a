#pragma once
#include <string>
#include <vector>

#include "engine/input/ActionId.h"

namespace Input {

// Where an input configuration names an action: the configuration's name, as the controllers
// know it, and the names of its areas.
struct ActionSite {
    const std::string& controller;
    const std::vector<std::string>& areas;
};

// Receives every action that the current controller's switches fire, in the order fired.
class IActionHandler {
public:
    virtual ~IActionHandler() = default;
    // The action carries the code that codeOf gave it as its file loaded.
    virtual void handleAction(const ActionId& action) = 0;
    // Why the handler cannot run an action that an input configuration names (no action of that
    // name, a parameter it cannot read, one that the screen showing the configuration does nothing
    // with), in a few words; empty when it can. Asked as the file loads, with the parameter as the
    // switch fires it. By default every action can run.
    virtual std::string actionFault(const ActionSite& site, const ActionId& action) const {
        (void)site;
        (void)action;
        return "";
    }
    // Reads an action that passed actionFault, with the parameter as the switch fires it, once as
    // the file loads. By default the handler reads the action's name and parameter as it fires.
    virtual ActionCode codeOf(const ActionId& action) const {
        (void)action;
        return {};
    }
};

}  // namespace Input
