/*
 * Makes text safe to show on one terminal line and writes it to standard error. printable walks
 * the text one UTF-8 character at a time with flatbuffers::FromUTF8, copies each valid non-control
 * character whole and writes '?' in place of the rest. tell runs each line through printable
 * before it adds its own line feed.
 */
#include "engine/util/Tell.h"

#include <flatbuffers/util.h>

#include <cstdio>

namespace Util {
namespace {

bool isControl(int code) { return code < 0x20 || (code >= 0x7f && code <= 0x9f); }

}  // namespace

std::string printable(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    // The text's own terminating zero ends any character cut short at its end.
    const char* const end = text.c_str() + text.size();
    for (const char* at = text.c_str(); at < end;) {
        const char* const start = at;
        // FromUTF8 moves at past the character it read and gives its code point, or a negative
        // value when the bytes are not valid UTF-8.
        const int code = flatbuffers::FromUTF8(&at);
        if (code < 0) {
            // A bad sequence gives up one byte only, and decoding starts again at the next byte;
            // "\xff" followed by "A" becomes "?A".
            at = start + 1;
        } else if (!isControl(code)) {
            shown.append(start, at);
            continue;
        }
        shown += '?';
    }
    return shown;
}

void tell(const std::string& line) {
    // The line feed is added after printable, so it is the only line break that reaches the
    // terminal.
    const std::string shown = printable(line) + '\n';
    std::fputs(shown.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace Util
