#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Input {

// A data colour text, 0xRRGGBBAA with or without the "0x" (up to eight hexadecimal digits,
// blanks around them allowed); an empty text is 0. Nothing for any other text.
std::optional<uint32_t> readAreaColour(const std::string& text);
// As readAreaColour; a text that is no colour is a fatal stop "Cant convert String to Num:<text>".
uint32_t parseAreaColour(const std::string& text);

// How an area's label is written: "colour, size, font, letter spacing", each part optional from
// the end. A style of more than four parts is ignored as a whole, and an empty part keeps its
// default.
struct AreaStyle {
    uint32_t colour = 0;        // 0xRRGGBBAA; transparent unless the style gives one
    std::optional<float> size;  // times the renderer's font size, in either renderer
    std::string font = "DEFAULT";
    float letterSpacing = 0;
};
AreaStyle parseAreaStyle(const std::string& style);

// A size above this would write a single letter larger than the window.
constexpr float kMostStyleSize = 20.0f;

// Why the style cannot be written as its text says, naming the part: more than four parts, a
// colour that is none, a size that is no number above 0 up to kMostStyleSize, a font not among
// the fonts given (when given), a letter spacing that is no finite number. Empty when it can.
std::string areaStyleFault(const std::string& style, const std::vector<std::string>* fonts = nullptr);

}  // namespace Input
