// A font takes its share of what the game holds from its files, and the baker's allocations are
// checked: a font past the budget is refused with its reason, and a bake that memory cannot hold
// stops the program with one line, never a signal.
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

using AddressSpace::kMiB;

std::vector<uint8_t> paddableSans() {
    std::ifstream file(SansPath, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

TEST(FontMemory, AFontPastTheBudgetIsRefusedAndTheBudgetKeepsNoShareOfIt) {
    Util::MemoryBudget& budget = Util::MemoryBudget::game();
    vg::FontAtlas atlas;
    const std::vector<uint8_t> font = paddableSans();
    std::string reason;
    Util::MemoryBudget::Share nearlyAll;
    ASSERT_TRUE(budget.take(budget.capacity() - budget.held() - font.size(), nearlyAll, reason));
    const size_t heldBefore = budget.held();
    EXPECT_EQ(atlas.create("sans", font), -1);
    EXPECT_EQ(atlas.error(), "past the 192 MiB the game holds from its files in all");
    EXPECT_EQ(budget.held(), heldBefore);
    const size_t othersHeld = heldBefore - nearlyAll.bytes();
    nearlyAll = Util::MemoryBudget::Share();
    EXPECT_EQ(atlas.create("sans", font), 0) << atlas.error();
    EXPECT_EQ(budget.held(), othersHeld + font.size() * (1 + vg::FontAtlas::BakedSizes.size()));
}

// As `ulimit -v` would, with room for 8 MiB more than the process spans: less than the baker's
// copies of the font.
void bakeWithLittleRoom(std::vector<uint8_t> font) {
    Util::stopWhenAllocationFails();
    vg::stopWhenLibraryAllocationFails();
    vg::FontAtlas atlas;
    AddressSpace::limitTo(8 * kMiB);
    atlas.create("padded", std::move(font));
}

TEST(FontMemoryDeathTest, ABakeMemoryCannotHoldIsOneLineAndExitCodeOne) {
#ifdef ZELMO_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
    // The font padded towards the most a font file may be: the baker copies it for every size.
    std::vector<uint8_t> font = paddableSans();
    font.resize(3 * kMiB + kMiB / 2);
    EXPECT_EXIT(bakeWithLittleRoom(std::move(font)), ::testing::ExitedWithCode(1),
                "^Out of memory: the game cannot go on\n$");
}

}  // namespace
