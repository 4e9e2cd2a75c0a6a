#include "game/startup/ExitLogic.h"

#include "engine/shell/AppContext.h"
#include "engine/util/Convert.h"
#include "game/config/Preferences.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"

namespace Zelmo {

void ExitLogic::enter(const Game::LogicEntry&, const std::string&) {
    // Not the desktop's size when full screen: the window's own, for when full screen is turned off.
    const Game::VideoMode window = m_context.windowedSize();
    setPref(Setting::kScreenWidth, Util::intToString(window.first));
    setPref(Setting::kScreenHeight, Util::intToString(window.second));
    savePreferences();
    m_context.requestQuit();
}

}  // namespace Zelmo
