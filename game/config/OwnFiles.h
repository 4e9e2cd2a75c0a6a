#pragma once
#include <string>

namespace Zelmo {

// What of the game's own is at `name` in the folder open as `folder`, or, with an empty name, is
// the file or folder open as `folder`: what no file the game makes or writes may be. Told by what
// was opened, never by a name that may lead elsewhere a moment later: a link, a link to a link and
// a hard link are the file they lead to. The game's own are the configuration under each of its
// names (CONFIG, CONFIG.fb or CONFIG.json, a name not made yet too, which the next start would
// read), the data folder, the files and folders in it (a linked folder's files too, as the fonts
// are, not its folders) and every file the game has read (Util::isReadFile), wherever it was.
// "the game's configuration", "the game's data folder", "in the game's data folder" or "a file the
// game reads"; empty when it is none.
std::string ownFileAt(int folder, const std::string& name, const std::string& configName);

// The same for what a path leads to: the file or folder there, or, when nothing is there, the name
// in the folder it would be made in (the caller follows a link to a file not made yet to its end).
std::string ownFileOf(const std::string& path, const std::string& configName);

}  // namespace Zelmo
