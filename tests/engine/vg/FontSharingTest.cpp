// Fonts named many times, by many names and through links, are one file to the atlas: read,
// checked and baked once, its faces shared and its bytes held once; and loading many fonts bakes
// the atlas once, when it is next used.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "VgTest.h"
#include "engine/util/MemoryBudget.h"
#include "engine/vg/FontAtlas.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* BoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

template <typename T>
size_t bytesOf(const ImVector<T>& vector) {
    return size_t(vector.Capacity) * sizeof(T);
}

// What the baked atlas holds: its texture, one byte a texel, and the glyph tables of its faces.
size_t atlasBytes(vg::FontAtlas& atlas, const std::vector<int>& fonts) {
    const unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.texture(&pixels, &width, &height);
    size_t bytes = size_t(width) * size_t(height);
    for (int font : fonts) {
        for (float size : vg::FontAtlas::BakedSizes) {
            const ImFont* face = atlas.faceFor(font, size);
            bytes += sizeof(ImFont) + bytesOf(face->Glyphs) + bytesOf(face->IndexAdvanceX) + bytesOf(face->IndexLookup);
        }
    }
    return bytes;
}

class FontSharing : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) / "font-sharing";
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(SansPath, font());
        fs::create_hard_link(font(), folder / "hard.ttf");
        fs::create_symlink(font(), folder / "link.ttf");
        fs::create_symlink(folder / "link.ttf", folder / "link-to-link.ttf");
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path font() const { return folder / "font.ttf"; }

    fs::path folder;
};

TEST_F(FontSharing, NamesOfOneFileShareItsFacesAndHoldItsBytesOnceBesideTheAtlas) {
    Util::MemoryBudget& budget = Util::MemoryBudget::game();
    const size_t heldBefore = budget.held();
    vg::FontAtlas atlas;
    std::vector<std::string> paths(20, font().string());
    for (const char* other : {"hard.ttf", "link.ttf", "link-to-link.ttf"}) paths.push_back((folder / other).string());
    for (size_t i = 0; i < paths.size(); ++i) {
        ASSERT_EQ(atlas.create("NAME" + std::to_string(i), paths[i]), int(i)) << paths[i] << ": " << atlas.error();
    }
    for (size_t i = 1; i < paths.size(); ++i) {
        for (float size : vg::FontAtlas::BakedSizes) {
            EXPECT_EQ(atlas.faceFor(int(i), size), atlas.faceFor(0, size)) << paths[i] << " at " << size;
        }
    }
    EXPECT_EQ(budget.held(), heldBefore + fs::file_size(font()) + atlasBytes(atlas, {0}));
}

TEST_F(FontSharing, TwoFilesHoldTheirBytesAndTheAtlasBakedFromBoth) {
    Util::MemoryBudget& budget = Util::MemoryBudget::game();
    const size_t heldBefore = budget.held();
    {
        vg::FontAtlas atlas;
        ASSERT_EQ(atlas.create("SANS", font().string()), 0);
        ASSERT_EQ(atlas.create("MONO", MonoPath), 1);
        EXPECT_NE(atlas.faceFor(0, 18), atlas.faceFor(1, 18));
        EXPECT_EQ(budget.held(),
                  heldBefore + fs::file_size(font()) + fs::file_size(MonoPath) + atlasBytes(atlas, {0, 1}));
    }
    EXPECT_EQ(budget.held(), heldBefore);
}

TEST(FontBaking, FontsAddedTogetherAreBakedOnceWhenTheAtlasIsNextUsed) {
    vg::FontAtlas atlas;
    const uint32_t first = atlas.version();
    ASSERT_EQ(atlas.create("SANS", SansPath), 0);
    ASSERT_EQ(atlas.create("MONO", MonoPath), 1);
    ASSERT_EQ(atlas.create("BOLD", BoldPath), 2);
    ASSERT_EQ(atlas.createBuiltIn("PLAIN"), 3);
    EXPECT_EQ(atlas.version(), first + 1);
    for (int font = 0; font < 4; ++font) EXPECT_NE(atlas.faceFor(font, 18)->FindGlyph('A'), nullptr) << font;
    // Another name of a file in the atlas changes nothing in it.
    ASSERT_EQ(atlas.create("SANS AGAIN", SansPath), 4);
    EXPECT_EQ(atlas.version(), first + 1);
    EXPECT_EQ(atlas.faceFor(4, 18), atlas.faceFor(0, 18));
}

}  // namespace
