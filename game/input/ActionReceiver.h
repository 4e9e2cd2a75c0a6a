#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/input/ActionId.h"

namespace Zelmo {

// A logic state that shows input configurations and acts on what their actions send while it is
// current. The configurations are checked against it as they load (screenActionFault), so that no
// action of one does nothing, or something else than it says, on the screen that shows it.
class IActionReceiver {
public:
    virtual ~IActionReceiver() = default;

    // The input configurations the state makes current.
    virtual std::vector<std::string> shownInputs() const = 0;
    // The commands of "LOGIC_RETURN" that the state acts on by name; any other it hands to the
    // state table, or, when it shows pages, it shows the input configuration of that name.
    virtual std::vector<std::string> ownCommands() const { return {}; }
    virtual bool showsPages() const { return false; }
    // For every other action, given the areas of the configuration that names it: nothing when
    // the state takes no action of that name, an empty text when it acts on this one, else why
    // not, in a few words.
    virtual std::optional<std::string> actionFault(const Input::ActionId& action,
                                                   const std::vector<std::string>& areas) const {
        (void)action;
        (void)areas;
        return std::nullopt;
    }
};

}  // namespace Zelmo
