/*
 * Checks the easing functions that Tween::findEaser looks up by name. Each takes the time t, the
 * start value b, the change c and the duration d. A parameterised table compares single values
 * against the formulas computed in double. Loops then cover every curve and form for name lookup
 * and end points, then range and overshoot. Rand is tested on its own for staying in range, for
 * giving b when c is 0, and for being repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/tween/Easing.h"

namespace {

// Reference values from the published Penner formulas, evaluated in double precision.
struct EaserCase {
    // The name is passed to findEaser, and t, b, c and d are passed to the function it returns.
    std::string name;
    float t, b, c, d;
    double expected;
};

void PrintTo(const EaserCase& e, std::ostream* os) { *os << e.name << " t=" << e.t; }

class EaserValues : public ::testing::TestWithParam<EaserCase> {};

TEST_P(EaserValues, MatchThePublishedFormulas) {
    const auto& e = GetParam();
    const Tween::EaseFn fn = Tween::findEaser(e.name);
    ASSERT_NE(fn, nullptr);
    // The 1e-4 tolerance absorbs the float evaluation against the double reference.
    EXPECT_NEAR(fn(e.t, e.b, e.c, e.d), e.expected, 1e-4) << e.name;
}

const double kPi = 3.14159265358979;

// Worked example: inOutQuad at t = 0.25 with b = 10 and c = 20 lies in the first half, giving 10 +
// 20 · 2 · 0.25² = 12.5. outInQuad at 0.25 is half of outQuad at 0.5, which is 0.375.
INSTANTIATE_TEST_SUITE_P(
    Table, EaserValues,
    ::testing::Values(
        EaserCase{"inQuad", 0.5f, 0, 1, 1, 0.25}, EaserCase{"outQuad", 0.5f, 0, 1, 1, 0.75},
        EaserCase{"inOutQuad", 0.25f, 10, 20, 1, 10 + 20 * 0.125}, EaserCase{"inOutQuad", 0.75f, 0, 1, 1, 0.875},
        EaserCase{"inCubic", 0.5f, 0, 8, 1, 1.0}, EaserCase{"outCubic", 0.5f, 0, 1, 1, 0.875},
        EaserCase{"inOutCubic", 0.75f, 0, 1, 1, 0.9375}, EaserCase{"inQuart", 0.5f, 0, 1, 1, 0.0625},
        EaserCase{"outQuart", 0.5f, 0, 1, 1, 0.9375}, EaserCase{"inOutQuart", 0.25f, 0, 1, 1, 0.03125},
        EaserCase{"inQuint", 0.5f, 0, 1, 1, 0.03125}, EaserCase{"outQuint", 0.5f, 0, 1, 1, 0.96875},
        EaserCase{"inOutQuint", 0.75f, 0, 1, 1, 0.984375}, EaserCase{"inSine", 0.5f, 0, 1, 1, 1 - std::cos(kPi / 4)},
        EaserCase{"outSine", 0.5f, 0, 1, 1, std::sin(kPi / 4)},
        EaserCase{"inOutSine", 0.25f, 0, 1, 1, 0.5 * (1 - std::cos(kPi / 4))},
        EaserCase{"inExpo", 0.5f, 0, 1, 1, std::pow(2.0, -5.0)},
        EaserCase{"outExpo", 0.5f, 0, 1, 1, 1 - std::pow(2.0, -5.0)},
        EaserCase{"inOutExpo", 0.25f, 0, 1, 1, 0.5 * std::pow(2.0, -5.0)},
        EaserCase{"inCirc", 0.5f, 0, 1, 1, 1 - std::sqrt(0.75)}, EaserCase{"outCirc", 0.5f, 0, 1, 1, std::sqrt(0.75)},
        EaserCase{"inOutCirc", 0.25f, 0, 1, 1, 0.5 * (1 - std::sqrt(0.75))},
        EaserCase{"inBack", 0.5f, 0, 1, 1, 0.25 * (2.70158 * 0.5 - 1.70158)},
        EaserCase{"outBack", 0.5f, 0, 1, 1, 0.25 * (2.70158 * -0.5 + 1.70158) + 1},
        EaserCase{"outBounce", 0.2f, 0, 1, 1, 7.5625 * 0.04},
        EaserCase{"outBounce", 0.5f, 0, 1, 1, 7.5625 * std::pow(0.5 - 6.0 / 11, 2) + 0.75},
        EaserCase{"inBounce", 0.5f, 0, 1, 1, 1 - (7.5625 * std::pow(0.5 - 6.0 / 11, 2) + 0.75)},
        EaserCase{"inElastic", 0.5f, 0, 1, 1, -std::pow(2.0, -5.0) * std::sin((-0.5 - 0.075) * 2 * kPi / 0.3)},
        EaserCase{"outElastic", 0.5f, 0, 1, 1, std::pow(2.0, -5.0) * std::sin((0.5 - 0.075) * 2 * kPi / 0.3) + 1},
        EaserCase{"inLinear", 3.0f, 2, 4, 4, 5.0}, EaserCase{"outInLinear", 3.0f, 2, 4, 4, 5.0},
        EaserCase{"outInQuad", 0.25f, 0, 1, 1, 0.375}, EaserCase{"outInQuad", 0.75f, 0, 1, 1, 0.625}));

// Drawings name their easers; every form of every curve is found by its name and runs from the
// start value to the start plus the change.
TEST(Easers, EveryFormOfEveryCurveIsFoundByNameAndRunsFromStartToEnd) {
    // Eleven curves in four forms make 44 names. At t = 0 each must give b = 3, and at t = d = 2
    // each must give b + c = 8.
    for (const char* curve :
         {"Back", "Bounce", "Circ", "Cubic", "Elastic", "Expo", "Linear", "Quad", "Quart", "Quint", "Sine"}) {
        for (const char* form : {"in", "out", "inOut", "outIn"}) {
            const std::string name = std::string(form) + curve;
            const Tween::EaseFn fn = Tween::findEaser(name);
            ASSERT_NE(fn, nullptr) << name;
            EXPECT_NEAR(fn(0.0f, 3.0f, 5.0f, 2.0f), 3.0f, 1e-3f) << name;
            EXPECT_NEAR(fn(2.0f, 3.0f, 5.0f, 2.0f), 8.0f, 1e-3f) << name;
        }
    }
    // Rand is found under its bare name, outside the form-and-curve naming.
    EXPECT_NE(Tween::findEaser("Rand"), nullptr);
}

// An empty name returns a null function, which stands for no easing.
TEST(Easers, EmptyNameMeansNoEasing) { EXPECT_EQ(Tween::findEaser(""), nullptr); }

TEST(Easers, PlainLinearFormsAreOneFunction) {
    // The linear forms are compared as function pointers, so the lookup must hand back the same
    // function for each.
    EXPECT_EQ(Tween::findEaser("inLinear"), Tween::findEaser("outLinear"));
    EXPECT_EQ(Tween::findEaser("inLinear"), Tween::findEaser("inOutLinear"));
}

TEST(EasersDeathTest, UnknownNameIsAFatalStop) {
    // Matching is case-sensitive: "inquad" is not "inQuad", and an unknown name ends the process
    // with code 1 and one line of message.
    EXPECT_EXIT(Tween::findEaser("inquad"), ::testing::ExitedWithCode(1), "^Easer inquad unknown\n$");
}

TEST(Easers, CurvesThatDoNotOvershootStayInRange) {
    // This walks the whole easer table. It skips Rand and any name containing Back or Elastic, and
    // samples t from 0 to 2 in 0.1 steps with d = 2.
    for (const auto& entry : Tween::easerTable) {
        const std::string name = entry.name;
        if (name == "Rand") continue;
        const bool overshoots = name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos;
        if (overshoots) continue;
        for (int i = 0; i <= 20; ++i) {
            const float value = entry.fn(0.1f * float(i), 3.0f, 5.0f, 2.0f);
            EXPECT_GE(value, 3.0f - 1e-4f) << name << " at " << i;
            EXPECT_LE(value, 8.0f + 1e-4f) << name << " at " << i;
        }
    }
}

TEST(Easers, ExpoIsExactAtItsEnds) {
    // These check exact equality. The plain exponential would leave 3 + 5 · 2⁻¹⁰ at t = 0, so the
    // ends must be met exactly.
    EXPECT_EQ(Penner::Expo::easeIn(0.0f, 3.0f, 5.0f, 2.0f), 3.0f);
    EXPECT_EQ(Penner::Expo::easeOut(2.0f, 3.0f, 5.0f, 2.0f), 8.0f);
    EXPECT_EQ(Penner::Expo::easeInOut(0.0f, 3.0f, 5.0f, 2.0f), 3.0f);
    EXPECT_EQ(Penner::Expo::easeInOut(2.0f, 3.0f, 5.0f, 2.0f), 8.0f);
}

TEST(Easers, BackAndElasticOvershoot) {
    // Back dips below the start early and passes the end late.
    EXPECT_LT(Penner::Back::easeIn(0.2f, 0.0f, 1.0f, 1.0f), 0.0f);
    EXPECT_GT(Penner::Back::easeOut(0.8f, 0.0f, 1.0f, 1.0f), 1.0f);
    float maximum = 0.0f;
    // Elastic's out form is sampled at 99 inner points, and its highest value must pass the end.
    for (int i = 1; i < 100; ++i)
        maximum = std::max(maximum, Penner::Elastic::easeOut(0.01f * float(i), 0.0f, 1.0f, 1.0f));
    EXPECT_GT(maximum, 1.0f);
}

TEST(Easers, RandStaysInRangeAndReturnsTheStartForNoChange) {
    // With a change of 0 the result is exactly the start.
    EXPECT_EQ(Tween::easeRand(0.5f, 7.0f, 0.0f, 1.0f), 7.0f);
    std::set<float> seen;
    for (int i = 0; i < 100; ++i) {
        const float value = Tween::findEaser("Rand")(float(i), 2.0f, 3.0f, 1.0f);
        EXPECT_GE(value, 2.0f);
        EXPECT_LE(value, 5.0f);
        seen.insert(value);
    }
    // Over 100 times, more than 90 distinct values are required, so the results are spread out
    // rather than repeated.
    EXPECT_GT(seen.size(), 90u);
}

// What an animation shows at a moment does not hang on what was eased before it.
TEST(Easers, RandGivesTheSameValueForTheSameTimeWhateverCameBetween) {
    // The same arguments must give the same value after other calls, so Rand's result depends only
    // on its arguments.
    const float first = Tween::easeRand(250.0f, 2.0f, 3.0f, 1000.0f);
    for (int i = 0; i < 10; ++i) Tween::easeRand(float(i), 2.0f, 3.0f, 1000.0f);
    EXPECT_EQ(Tween::easeRand(250.0f, 2.0f, 3.0f, 1000.0f), first);
}

}  // namespace
