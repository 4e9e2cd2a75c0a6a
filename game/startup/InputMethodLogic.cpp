#include "game/startup/InputMethodLogic.h"

#include "engine/util/FlatText.h"
#include "game/config/ControllerNames.h"
#include "game/config/InputMethods.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/startup/InitLogic.h"

namespace Game {
namespace {

using namespace Zelmo::Controllers;

// The commands that open the second and third question.
const std::string kOpenSwitchOrHead = "PICK";
const std::string kOpenPickSwitch = "PICK-SWITCH";

}  // namespace

void InputMethodLogic::receive(const Zelmo::LogicReturnEvent& event) { m_pending = Util::toStdString(event.command()); }

void InputMethodLogic::enter(const LogicEntry&, const std::string&) {
    m_controllers.setCurrent(kPickMethod);
    m_pending.clear();
}

std::string InputMethodLogic::update(float) {
    if (m_pending == kOpenSwitchOrHead) {
        m_controllers.setCurrent(kPickSwitchOrHead);
        m_pending.clear();
    } else if (m_pending == kOpenPickSwitch) {
        m_controllers.setCurrent(kPickSwitch);
        m_pending.clear();
    }
    if (Zelmo::isInputMethod(m_pending)) {
        // Saved now: a player who cannot reach the menu's quit (a head tracker that only dwells)
        // may well end the game by closing its window, and must not have to choose again.
        Zelmo::setPref(Zelmo::Setting::kInputMethod, m_pending);
        Zelmo::savePreferences(m_preferencesPath);
    }
    if (!m_pending.empty()) leave("THIS");
    return m_pending;
}

// No controller is registered under the empty name: nothing is drawn and input goes nowhere
// until the next state makes its own controller current.
void InputMethodLogic::leave(const std::string&) { m_controllers.setCurrent(""); }

std::vector<std::string> InputMethodLogic::shownInputs() const { return {kPickMethod, kPickSwitchOrHead, kPickSwitch}; }

std::vector<std::string> InputMethodLogic::ownCommands() const { return {kOpenSwitchOrHead, kOpenPickSwitch}; }

}  // namespace Game
