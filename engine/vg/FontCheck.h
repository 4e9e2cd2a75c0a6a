#pragma once

#include <imgui.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vg {

// What Dear ImGui's FreeType baker needs to know of a font file before it may bake it.
struct FontCheck {
    // Why the baker cannot take the file, or empty when it can. FreeType reads the file, as the
    // baker does, and refuses what is not a font or is cut short before its glyphs. The check also
    // refuses what the baker would pass over without a word (a glyph of the baked ranges that
    // cannot be loaded, as in a file cut short inside its outlines; a glyph of a printable ASCII
    // character that draws nothing, as when the glyph table or its locations are broken; a font
    // with none of them) and
    // what it would corrupt memory on (a size the font cannot be scaled to, a glyph too large for
    // the atlas).
    std::string fault;
    // By codepoint, the advance of its glyph per pixel of font size; 0 where the font has none.
    // The baker rounds advances up to whole pixels, which would widen every text.
    std::vector<float> advances;
};

// The font's first face baked at each of pixelSizes with the glyphs of ranges.
FontCheck checkFont(const std::vector<uint8_t>& data, const std::vector<int>& pixelSizes, const ImWchar* ranges);

}  // namespace vg
