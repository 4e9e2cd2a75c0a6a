// A font takes its share of what the game holds from its files, and the baker's allocations are
// checked: a font whose bytes or baked glyphs are past the budget is refused with its reason, and a
// bake that memory cannot hold stops the program with one line, never a signal.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VgTest.h"
#include "engine/util/MemoryBudget.h"
#include "engine/util/OutOfMemory.h"
#include "engine/vg/FontAtlas.h"
#include "engine/vg/LibraryAllocation.h"
#include "tests/engine/util/AddressSpace.h"

namespace {

std::vector<uint8_t> sansFontBytes() {
    std::ifstream file(SansPath, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// What a font holds beside its bytes, as its first bake measures it.
size_t bakedShare(const std::vector<uint8_t>& font) {
    Util::MemoryBudget& budget = Util::MemoryBudget::game();
    vg::FontAtlas atlas;
    const size_t heldBefore = budget.held();
    EXPECT_EQ(atlas.create("sans", font), 0) << atlas.error();
    atlas.version();
    return budget.held() - heldBefore - font.size();
}

TEST(FontMemory, AFontPastTheBudgetIsRefusedAndTheBudgetKeepsNoShareOfIt) {
    Util::MemoryBudget& budget = Util::MemoryBudget::game();
    vg::FontAtlas atlas;
    const std::vector<uint8_t> font = sansFontBytes();
    std::string reason;
    Util::MemoryBudget::Share nearlyAll;
    ASSERT_TRUE(budget.take(budget.capacity() - budget.held() - font.size() + 1, nearlyAll, reason));
    const size_t heldBefore = budget.held();
    EXPECT_EQ(atlas.create("sans", font), -1);
    EXPECT_EQ(atlas.error(), "past the 192 MiB the game holds from its files in all");
    EXPECT_EQ(budget.held(), heldBefore);
}

// The file's bytes fit, its baked glyphs do not: the font is told as past the budget once the atlas
// is baked, and its name draws in the built-in font.
TEST(FontMemory, AFontWhoseGlyphsArePastTheBudgetIsDrawnInTheBuiltInFont) {
    Util::MemoryBudget& budget = Util::MemoryBudget::game();
    const std::vector<uint8_t> font = sansFontBytes();
    const size_t baked = bakedShare(font);
    vg::FontAtlas atlas;
    std::string reason;
    Util::MemoryBudget::Share nearlyAll;
    ASSERT_TRUE(budget.take(budget.capacity() - budget.held() - font.size() - baked / 2, nearlyAll, reason));
    const size_t heldBefore = budget.held();
    ASSERT_EQ(atlas.create("sans", font), 0) << atlas.error();
    ::testing::internal::CaptureStderr();
    const ImFont* face = atlas.faceFor(0, 18);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "sans: past the 192 MiB the game holds from its files in all; drawing its text in the built-in font\n");
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->FindGlyph('A'), nullptr);
    EXPECT_EQ(budget.held(), heldBefore);
}

// As `ulimit -v` would, with room for less than the atlas the font bakes into.
void bakeWithLittleRoom(std::vector<uint8_t> font, size_t room) {
    Util::stopWhenAllocationFails();
    vg::stopWhenLibraryAllocationFails();
    vg::FontAtlas atlas;
    atlas.create("sans", std::move(font));
    AddressSpace::limitTo(room);
    atlas.version();
}

TEST(FontMemoryDeathTest, ABakeMemoryCannotHoldIsOneLineAndExitCodeOne) {
#ifdef ZELMO_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
    const std::vector<uint8_t> font = sansFontBytes();
    const size_t room = bakedShare(font) / 2;
    EXPECT_EXIT(bakeWithLittleRoom(font, room), ::testing::ExitedWithCode(1),
                "^Out of memory: the game cannot go on\n$");
}

}  // namespace
