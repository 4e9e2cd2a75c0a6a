// The font atlas on any bytes as a font file: it bakes the font or refuses it with a reason in one
// line, and never crashes, hangs or corrupts memory; a font it takes draws every glyph it baked
// from inside the atlas.
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/vg/FontAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vg::FontAtlas atlas;
    const int font = atlas.create("FUZZ", std::vector<uint8_t>(data, data + size));
    if (font < 0) {
        if (atlas.error().empty() || atlas.error().find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    const unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.texture(&pixels, &width, &height);
    if (pixels == nullptr || width <= 0 || height <= 0) __builtin_trap();
    for (float bakedSize : vg::FontAtlas::BakedSizes) {
        for (const ImFontGlyph& glyph : atlas.faceFor(font, bakedSize)->Glyphs) {
            const bool insideAtlas = glyph.U0 >= 0 && glyph.V0 >= 0 && glyph.U1 <= 1 && glyph.V1 <= 1;
            if (!insideAtlas) __builtin_trap();
        }
    }
    return 0;
}
