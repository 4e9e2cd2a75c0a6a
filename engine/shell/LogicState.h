#pragma once
#include <string>

namespace Game {

struct LogicEntry;

// One phase of the program, driven by the logic controller. Entering passes the table entry of
// the state that was current (its name is empty on the very first entry) and the command that
// led here; an empty command from update keeps the state.
class ILogicState {
public:
    virtual ~ILogicState() = default;
    // Told by the controller as the state becomes the current one, before it enters, and as it
    // stops being so: what only the current state takes (its input) it takes from then on, and
    // not after.
    virtual void setActive(bool current) { (void)current; }
    virtual void signal(int) {}
    virtual void enter(const LogicEntry& previous, const std::string& command) = 0;
    virtual std::string update(float dtMs) = 0;
    // Called by states themselves: "THIS" when handing over, "PAUSE", "DESTRUCTOR".
    virtual void leave(const std::string&) {}
};

}  // namespace Game
