/*
 * Checks how particle property ranges turn time into values: pingPong folds elapsed time into a
 * climb from 0 up to the period and a fall back to 0, and PropertyRange.valueAt runs that folded
 * time through its easer onto min..max. A random easer instead draws from the generator passed to
 * valueAt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/psys/PropertyRange.h"

namespace {

struct PingPongCase {
    float t;
    float period;
    float expected;
};

class PingPong : public testing::TestWithParam<PingPongCase> {};

TEST_P(PingPong, FoldsTimeBackAndForth) {
    EXPECT_FLOAT_EQ(PSys::pingPong(GetParam().t, GetParam().period), GetParam().expected);
}

// Each cycle is twice the period: 750 with period 500 is 250 past the peak, so 500 - 250 = 250;
// 3600030 with period 60 lies 30 into a 120-long cycle, so it gives 30.
INSTANTIATE_TEST_SUITE_P(Cases, PingPong,
                         testing::Values(PingPongCase{0, 500, 0}, PingPongCase{250, 500, 250},
                                         PingPongCase{500, 500, 500}, PingPongCase{750, 500, 250},
                                         PingPongCase{1000, 500, 0}, PingPongCase{1250, 500, 250},
                                         PingPongCase{3600000 + 30, 60, 30}));

TEST(PropertyRange, DefaultIsZero) {
    Util::Random random(1);
    const PSys::PropertyRange range;
    EXPECT_EQ(range.min, 0.0f);
    EXPECT_EQ(range.max, 0.0f);
    EXPECT_EQ(range.period, 1.0f);
    EXPECT_EQ(range.valueAt(12345.0f, random), 0.0f);
}

TEST(PropertyRange, SweepsUpAndBackDown) {
    Util::Random random(1);
    const PSys::PropertyRange range{4.0f, 8.0f, 500.0f, Penner::Linear::easeIn};
    EXPECT_FLOAT_EQ(range.valueAt(0.0f, random), 4.0f);
    EXPECT_FLOAT_EQ(range.valueAt(250.0f, random), 6.0f);
    EXPECT_FLOAT_EQ(range.valueAt(500.0f, random), 8.0f);
    // 625 folds to 500 - 125 = 375, a fraction of 375 / 500 = 0.75, so 4 + 0.75 * (8 - 4) = 7.
    EXPECT_FLOAT_EQ(range.valueAt(625.0f, random), 7.0f);
    EXPECT_FLOAT_EQ(range.valueAt(1000.0f, random), 4.0f);
}

TEST(PropertyRange, RandomEaserDrawsBetweenMinAndMax) {
    Util::Random random(1);
    const PSys::PropertyRange range{2.5f, 7.5f, 1.0f, Tween::easeRand};
    std::set<float> seen;
    for (int i = 0; i < 1000; ++i) {
        // Times 0, 1 and 2 with a period of 1 repeat, so the more than 900 distinct values checked
        // below can only come from the generator.
        const float value = range.valueAt(static_cast<float>(i % 3), random);
        ASSERT_GE(value, 2.5f);
        ASSERT_LE(value, 7.5f);
        seen.insert(value);
    }
    EXPECT_GT(seen.size(), 900u);
}

TEST(PropertyRange, RandomEaserDrawsFromTheGeneratorItIsGiven) {
    const PSys::PropertyRange range{2.5f, 7.5f, 1.0f, Tween::easeRand};
    Util::Random random(5);
    Util::Random reference(5);
    // Both generators share a seed, so each value must be min plus one nextFloat scaled by the
    // width of 5.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(range.valueAt(0.0f, random), 2.5f + reference.nextFloat() * 5.0f);
    // A range without width draws nothing.
    const PSys::PropertyRange fixed{3.0f, 3.0f, 1.0f, Tween::easeRand};
    EXPECT_EQ(fixed.valueAt(0.0f, random), 3.0f);
    // The generators still agree, so the zero-width range took no draw.
    EXPECT_EQ(random.next(), reference.next());
}

TEST(PropertyRange, ZeroPeriodStaysAtMin) {
    Util::Random random(1);
    const PSys::PropertyRange range{4.0f, 8.0f, 0.0f, Penner::Linear::easeIn};
    EXPECT_EQ(range.valueAt(0.0f, random), 4.0f);
    // With a zero period the value stays at min at every time.
    EXPECT_EQ(range.valueAt(300.0f, random), 4.0f);
}

}  // namespace
