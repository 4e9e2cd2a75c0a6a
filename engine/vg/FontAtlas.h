#pragma once

#include <imgui.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/util/FileIdentity.h"
#include "engine/util/MemoryBudget.h"

namespace vg {

// TrueType fonts by name, rasterised by Dear ImGui's FreeType baker into one single-channel
// texture at a few sizes; text of any size is drawn from the nearest baked size at or above it and
// measured on the largest, so layout does not depend on which size draws it.
//
// Each file is read, checked and baked once, however many names lead to it: the names share its
// faces. The atlas is baked when it is next used after fonts were added, so loading many fonts
// bakes it once. What is held takes its share of the budget: each file's bytes, and the baked
// texture with the glyph tables, measured after each bake.
class FontAtlas {
public:
    static constexpr std::array<float, 4> BakedSizes = {18.0f, 27.0f, 40.0f, 60.0f};

    explicit FontAtlas(Util::MemoryBudget& budget = Util::MemoryBudget::game());
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The font's id, or -1 when the file cannot be read, holds no font that can be baked or is
    // past the budget of what the game holds from its files (error() says why). A name already
    // loaded returns its id; a file already loaded under another name is not read again.
    int create(const std::string& name, const std::string& path);
    // The same from the file's bytes, under name in the lines told about it.
    int create(const std::string& name, std::vector<uint8_t> data);
    // Under name, Dear ImGui's own font, which needs no file: it stands in for a font that does
    // not load.
    int createBuiltIn(const std::string& name);
    // Why the last create returned -1.
    const std::string& error() const { return m_error; }
    int find(const std::string& name) const;
    bool valid(int font) const { return font >= 0 && size_t(font) < m_names.size(); }

    // The baked face that draws text pixelSize pixels tall; null for an invalid font.
    const ImFont* faceFor(int font, float pixelSize);
    // The face all measurements come from; null for an invalid font.
    const ImFont* metricsFace(int font);

    // Changes whenever the texture is baked anew.
    uint32_t version();
    // One byte of coverage per texel, rows from the top.
    void texture(const unsigned char** pixels, int* width, int* height);
    // A texel of full coverage, which untextured shapes sample.
    ImVec2 whitePixelUv();

private:
    // One font file, or the built-in font (no data), and its faces at each baked size.
    struct FontFile {
        std::string origin;           // the path, or the name it was made under, for the line told
        std::vector<uint8_t> data;    // the baker reads it at every bake; empty for the built-in font
        std::vector<float> advances;  // by codepoint, per pixel of size; empty for the built-in font
        std::array<ImFont*, BakedSizes.size()> faces{};
        Util::MemoryBudget::Share share;  // its bytes
    };
    struct Name {
        std::string name;
        size_t file;
    };

    // The built-in font's place among the files; it is baked only while a name draws in it, or
    // while there is no other font to give shapes their white texel.
    static constexpr size_t kBuiltIn = 0;

    int addName(const std::string& name, size_t file);
    const FontFile& fileOf(int font);
    // Bakes the atlas when fonts were added since it was last baked. Files the baker cannot take,
    // or whose glyphs are past the budget, are told and drawn in the built-in font.
    void settle();
    // Bakes every file; false with the fault when it fails or the atlas is past the budget.
    bool bake(std::string& fault);
    // What the baked atlas holds: the texture and each face's glyph tables.
    size_t bakedBytes() const;
    // The files from `first` on are told with the fault and their names drawn in the built-in font.
    void refuseFilesFrom(size_t first, const std::string& fault);

    Util::MemoryBudget& m_budget;
    std::vector<FontFile> m_files;
    std::vector<Name> m_names;
    std::map<Util::FileId, size_t> m_fileIds;
    std::string m_error;
    ImFontAtlas m_atlas;
    Util::MemoryBudget::Share m_bakedShare;
    size_t m_bakedFiles = 1;  // the files in the atlas as last baked
    bool m_stale = true;
    uint32_t m_version = 0;
};

}  // namespace vg
