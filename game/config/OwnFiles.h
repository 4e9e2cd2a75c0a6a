#pragma once
#include <string>

namespace Zelmo {

// What of the game's own a name leads to, which no file the game makes or writes may be: the
// configuration (CONFIG, CONFIG.fb or CONFIG.json, there or not), the data folder or anything in
// it. Told by what it is, not by its name: links are followed (also one whose file is not made
// yet, which writing would make), and a hard link is the file it shares. "the game's
// configuration", "the game's data folder" or "in the game's data folder"; empty when it is none.
std::string ownFileOf(const std::string& path, const std::string& configName);

}  // namespace Zelmo
