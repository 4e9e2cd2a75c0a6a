/*
 * String helpers on std::string that each return a new string, or append to the caller's vector,
 * and never change their input. trim is trimRight applied to the result of trimLeft, and split and
 * parseKeyValue trim their pieces with it. The search helpers fall back to the whole text when the
 * character or delimiter is absent.
 */
#include "engine/util/Text.h"

namespace Util {

std::string trimLeft(const std::string& text, const std::string& set) {
    const size_t first = text.find_first_not_of(set);
    // Empty or all-blank text has no such character and comes back empty.
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trimRight(const std::string& text, const std::string& set) {
    const size_t last = text.find_last_not_of(set);
    // last is an index, so last + 1 is the length kept: "ab  " gives last 1 and keeps "ab".
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// trimLeft runs first, so all-blank text is already empty when trimRight sees it.
std::string trim(const std::string& text, const std::string& set) { return trimRight(trimLeft(text, set), set); }

std::string withoutByteOrderMark(const std::string& text) {
    // Only one leading mark is removed; a second one stays in the text.
    return startsWith(text, kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// substr throws when n is past the end, so the guard returns empty for any n at or beyond the
// size.
std::string tail(const std::string& text, size_t n) { return n >= text.size() ? std::string() : text.substr(n); }

std::string textBefore(const std::string& text, char character) {
    const size_t at = text.find(character);
    return at == std::string::npos ? text : text.substr(0, at);
}

std::string textAfter(const std::string& text, char character) {
    const size_t at = text.find(character);
    return at == std::string::npos ? text : text.substr(at + 1);
}

std::string directoryOf(const std::string& path) {
    const size_t at = path.rfind('/');
    // "a/b/c" gives "a/b", and "/a" gives the empty string.
    return at == std::string::npos ? path : path.substr(0, at);
}

std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    std::string result;
    size_t start = 0;
    // Each search resumes after the occurrence just replaced, so the replacement is never searched
    // again: "aaa" with "aa" replaced by "b" gives "ba".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        result.append(text, start, at - start).append(to);
        start = at + from.size();
    }
    // The text after the last occurrence, or all of it when there was none.
    return result.append(text, start, std::string::npos);
}

void extractBetween(const std::string& text, char open, char close, std::vector<std::string>& out) {
    size_t start = 0;
    while (true) {
        const size_t isOpen = text.find(open, start);
        if (isOpen == std::string::npos) return;
        // The close is searched only after the open, so "[a[b]" gives "a[b", and a close before
        // any open is skipped; an open that is never closed ends the search.
        const size_t closing = text.find(close, isOpen + 1);
        if (closing == std::string::npos) return;
        out.push_back(text.substr(isOpen + 1, closing - isOpen - 1));
        start = closing + 1;
    }
}

size_t split(const std::string& text, const std::string& delimiter, std::vector<std::string>& out, bool keepEmpty,
             bool trimEach) {
    // The piece is trimmed before the emptiness test, so a piece of blanks counts as empty when
    // trimEach is set.
    auto append = [&](std::string piece) {
        if (trimEach) piece = trim(piece);
        if (keepEmpty || !piece.empty()) out.push_back(std::move(piece));
    };
    // With no delimiter to find, the whole text is the only piece.
    if (delimiter.empty()) {
        append(text);
        return out.size();
    }
    size_t start = 0;
    for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
        append(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    // The text after the last delimiter; with keepEmpty, "a," gives "a" and "".
    append(text.substr(start));
    // The count includes any entries the vector held before the call.
    return out.size();
}

bool parseKeyValue(const std::string& line, std::string& key, std::string& value, char separator) {
    const size_t at = line.find(separator);
    if (at == std::string::npos) return false;
    key = trim(line.substr(0, at));
    const std::string rest = trim(line.substr(at + 1));
    // When the separator is found, the key is set even if the value is left as it was.
    if (!rest.empty()) value = rest;
    return true;
}

}  // namespace Util
