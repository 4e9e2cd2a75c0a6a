#include "engine/vg/FontCheck.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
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
void requestBakedSize(FT_Face face, int pixelSize) {
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = FT_Long(pixelSize) * 64;
    FT_Request_Size(face, &request);
}

// Loads the glyph as the baker does; why it cannot be baked, or empty when it can.
std::string loadGlyph(FT_Face face, FT_UInt index, unsigned codepoint, int largestSize) {
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) {
        return "the glyph of " + codepointName(codepoint) + " cannot be read: the file is cut short or damaged";
    }
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
        return "the glyph of " + codepointName(codepoint) + " has no outline";
    }
    const float largest = kLargestGlyphInEms * float(largestSize);
    if (float(slot->metrics.width) / 64.0f > largest || float(slot->metrics.height) / 64.0f > largest) {
        return "the glyph of " + codepointName(codepoint) + " is more than " + std::to_string(int(kLargestGlyphInEms)) +
               " times the font's size";
    }
    return "";
}

}  // namespace

FontCheck checkFont(const std::vector<uint8_t>& data, int largestSize, const ImWchar* ranges) {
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
    requestBakedSize(face.get(), largestSize);
    FontCheck check;
    for (const ImWchar* range = ranges; range[0] != 0; range += 2) {
        check.advances.resize(std::max(check.advances.size(), size_t(range[1]) + 1));
        for (unsigned codepoint = range[0]; codepoint <= range[1]; ++codepoint) {
            const FT_UInt index = FT_Get_Char_Index(face.get(), codepoint);
            if (index == 0) {
                continue;  // the baker leaves it out
            }
            check.fault = loadGlyph(face.get(), index, codepoint, largestSize);
            if (!check.fault.empty()) {
                check.advances.clear();
                return check;
            }
            // 16.16 pixels at the largest size.
            check.advances[codepoint] = float(face->glyph->linearHoriAdvance) / 65536.0f / float(largestSize);
        }
    }
    return check;
}

}  // namespace vg
