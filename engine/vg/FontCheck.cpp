#include "engine/vg/FontCheck.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>

namespace vg {

namespace {

// Glyphs more than this many times the pixel size wide or tall are no text a font draws; baked,
// they would not fit the glyph atlas.
constexpr float kLargestGlyphInEms = 3.0f;

struct LibraryDone {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDone {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryDone>;
using Face = std::unique_ptr<FT_FaceRec_, FaceDone>;

// The first four bytes of the font files FreeType reads as TrueType or OpenType.
bool hasFontTag(const std::vector<uint8_t>& data) {
    if (data.size() < 4) {
        return false;
    }
    const std::string tag(data.begin(), data.begin() + 4);
    return tag == std::string("\0\1\0\0", 4) || tag == "true" || tag == "OTTO" || tag == "ttcf" || tag == "typ1";
}

std::string codepointName(unsigned codepoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", codepoint);
    return name;
}

// The size the baker asks for: pixelSize from the font's ascender to its descender, unhinted.
bool requestBakedSize(FT_Face face, int pixelSize) {
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = FT_Long(pixelSize) * 64;
    return FT_Request_Size(face, &request) == 0;
}

// The characters of the game's words that leave ink: printable ASCII but the space.
bool leavesInk(unsigned codepoint) { return codepoint > 0x20 && codepoint < 0x7f; }

// Whether the loaded glyph, drawn as the baker draws it, covers any pixel. A glyph whose outline
// the font's tables lose (a glyph table or locations pointing past the file) loads as an empty
// outline, and the baker then draws it blank without a word.
bool drawsInk(FT_GlyphSlot slot) {
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* line = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
        if (std::any_of(line, line + bitmap.width, [](unsigned char coverage) { return coverage != 0; })) {
            return true;
        }
    }
    return false;
}

// Loads the glyph as the baker does; why it cannot be baked at pixelSize, or empty when it can.
// With drawn set, a glyph that should leave ink is drawn to see that it does.
std::string loadGlyph(FT_Face face, FT_UInt index, unsigned codepoint, int pixelSize, bool drawn) {
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) {
        return "the glyph of " + codepointName(codepoint) + " cannot be read: the file is cut short or damaged";
    }
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
        return "the glyph of " + codepointName(codepoint) + " has no outline";
    }
    const float largest = kLargestGlyphInEms * float(pixelSize);
    if (float(slot->metrics.width) / 64.0f > largest || float(slot->metrics.height) / 64.0f > largest) {
        return "the glyph of " + codepointName(codepoint) + " is more than " + std::to_string(int(kLargestGlyphInEms)) +
               " times the font's size";
    }
    if (drawn && leavesInk(codepoint) && !drawsInk(slot)) {
        return "the glyph of " + codepointName(codepoint) + " draws nothing: the font's glyph tables are broken";
    }
    return "";
}

// Why the face cannot be baked at pixelSize; empty when it can. Sets the advances of the glyphs
// it holds, and whether it holds any. With drawn set, the glyphs are drawn as well: once, at one
// size, is enough to find a glyph that draws nothing.
std::string sizeFault(FT_Face face, int pixelSize, bool drawn, const ImWchar* ranges, FontCheck& check,
                      bool& anyGlyph) {
    if (!requestBakedSize(face, pixelSize)) {
        return "the font cannot be scaled to " + std::to_string(pixelSize) + " pixels: its line height is broken";
    }
    for (const ImWchar* range = ranges; range[0] != 0; range += 2) {
        check.advances.resize(std::max(check.advances.size(), size_t(range[1]) + 1));
        for (unsigned codepoint = range[0]; codepoint <= range[1]; ++codepoint) {
            const FT_UInt index = FT_Get_Char_Index(face, codepoint);
            if (index == 0) {
                continue;  // the baker leaves it out
            }
            std::string fault = loadGlyph(face, index, codepoint, pixelSize, drawn);
            if (!fault.empty()) {
                return fault;
            }
            // 16.16 pixels.
            check.advances[codepoint] = float(face->glyph->linearHoriAdvance) / 65536.0f / float(pixelSize);
            anyGlyph = true;
        }
    }
    return "";
}

}  // namespace

FontCheck checkFont(const std::vector<uint8_t>& data, const std::vector<int>& pixelSizes, const ImWchar* ranges) {
    if (data.empty()) {
        return {"empty", {}};
    }
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        return {"FreeType could not start", {}};
    }
    Library library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Memory_Face(library.get(), data.data(), FT_Long(data.size()), 0, &rawFace) != 0) {
        return {hasFontTag(data) ? "a damaged font file: its tables are cut short or broken" : "not a font file", {}};
    }
    Face face(rawFace);
    if (!FT_IS_SCALABLE(face)) {
        return {"a bitmap font; only outline fonts can be drawn at every size", {}};
    }
    if (FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0) {
        return {"the font has no Unicode character map", {}};
    }
    FontCheck check;
    bool anyGlyph = false;
    for (size_t i = 0; i < pixelSizes.size(); ++i) {
        std::string fault = sizeFault(face.get(), pixelSizes[i], i == 0, ranges, check, anyGlyph);
        if (!fault.empty()) {
            return {fault, {}};
        }
    }
    if (!anyGlyph) {
        unsigned last = 0;
        for (const ImWchar* range = ranges; range[0] != 0; range += 2) last = range[1];
        return {"the font has no glyph from " + codepointName(ranges[0]) + " to " + codepointName(last), {}};
    }
    return check;
}

}  // namespace vg
