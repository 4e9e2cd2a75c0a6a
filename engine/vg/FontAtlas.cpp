#include "engine/vg/FontAtlas.h"

#include <imgui_freetype.h>

#include "engine/util/Files.h"
#include "engine/vg/FontCheck.h"

namespace vg {

namespace {

// The baker rounds each advance up to whole pixels, which widens a text by up to a pixel a glyph
// and by a different share at each baked size; text is laid out with the font's own advances.
void useFontAdvances(ImFont& face, const std::vector<float>& advances) {
    if (face.Glyphs.empty()) {
        return;  // the baker found nothing to draw (it builds no lookup for such a face, and cannot)
    }
    for (ImFontGlyph& glyph : face.Glyphs) {
        if (glyph.Codepoint < advances.size() && advances[glyph.Codepoint] > 0) {
            glyph.AdvanceX = advances[glyph.Codepoint] * face.FontSize;
        }
    }
    face.BuildLookupTable();
}

}  // namespace

FontAtlas::FontAtlas() {
    // FreeType is made to read font files from anywhere: it refuses a damaged one rather than
    // trusting the tables its header points at.
    m_atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    // Unhinted outlines keep the shapes and advances text is measured with at every baked size.
    m_atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_NoHinting;
    m_atlas.Flags |= ImFontAtlasFlags_NoBakedLines;
    // Glyphs are drawn shrunk as well as at size; a wider gap keeps filtering off the neighbours.
    m_atlas.TexGlyphPadding = 2;
    bake();
}

int FontAtlas::create(const std::string& name, const std::string& path) {
    int existing = find(name);
    if (existing >= 0) {
        return existing;
    }
    std::vector<uint8_t> data;
    if (!Util::readFile(path, Util::FileLimit::kFont, data, m_error)) {
        return -1;
    }
    return create(name, std::move(data));
}

int FontAtlas::create(const std::string& name, std::vector<uint8_t> data) {
    int existing = find(name);
    if (existing >= 0) {
        return existing;
    }
    Util::MemoryBudget::Share share;
    if (!Util::MemoryBudget::game().take(data.size() * (1 + BakedSizes.size()), share, m_error)) {
        return -1;
    }
    // The baker stops the program on some fonts FreeType reads; those are refused here.
    const std::vector<int> sizes(BakedSizes.begin(), BakedSizes.end());
    FontCheck check = checkFont(data, sizes, m_atlas.GetGlyphRangesDefault());
    m_error = check.fault;
    if (!m_error.empty()) {
        return -1;
    }
    return add(Font{name, std::move(data), std::move(check.advances), {}, std::move(share)});
}

int FontAtlas::createBuiltIn(const std::string& name) {
    int existing = find(name);
    return existing >= 0 ? existing : add(Font{name, {}, {}, {}, {}});
}

int FontAtlas::add(Font font) {
    m_fonts.push_back(std::move(font));
    if (!bake()) {
        m_fonts.pop_back();
        bake();
        m_error = "its glyphs could not be baked";
        return -1;
    }
    return int(m_fonts.size()) - 1;
}

int FontAtlas::find(const std::string& name) const {
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].name == name) {
            return int(i);
        }
    }
    return -1;
}

const ImFont* FontAtlas::faceFor(int font, float pixelSize) const {
    if (!valid(font)) {
        return nullptr;
    }
    const auto& faces = m_fonts[size_t(font)].faces;
    for (size_t i = 0; i < BakedSizes.size(); ++i) {
        if (BakedSizes[i] >= pixelSize) {
            return faces[i];
        }
    }
    return faces.back();
}

const ImFont* FontAtlas::metricsFace(int font) const {
    return valid(font) ? m_fonts[size_t(font)].faces.back() : nullptr;
}

void FontAtlas::texture(const unsigned char** pixels, int* width, int* height) {
    unsigned char* data = nullptr;
    m_atlas.GetTexDataAsAlpha8(&data, width, height);
    *pixels = data;
}

bool FontAtlas::bake() {
    m_atlas.Clear();
    if (m_fonts.empty()) {
        // An atlas needs one font to exist; the built-in one gives shapes their white texel.
        m_atlas.AddFontDefault();
    }
    for (Font& font : m_fonts) {
        for (size_t i = 0; i < BakedSizes.size(); ++i) {
            ImFontConfig config;
            config.SizePixels = BakedSizes[i];
            config.OversampleH = 1;
            config.OversampleV = 1;
            if (font.data.empty()) {
                font.faces[i] = m_atlas.AddFontDefault(&config);
            } else {
                config.FontData = font.data.data();
                config.FontDataSize = int(font.data.size());
                config.FontDataOwnedByAtlas = false;
                font.faces[i] = m_atlas.AddFont(&config);
            }
        }
    }
    bool built = m_atlas.Build();
    if (built) {
        for (Font& font : m_fonts) {
            for (ImFont* face : font.faces) {
                useFontAdvances(*face, font.advances);
            }
        }
    }
    m_version++;
    return built;
}

}  // namespace vg
