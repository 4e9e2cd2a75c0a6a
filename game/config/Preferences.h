#pragma once
#include <string>

// The game's preferences file, holding its settings store between runs.
namespace Zelmo {

inline const std::string kPreferencesFile = "preferences.cfg";

// Fills the settings store with the configuration's defaults, then overlays the file. A missing
// or empty file leaves the defaults and is no failure. A line that cannot be read, or whose value
// cannot stand for its setting (settingFault), is left out with one line to standard error naming
// the file, the line and the fault, and false is returned; every other line is read. So is a
// window side of 0 (other than 0 x 0, the desktop's size), which the configuration's replaces.
// A file that is a link to a file not made yet is told in one line, and the settings are saved
// through the link. One that is one of the game's own files (ownFileAt: the configuration, the
// data folder or a file in it, by a link or a hard link) is not read, and told in one line: what
// was opened is judged and read, so a name that leads to one a moment later is never read.
bool loadPreferences(const std::string& path = kPreferencesFile);

// Once the tuning table is loaded: each game option's index from the file against the option's
// values there. One past them is told in one line naming the file and the setting, and goes back to
// the option's first value. False when one did.
bool keepOptionIndices();

// Writes every setting in key order. The file is replaced only once the new one is complete, and
// keeps its permissions; when it cannot be, one line to standard error says why, and false. Nothing
// is written where the file the settings would replace (through a link, the one it leads to) is
// one of the game's own files (ownFileAt); the line names it, unless loading already did.
bool savePreferences(const std::string& path = kPreferencesFile);

}  // namespace Zelmo
