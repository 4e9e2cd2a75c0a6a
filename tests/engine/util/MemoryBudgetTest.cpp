/*
 * Checks that a MemoryBudget hands out Shares only while its total allows, refuses a take past the
 * total with a reason naming it in MiB, and counts bytes as free again once the Share holding them
 * is emptied, even when that happens on another thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include "engine/util/MemoryBudget.h"

namespace {

TEST(MemoryBudget, TakesWhatIsLeftAndRefusesMoreWithItsReason) {
    Util::MemoryBudget budget(10 << 20);
    Util::MemoryBudget::Share first, second, third;
    std::string reason;
    ASSERT_TRUE(budget.take(6 << 20, first, reason));
    ASSERT_TRUE(budget.take(4 << 20, second, reason));
    // 6 MiB and 4 MiB already make up the 10 MiB total, so a single further byte is refused.
    EXPECT_FALSE(budget.take(1, third, reason));
    EXPECT_EQ(reason, "past the 10 MiB the game holds from its files in all");
    // A refused take leaves the Share it was given holding nothing.
    EXPECT_EQ(third.bytes(), 0u);
    EXPECT_EQ(budget.held(), size_t(10 << 20));
}

TEST(MemoryBudget, AShareGoesBackWhenItsLastHolderDropsIt) {
    Util::MemoryBudget budget(100);
    std::string reason;
    {
        Util::MemoryBudget::Share share;
        ASSERT_TRUE(budget.take(60, share, reason));
        // The move hands the 60 bytes on without giving them back, so held() still reads 60.
        Util::MemoryBudget::Share moved = std::move(share);
        EXPECT_EQ(budget.held(), 60u);
        // Given back on another thread, as a mixer drops the last voice of a sound.
        std::thread([held = std::move(moved)]() mutable { held = Util::MemoryBudget::Share(); }).join();
        EXPECT_EQ(budget.held(), 0u);
    }
    Util::MemoryBudget::Share whole;
    // Taking all 100 bytes again shows none are still counted once the block has ended.
    EXPECT_TRUE(budget.take(100, whole, reason));
}

}  // namespace
