#include "engine/vg/FontAtlas.h"

#include <imgui_freetype.h>

#include <algorithm>

#include "engine/util/Files.h"
#include "engine/util/Tell.h"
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

template <typename T>
size_t heldBy(const ImVector<T>& vector) {
    return size_t(vector.Capacity) * sizeof(T);
}

}  // namespace

FontAtlas::FontAtlas(Util::MemoryBudget& budget) : m_budget(budget) {
    // FreeType is made to read font files from anywhere: it refuses a damaged one rather than
    // trusting the tables its header points at.
    m_atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    // Unhinted outlines keep the shapes and advances text is measured with at every baked size.
    m_atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_NoHinting;
    m_atlas.Flags |= ImFontAtlasFlags_NoBakedLines;
    // Glyphs are drawn shrunk as well as at size; a wider gap keeps filtering off the neighbours.
    m_atlas.TexGlyphPadding = 2;
    m_files.push_back(FontFile{"", {}, {}, {}, {}});
}

int FontAtlas::create(const std::string& name, const std::string& path) {
    int existing = find(name);
    if (existing >= 0) {
        return existing;
    }
    Util::FileId id{};
    const bool known = Util::fileId(path, id);
    if (known) {
        const auto loaded = m_fileIds.find(id);
        if (loaded != m_fileIds.end()) {
            return addName(name, loaded->second);
        }
    }
    std::vector<uint8_t> data;
    if (!Util::readFile(path, Util::FileLimit::kFont, data, m_error)) {
        return -1;
    }
    const int font = create(name, std::move(data));
    if (font >= 0) {
        m_files.back().origin = path;
        if (known) {
            m_fileIds[id] = m_files.size() - 1;
        }
    }
    return font;
}

int FontAtlas::create(const std::string& name, std::vector<uint8_t> data) {
    int existing = find(name);
    if (existing >= 0) {
        return existing;
    }
    Util::MemoryBudget::Share share;
    if (!m_budget.take(data.size(), share, m_error)) {
        return -1;
    }
    // The baker stops the program on some fonts FreeType reads; those are refused here.
    const std::vector<int> sizes(BakedSizes.begin(), BakedSizes.end());
    FontCheck check = checkFont(data, sizes, m_atlas.GetGlyphRangesDefault());
    m_error = check.fault;
    if (!m_error.empty()) {
        return -1;
    }
    m_files.push_back(FontFile{name, std::move(data), std::move(check.advances), {}, std::move(share)});
    m_stale = true;
    return addName(name, m_files.size() - 1);
}

int FontAtlas::createBuiltIn(const std::string& name) {
    int existing = find(name);
    if (existing >= 0) {
        return existing;
    }
    m_stale = m_stale || m_files[kBuiltIn].faces[0] == nullptr;
    return addName(name, kBuiltIn);
}

int FontAtlas::addName(const std::string& name, size_t file) {
    m_names.push_back(Name{name, file});
    return int(m_names.size()) - 1;
}

int FontAtlas::find(const std::string& name) const {
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i].name == name) {
            return int(i);
        }
    }
    return -1;
}

const FontAtlas::FontFile& FontAtlas::fileOf(int font) {
    settle();
    return m_files[m_names[size_t(font)].file];
}

const ImFont* FontAtlas::faceFor(int font, float pixelSize) {
    if (!valid(font)) {
        return nullptr;
    }
    const auto& faces = fileOf(font).faces;
    for (size_t i = 0; i < BakedSizes.size(); ++i) {
        if (BakedSizes[i] >= pixelSize) {
            return faces[i];
        }
    }
    return faces.back();
}

const ImFont* FontAtlas::metricsFace(int font) { return valid(font) ? fileOf(font).faces.back() : nullptr; }

uint32_t FontAtlas::version() {
    settle();
    return m_version;
}

void FontAtlas::texture(const unsigned char** pixels, int* width, int* height) {
    settle();
    unsigned char* data = nullptr;
    m_atlas.GetTexDataAsAlpha8(&data, width, height);
    *pixels = data;
}

ImVec2 FontAtlas::whitePixelUv() {
    settle();
    return m_atlas.TexUvWhitePixel;
}

void FontAtlas::settle() {
    if (!m_stale) {
        return;
    }
    m_stale = false;
    std::string fault;
    // What was baked before bakes again without the files added since; should even that fail, the
    // built-in font, which takes nothing from the budget, draws every name.
    if (!bake(fault)) {
        refuseFilesFrom(m_bakedFiles, fault);
        if (!bake(fault)) {
            refuseFilesFrom(kBuiltIn + 1, fault);
            bake(fault);
        }
    }
    m_bakedFiles = m_files.size();
    m_version++;
}

bool FontAtlas::bake(std::string& fault) {
    m_bakedShare = Util::MemoryBudget::Share();
    m_atlas.Clear();
    const bool builtInDraws = m_files.size() == 1 || std::any_of(m_names.begin(), m_names.end(), [](const Name& name) {
                                  return name.file == kBuiltIn;
                              });
    // Which of the atlas's inputs read a file's bytes, in the order they were added.
    std::vector<bool> readsFile;
    for (size_t f = 0; f < m_files.size(); ++f) {
        FontFile& file = m_files[f];
        file.faces = {};
        if (f == kBuiltIn && !builtInDraws) {
            continue;
        }
        for (size_t i = 0; i < BakedSizes.size(); ++i) {
            ImFontConfig config;
            config.SizePixels = BakedSizes[i];
            config.OversampleH = 1;
            config.OversampleV = 1;
            if (file.data.empty()) {
                file.faces[i] = m_atlas.AddFontDefault(&config);
            } else {
                // Lent as the atlas's own, or it copies the bytes for every size; taken back below
                // before anything can free them.
                config.FontData = file.data.data();
                config.FontDataSize = int(file.data.size());
                config.FontDataOwnedByAtlas = true;
                file.faces[i] = m_atlas.AddFont(&config);
            }
            readsFile.push_back(!file.data.empty());
        }
    }
    const bool built = m_atlas.Build();
    if (built) {
        for (FontFile& file : m_files) {
            for (ImFont* face : file.faces) {
                if (face != nullptr) {
                    useFontAdvances(*face, file.advances);
                }
            }
        }
    }
    for (size_t i = 0; i < readsFile.size(); ++i) {
        if (readsFile[i]) {
            m_atlas.ConfigData[int(i)].FontDataOwnedByAtlas = false;
        }
    }
    // The glyphs are in the texture: what the baker read them from (its copies of the built-in
    // font among it) is let go.
    m_atlas.ClearInputData();
    if (!built) {
        fault = "its glyphs could not be baked";
        return false;
    }
    return m_files.size() == 1 || m_budget.take(bakedBytes(), m_bakedShare, fault);
}

size_t FontAtlas::bakedBytes() const {
    size_t bytes = size_t(m_atlas.TexWidth) * size_t(m_atlas.TexHeight);
    for (const ImFont* face : m_atlas.Fonts) {
        bytes += sizeof(ImFont) + heldBy(face->Glyphs) + heldBy(face->IndexAdvanceX) + heldBy(face->IndexLookup);
    }
    return bytes;
}

void FontAtlas::refuseFilesFrom(size_t first, const std::string& fault) {
    for (size_t f = first; f < m_files.size(); ++f) {
        Util::tell(m_files[f].origin + ": " + fault + "; drawing its text in the built-in font");
    }
    for (Name& name : m_names) {
        if (name.file >= first) {
            name.file = kBuiltIn;
        }
    }
    for (auto it = m_fileIds.begin(); it != m_fileIds.end();) {
        it = it->second >= first ? m_fileIds.erase(it) : std::next(it);
    }
    m_files.erase(m_files.begin() + std::ptrdiff_t(first), m_files.end());
}

}  // namespace vg
