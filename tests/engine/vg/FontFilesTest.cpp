// Font files as they may arrive: cut short, filled with junk, missing, a folder. Each is refused
// with the reason the player is told, never stops the program, and leaves the fonts loaded
// before it working.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "VgTest.h"
#include "engine/vg/FontAtlas.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes sansBytes() {
    std::ifstream file(SansPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

Bytes firstBytes(size_t count) {
    Bytes font = sansBytes();
    font.resize(count);
    return font;
}

// The font's offset table and table directory, then junk up to the length of the real file (or
// past it), so that every table the directory names lies where it says and holds junk.
Bytes directoryThenJunk(size_t length) {
    const Bytes font = sansBytes();
    const size_t tables = size_t(font[4]) << 8 | font[5];
    Bytes broken(font.begin(), font.begin() + 12 + 16 * tables);
    uint32_t state = 12345;
    while (broken.size() < length) {
        state = state * 1103515245u + 12345u;
        broken.push_back(uint8_t(state >> 16));
    }
    return broken;
}

// Where the table directory's record of the table lies; 0 when the font has no such table.
size_t tableRecord(const Bytes& font, const char* tag) {
    const size_t tables = size_t(font[4]) << 8 | font[5];
    for (size_t i = 0; i < tables; ++i) {
        if (std::memcmp(&font[12 + 16 * i], tag, 4) == 0) return 12 + 16 * i;
    }
    return 0;
}

uint32_t bigEndian32(const uint8_t* at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

size_t tableOffset(const Bytes& font, const char* tag) {
    const size_t record = tableRecord(font, tag);
    return record == 0 ? 0 : bigEndian32(&font[record + 8]);
}

// The font with its glyph table said to lie past the end of the file: FreeType reads it as a
// font without outlines, whose every glyph loads empty.
Bytes glyphTablePastTheFile() {
    Bytes font = sansBytes();
    const size_t record = tableRecord(font, "glyf");
    const uint8_t past[4] = {0x7f, 0xff, 0xff, 0x00};
    std::memcpy(&font[record + 8], past, 4);
    return font;
}

// The font with every glyph's location at the start of the glyph table: each glyph ends where it
// begins, an empty outline.
Bytes glyphLocationsAllAtTheStart() {
    Bytes font = sansBytes();
    const size_t record = tableRecord(font, "loca");
    const size_t offset = bigEndian32(&font[record + 8]), length = bigEndian32(&font[record + 12]);
    std::fill(font.begin() + std::ptrdiff_t(offset), font.begin() + std::ptrdiff_t(offset + length), 0);
    return font;
}

// The font with its line running from ascender down to descender, in font units (its glyphs are
// some 2000 units tall). Each size is baked to the line's height: the glyphs of a short line are
// many times the size, and a line of no height cannot be scaled at all.
std::function<Bytes()> withLine(uint8_t ascender, uint8_t descender) {
    return [ascender, descender] {
        Bytes font = sansBytes();
        const size_t hhea = tableOffset(font, "hhea");
        const uint8_t line[4] = {0, ascender, 0, descender};
        std::memcpy(&font[hhea + 4], line, 4);
        return font;
    };
}

// A font that says it holds one glyph, the one drawn for characters it lacks: its character map
// names no glyph it holds.
Bytes onlyTheMissingGlyph() {
    Bytes font = sansBytes();
    const size_t maxp = tableOffset(font, "maxp");
    font[maxp + 4] = 0;
    font[maxp + 5] = 1;
    return font;
}

struct BrokenFont {
    const char* label;
    // Puts the broken font (or what stands in its place) at path; does nothing for a missing one.
    std::function<void(const std::string& path)> make;
    const char* reason;
};

void PrintTo(const BrokenFont& font, std::ostream* out) { *out << font.label; }

std::function<void(const std::string&)> writing(std::function<Bytes()> bytes) {
    return [bytes](const std::string& path) {
        const Bytes written = bytes();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(written.data()), std::streamsize(written.size()));
    };
}

constexpr const char* kDamaged = "a damaged font file: its tables are cut short or broken";

const std::vector<BrokenFont> kBrokenFonts = {
    {"Missing", [](const std::string&) {}, "missing"},
    {"Folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "a folder"},
    {"Empty", writing([] { return Bytes(); }), "empty"},
    {"CutInItsOffsetTable", writing([] { return firstBytes(8); }), kDamaged},
    {"CutInItsTableDirectory", writing([] { return firstBytes(200); }), kDamaged},
    {"CutBeforeItsCharacterMap", writing([] { return firstBytes(5000); }), kDamaged},
    {"CutInItsGlyphOutlines", writing([] { return firstBytes(sansBytes().size() / 2); }), kDamaged},
    {"CutPastItsGlyphOutlines", writing([] { return firstBytes(640000); }), kDamaged},
    {"DirectoryThenJunk", writing([] { return directoryThenJunk(5000); }), kDamaged},
    {"DirectoryThenJunkInEveryTable", writing([] { return directoryThenJunk(sansBytes().size()); }),
     "the font has no Unicode character map"},
    {"PlainText", writing([] { return Bytes{'n', 'o', ' ', 'f', 'o', 'n', 't', '\n'}; }), "not a font file"},
    {"OnlyTheMissingGlyph", writing(onlyTheMissingGlyph), "the font has no glyph from U+0020 to U+00FF"},
    {"LineOfOneHundredUnits", writing(withLine(100, 0)), "the glyph of U+0021 is more than 3 times the font's size"},
    // So short that the largest size cannot be scaled to it, though the smaller ones can.
    {"LineOfOneUnit", writing(withLine(1, 0)), "the glyph of U+0021 is more than 3 times the font's size"},
    {"LineOfNoHeight", writing(withLine(3, 3)), "the font cannot be scaled to 18 pixels: its line height is broken"},
    // Each loads as a font whose words the baker draws blank.
    {"GlyphTablePastTheFile", writing(glyphTablePastTheFile),
     "the glyph of U+0021 draws nothing: the font's glyph tables are broken"},
    {"GlyphLocationsAllAtTheStart", writing(glyphLocationsAllAtTheStart),
     "the glyph of U+0021 draws nothing: the font's glyph tables are broken"},
};

class BrokenFontFile : public ::testing::TestWithParam<BrokenFont> {
protected:
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) / ("broken-font-" + std::string(GetParam().label));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_P(BrokenFontFile, IsRefusedWithItsReasonAndTheOtherFontsStillDraw) {
    const BrokenFont& broken = GetParam();
    const std::string path = (folder / "font.ttf").string();
    broken.make(path);
    vg::FontAtlas atlas;
    ASSERT_EQ(atlas.create("SANS", SansPath), 0);
    EXPECT_EQ(atlas.create("BROKEN", path), -1);
    EXPECT_EQ(atlas.error(), broken.reason);
    EXPECT_EQ(atlas.find("BROKEN"), -1);
    EXPECT_NE(atlas.faceFor(0, 18)->FindGlyph('A'), nullptr);
    EXPECT_EQ(atlas.create("MONO", MonoPath), 1) << atlas.error();
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFontFile, ::testing::ValuesIn(kBrokenFonts),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(FontAtlas, TheBuiltInFontStandsInUnderAnyName) {
    vg::FontAtlas atlas;
    ASSERT_EQ(atlas.createBuiltIn("DEFAULT"), 0);
    EXPECT_EQ(atlas.createBuiltIn("DEFAULT"), 0);
    for (float size : vg::FontAtlas::BakedSizes) {
        const ImFont* face = atlas.faceFor(0, size);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->FontSize, size);
        for (char c = ' '; c <= '~'; ++c) EXPECT_NE(face->FindGlyph(c), nullptr) << c;
    }
}

// Text is measured on the largest face and drawn from the nearest: every face must advance by
// the same share of its size, or text drawn small would not fill the room it was measured for.
TEST(FontAtlas, EachBakedSizeAdvancesByTheSameShareOfItsSize) {
    vg::FontAtlas atlas;
    ASSERT_EQ(atlas.create("SANS", SansPath), 0);
    const ImFont* metrics = atlas.metricsFace(0);
    for (char c = ' '; c <= '~'; ++c) {
        const float share = metrics->FindGlyph(c)->AdvanceX / metrics->FontSize;
        for (float size : vg::FontAtlas::BakedSizes) {
            const ImFont* face = atlas.faceFor(0, size);
            EXPECT_NEAR(face->FindGlyph(c)->AdvanceX / face->FontSize, share, 1e-4f) << c << " at " << size;
        }
    }
}

}  // namespace
