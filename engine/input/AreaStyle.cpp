/*
 * Reads area label styles, "colour, size, font, letter spacing" split on commas. parseAreaStyle
 * fills an AreaStyle and stops the process on a bad colour; areaStyleFault checks the same text
 * part by part without stopping and returns a message naming the first bad part.
 */
#include "engine/input/AreaStyle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/util/Convert.h"
#include "engine/util/Fatal.h"
#include "engine/util/Text.h"

namespace Input {
namespace {

constexpr size_t kStyleParts = 4;
constexpr size_t kColourDigits = 8;

std::vector<std::string> styleParts(const std::string& style) {
    std::vector<std::string> parts;
    // An empty style yields no parts, so it parses to the defaults and has no fault.
    if (!style.empty()) Util::split(style, ",", parts, true);
    return parts;
}

// The whole text as a finite number.
std::optional<float> readFiniteNumber(const std::string& text) {
    const std::string number = Util::trim(text);
    char* end = nullptr;
    const float value = std::strtof(number.c_str(), &end);
    // Rejects empty text, trailing characters such as "1.5px", and infinite or non-number results.
    if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

// Read as an unsigned 32-bit number: an opaque colour such as 0xffffffff is beyond a signed int.
std::optional<uint32_t> readAreaColour(const std::string& text) {
    const std::string digits = Util::trim(text);
    // Empty or blank text is colour 0, transparent.
    if (digits.empty()) return 0u;
    // "0x" alone is too short to count as prefixed; from_chars then stops after its "0", and the
    // text is refused.
    const bool prefixed = digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    const char* first = digits.data() + (prefixed ? 2 : 0);
    const char* last = digits.data() + digits.size();
    uint32_t value = 0;
    const auto [stop, error] = std::from_chars(first, last, value, 16);
    // The digit limit also refuses leading zeros such as "000000001", which would fit 32 bits;
    // "0xff" reads as 255.
    if (error != std::errc() || stop != last || size_t(last - first) > kColourDigits) return std::nullopt;
    return value;
}

uint32_t parseAreaColour(const std::string& text) {
    const std::optional<uint32_t> colour = readAreaColour(text);
    if (!colour) Util::fatal("Cant convert String to Num:" + text);
    return *colour;
}

AreaStyle parseAreaStyle(const std::string& style) {
    AreaStyle parsed;
    const std::vector<std::string> parts = styleParts(style);
    // More than four parts leave the whole style at its defaults, as does an empty one.
    if (parts.empty() || parts.size() > kStyleParts) return parsed;
    parsed.colour = parseAreaColour(parts[0]);
    if (parts.size() > 1 && !parts[1].empty()) parsed.size = Util::toFloat(parts[1]);
    if (parts.size() > 2 && !parts[2].empty()) parsed.font = parts[2];
    if (parts.size() > 3 && !parts[3].empty()) parsed.letterSpacing = Util::toFloat(parts[3]);
    return parsed;
}

std::string areaStyleFault(const std::string& style, const std::vector<std::string>* fonts) {
    const std::vector<std::string> parts = styleParts(style);
    // Part count comes first; where parseAreaStyle silently ignores such a style, this reports it.
    if (parts.size() > kStyleParts) return "more than four parts (colour, size, font, letter spacing)";
    if (parts.empty()) return "";
    if (!readAreaColour(parts[0])) return "colour \"" + parts[0] + "\" is not 0xRRGGBBAA";
    if (parts.size() > 1 && !parts[1].empty()) {
        const std::optional<float> size = readFiniteNumber(parts[1]);
        // Zero is refused and 20 itself is allowed.
        if (!size || *size <= 0.0f || *size > kMostStyleSize) {
            return "size \"" + parts[1] + "\" is no number above 0 up to 20";
        }
    }
    // The font is only checked when a list of fonts is given.
    if (parts.size() > 2 && !parts[2].empty() && fonts &&
        std::find(fonts->begin(), fonts->end(), parts[2]) == fonts->end()) {
        return "font \"" + parts[2] + "\" is none of the configuration's fonts";
    }
    // Letter spacing may be zero or negative; only a finite number is required.
    if (parts.size() > 3 && !parts[3].empty() && !readFiniteNumber(parts[3])) {
        return "letter spacing \"" + parts[3] + "\" is no number";
    }
    return "";
}

}  // namespace Input
