#pragma once
#include <string>

namespace Zelmo {

// Creates the out file empty and gives a descriptor open on it, which the caller keeps for the
// whole run; -1, with the reason, when it cannot be made or is one of the files the game reads or
// writes (ownFileAt: the configuration, the data folder or a file in it, a file the game read; the
// settings file), which emptying it would lose. What was opened is judged, before anything is
// emptied: a link to one of them, another name for it, or a name changed to lead to one meanwhile
// is refused alike, and nothing is emptied; a file made for it (a new name among the data, a name
// of the configuration not made yet) is taken away again.
int createOutFile(const std::string& out, const std::string& configName, const std::string& settingsPath,
                  std::string& reason);

}  // namespace Zelmo
