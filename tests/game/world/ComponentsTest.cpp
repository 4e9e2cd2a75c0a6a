/*
 * Tests three small components: the footstep ring that overwrites revisited cells, PolyComp copies
 * that own their point lists, and ProfileTimer's capped window of averages.
 */
#include <gtest/gtest.h>

#include "game/world/components/DisplayComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/systems/ProfileTimer.h"

namespace {

TEST(Footsteps, ARevisitedCellIsOverwrittenAndNewCellsRingOverTheOldest) {
    Zelmo::FootstepsComp footsteps(3);
    footsteps.record({1, 1, 4, 10.0f});
    footsteps.record({2, 1, 2, 20.0f});
    // Revisiting (1,1) overwrites slot 0 in place, so next stays at 2 and the cell now holds
    // direction 8.
    footsteps.record({1, 1, 8, 30.0f});
    EXPECT_EQ(footsteps.next, 2);
    ASSERT_NE(footsteps.find(1, 1), nullptr);
    EXPECT_EQ(footsteps.find(1, 1)->direction, 8);
    // With room for 3, (3,1) fills slot 2 and next wraps to 0; (4,1) then overwrites slot 0, which
    // held (1,1).
    footsteps.record({3, 1, 1, 40.0f});
    footsteps.record({4, 1, 1, 50.0f});
    EXPECT_EQ(footsteps.find(1, 1), nullptr) << "the oldest slot went";
    EXPECT_NE(footsteps.find(4, 1), nullptr);
}

TEST(PolyComps, ACopyOwnsItsPoints) {
    Zelmo::PolyComp source;
    source.pointLists = {{1.0f, 2.0f}};
    Zelmo::PolyComp copy = source;
    copy.pointLists[0][0] = 9.0f;
    EXPECT_EQ(source.pointLists[0][0], 1.0f);
}

TEST(ProfileTimers, KeepOnlyABoundedWindowOfAverages) {
    Zelmo::ProfileTimer timer;
    // Ten timings more than the window allows, to show that the oldest averages are dropped.
    for (size_t i = 0; i < Zelmo::ProfileTimer::kAverageWindow + 10; ++i) {
        timer.start();
        timer.stop();
    }
    EXPECT_EQ(timer.averages().size(), Zelmo::ProfileTimer::kAverageWindow);
}

}  // namespace
