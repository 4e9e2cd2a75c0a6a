#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/Events_generated.h"
// The sender binds to receivers, so it needs their full type.
#include "engine/events/EventReceiver.h"
#include "engine/events/EventSender.h"
#include "engine/input/IActionHandler.h"

class AppContext;

namespace Zelmo {

// The player's buttons that "START_ACTION" and "STOP_ACTION" name: 0 punch, 1 shield,
// 2 power punch.
inline constexpr int kPlayerButtonCount = 3;

// The direction bits of the words of "START_MOVE" and "STOP_MOVE": "UP" 1, "DN" 2, "LF" 4,
// "RT" 8, apart by blanks. Nothing when a word is none of them, or there is no word.
std::optional<uint8_t> directionBits(const std::string& words);

// Turns the actions the game understands into event messages and sends each at once to every
// receiver of its type; by the time handleAction returns, every receiver has acted on it.
// Actions of other names (such as "GOTO_AREA", which the controller runs itself) send nothing;
// an input configuration that names one does not load.
class InputActionHandler : public Input::IActionHandler,
                           public EVT::EventSender<ActionEvent>,
                           public EVT::EventSender<MoveEvent>,
                           public EVT::EventSender<MenuSoundEvent>,
                           public EVT::EventSender<MenuVideoEvent>,
                           public EVT::EventSender<MenuPageEvent>,
                           public EVT::EventSender<MenuOptionEvent>,
                           public EVT::EventSender<GotoPageAreaEvent>,
                           public EVT::EventSender<IntroSpeedEvent>,
                           public EVT::EventSender<LogicReturnEvent> {
public:
    explicit InputActionHandler(AppContext* context) : m_context(context) {}

    // Sends the event of the action's code (readActionCode): a press reads no text.
    void handleAction(const Input::ActionId& action) override;
    // An action of no name above, with a parameter it cannot read (actionParameterFault), or one
    // that the state showing the configuration does nothing with (screenActionFault, once the
    // context's logic states are registered).
    std::string actionFault(const Input::ActionSite& site, const Input::ActionId& action) const override;
    Input::ActionCode codeOf(const Input::ActionId& action) const override;

private:
    AppContext* m_context;
};

}  // namespace Zelmo
