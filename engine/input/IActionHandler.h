#pragma once
#include <string>

#include "engine/input/ActionId.h"

namespace Input {

// Receives every action that the current controller's switches fire, in the order fired.
class IActionHandler {
public:
    virtual ~IActionHandler() = default;
    virtual void handleAction(const ActionId& action) = 0;
    // Why the handler cannot run an action that an input configuration names (no action of that
    // name, a parameter it cannot read), in a few words; empty when it can. Asked as the file
    // loads, with the parameter as the switch fires it. By default every action can run.
    virtual std::string actionFault(const ActionId& action) const {
        (void)action;
        return "";
    }
};

}  // namespace Input
