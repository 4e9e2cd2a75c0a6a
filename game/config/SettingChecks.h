#pragma once
#include <string>

namespace Zelmo {

// The window sizes the settings take (besides 0 x 0, the desktop's): the smallest at which the
// menus' words and the game's icons still stand apart, and the largest texture a renderer makes.
constexpr int kLeastWindowWidth = 320;
constexpr int kLeastWindowHeight = 240;
constexpr int kMostWindowSide = 16384;

// Why the value cannot stand for the setting of that name (without "PREF_"), in a few words;
// empty when it can. A name that is none of the game's settings is refused too, so it is not
// carried from save to save. Each value is checked as the file is read, so the game's readers of
// the settings meet none that would stop it.
std::string settingFault(const std::string& name, const std::string& value);

}  // namespace Zelmo
