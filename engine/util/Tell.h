#pragma once
#include <string>

namespace Util {

// The text as the terminal is to show it, on one line and doing nothing else: each control
// character (a line feed that would split the line, an escape or C1 control that would start a
// terminal command) and each byte that is not part of a UTF-8 character becomes '?'.
std::string printable(const std::string& text);

// Writes the line to standard error, made printable, and flushes it. Every line the game tells
// the player goes through here (or through fatal), so no name or text from the command line, a
// file or a library can split it or drive the terminal.
void tell(const std::string& line);

}  // namespace Util
