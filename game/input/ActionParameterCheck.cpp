#include "game/input/ActionParameterCheck.h"

#include <sstream>

#include "game/input/InputActionHandler.h"

namespace Zelmo {
namespace {

// Stricter than the game's own reading, which takes the number at the front and ignores the
// rest: a parameter such as "1,5" or "2x" reads without complaint but is not what was meant.
template <typename T>
bool readsAsWholeNumber(const std::string& text, T& value) {
    std::istringstream stream(text);
    stream >> value;
    if (stream.fail()) return false;
    stream >> std::ws;
    return stream.eof();
}

std::string buttonFault(const Input::ActionId& action) {
    int button = 0;
    if (!readsAsWholeNumber(action.getParam(), button)) return describeActionFault(action, "not a whole number");
    if (button < 0 || button >= kPlayerButtonCount) {
        return describeActionFault(
            action, "no player button has this number (0 to " + std::to_string(kPlayerButtonCount - 1) + ")");
    }
    return {};
}

// The intro and game-over drawings run at this many times their speed; at 0 they never end.
constexpr float kMostIntroSpeed = 10.0f;

std::string speedFault(const Input::ActionId& action) {
    float speed = 0.0f;
    if (!readsAsWholeNumber(action.getParam(), speed)) return describeActionFault(action, "not a number");
    if (!(speed > 0.0f && speed <= kMostIntroSpeed)) {
        return describeActionFault(action, "not a speed above 0, up to 10");
    }
    return {};
}

std::string directionsFault(const Input::ActionId& action) {
    if (directionBits(action.getParam())) return {};
    return describeActionFault(action, "not directions UP, DN, LF or RT apart by blanks");
}

}  // namespace

std::string describeActionFault(const Input::ActionId& action, const std::string& why) {
    return action.getName() + " \"" + action.getParam() + "\": " + why;
}

std::string actionParameterFault(const Input::ActionId& action) {
    const std::string& name = action.getName();
    // An empty command keeps the current state: the choice would do nothing.
    if (name == "LOGIC_RETURN" && action.getParam().empty()) return describeActionFault(action, "names no command");
    if (name == "START_ACTION" || name == "STOP_ACTION") return buttonFault(action);
    if (name == "INTRO_SPEED") return speedFault(action);
    if (name == "START_MOVE" || name == "STOP_MOVE") return directionsFault(action);
    return {};
}

}  // namespace Zelmo
