#pragma once
#include <array>
#include <string>

// The input configurations that the game's screens make current, by the names the configuration's
// input list gives them. The configuration must name each one: a screen whose configuration is
// missing would answer no key.
namespace Zelmo::Controllers {

inline const std::string kIntro = "INTRO";
inline const std::string kTitle = "TITLE";
inline const std::string kSettings = "SETTINGS";
inline const std::string kHelp = "HELP";
inline const std::string kOptions = "OPTIONS";
inline const std::string kControls = "CONTROLS";
inline const std::string kGame = "GAME";
inline const std::string kPause = "PAUSE";
inline const std::string kGameOver = "GAMEOVER";

// The method picker's three questions, loaded at set-up.
inline const std::string kPickMethod = "INPUT-METHOD";
inline const std::string kPickSwitchOrHead = "SWITCH-OR-HEAD";
inline const std::string kPickSwitch = "PICK-SWITCH";

inline const std::array<std::string, 9> kScreens = {kIntro,    kTitle, kSettings, kHelp,    kOptions,
                                                    kControls, kGame,  kPause,    kGameOver};

}  // namespace Zelmo::Controllers
