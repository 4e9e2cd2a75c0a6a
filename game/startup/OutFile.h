#pragma once
#include <string>

namespace Zelmo {

// Why the out file may not be made by that name: it is one of the files the game reads or writes
// (the configuration, the data folder or anything in it, the settings file or the name the
// settings are first written to), which making it empty would lose. Told by what it is, not by
// its name: a link to one of them, or another name for it, is refused alike. Empty when it may.
std::string outFileConflict(const std::string& out, const std::string& configName, const std::string& settingsPath);

}  // namespace Zelmo
