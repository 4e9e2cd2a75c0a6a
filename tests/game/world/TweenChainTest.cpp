/*
 * Tests the tween chains that FXsComp keeps: each chain holds steps and a pointer to the field it
 * writes, and advance() moves the front step on by a time in milliseconds and writes the result
 * straight into that field. The tests trace the step timing, the replacement of a chain on the
 * same field, steps of no length, colour fades and dropping chains whose target goes away.
 */
#include <gtest/gtest.h>

#include "engine/ecs/World.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/systems/EffectsSys.h"

namespace {

using Zelmo::FloatChain;
using Zelmo::FloatStep;
using Zelmo::FXsComp;
using Zelmo::IntChain;

TEST(TweenChains, RunStepsInOrderAndWriteEachEndValue) {
    float value = 0.0f;
    FXsComp effects;
    effects.setTweenChain(FloatChain{{FloatStep{0.0f, 10.0f, 100.0f}, FloatStep{10.0f, 4.0f, 50.0f}}, &value});
    // Halfway through 0 to 10 over 100 ms gives 0 + 10 * 50 / 100 = 5.
    effects.advance(50.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    effects.advance(60.0f);  // the overshoot is not carried into the next step
    EXPECT_FLOAT_EQ(value, 10.0f);
    // The second step starts from 10: 25 of 50 ms gives 10 + (4 - 10) * 0.5 = 7, and the next 25
    // ms ends it at 4, leaving the component empty.
    effects.advance(25.0f);
    EXPECT_FLOAT_EQ(value, 7.0f);
    effects.advance(25.0f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_TRUE(effects.empty());
}

TEST(TweenChains, ASecondSetOnAFieldReplacesTheChainFromTheFieldsValue) {
    float value = 0.0f;
    FXsComp effects;
    effects.setTweenChain(FloatChain{{FloatStep{0.0f, 100.0f, 100.0f}}, &value});
    // The first chain has written 40 by now.
    effects.advance(40.0f);
    // The new chain's first step starts from the field's current 40, not its own start of -50, so
    // halfway through its 40 ms gives 40 + (0 - 40) * 0.5 = 20.
    effects.setTweenChain(FloatChain{{FloatStep{-50.0f, 0.0f, 40.0f}}, &value});
    EXPECT_EQ(effects.floatChains.size(), 1u);
    effects.advance(20.0f);
    EXPECT_FLOAT_EQ(value, 20.0f) << "from 40, not from -50";
}

TEST(TweenChains, StepsOfNoLengthWriteTheirEndAtOnce) {
    struct Case {
        float duration;
        float dt;
    };
    // Zero and negative durations end on any dt, including 0, and a 1 ms step ends when dt of 16
    // passes it; each case must write the end value and empty the chain.
    for (const Case& c : {Case{0.0f, 16.0f}, Case{0.0f, 0.0f}, Case{-5.0f, 0.0f}, Case{1.0f, 16.0f}}) {
        int32_t value = 0;
        FXsComp effects;
        effects.setTweenChain(IntChain{{Zelmo::IntStep{0, 1, c.duration}}, &value});
        effects.advance(c.dt);
        EXPECT_EQ(value, 1) << c.duration;
        EXPECT_TRUE(effects.empty()) << c.duration;
    }
    // Ints truncate: a linear step to 1 writes 0 until its end.
    int32_t value = 0;
    FXsComp effects;
    effects.setTweenChain(IntChain{{Zelmo::IntStep{0, 1, 100.0f}}, &value});
    // At 99 of 100 ms the linear value is 0.99, which truncates to 0.
    effects.advance(99.0f);
    EXPECT_EQ(value, 0);
}

// The punch's lunge eases its speed over a ramp time from the tuning table; a ramp of no length
// must give the end speed, not a NaN that the player would keep.
TEST(TweenChains, AnEasedStepOfNoLengthIsAtItsEndValue) {
    // The eased value must not divide by a duration of zero or less, whatever time has elapsed.
    for (const float duration : {0.0f, -1.0f}) {
        FloatStep step{6.0f, 12.0f, duration};
        step.easer = Penner::Sine::easeIn;
        for (const float elapsed : {0.0f, 16.0f}) {
            step.elapsed = elapsed;
            EXPECT_EQ(Zelmo::tweenStepValue(step), 12.0f) << duration << " ms ramp, " << elapsed << " ms in";
        }
    }
}

TEST(TweenChains, AColourFadeChangesOnlyTheAlphaByte) {
    uint32_t colour = 0;
    FXsComp effects;
    // Both ends share the low 24 bits and differ only in the top byte, so halfway through the
    // colour bits must be unchanged and the alpha must lie strictly between the ends.
    effects.setColourTweenChain(Zelmo::ColourChain{{Zelmo::ColourStep{{0xff336699u, 0x00336699u}, 100.0f}}, &colour});
    effects.advance(50.0f);
    EXPECT_EQ(colour & 0x00ffffffu, 0x00336699u);
    EXPECT_LT(colour >> 24, 0xffu);
    EXPECT_GT(colour >> 24, 0u);
}

TEST(TweenChains, RemovingAComponentDropsOnlyTheChainsAimedIntoIt) {
    ecs::World world;
    Zelmo::EffectsSys effectsSys;
    world.addSystem(effectsSys);
    ecs::Entity entity = world.createEntity();
    Zelmo::VectorComp& vector = entity.add<Zelmo::VectorComp>();
    Zelmo::ZappedComp& zapped = entity.add<Zelmo::ZappedComp>();
    FXsComp& effects = entity.add<FXsComp>();
    effects.setTweenChain(FloatChain{{FloatStep{1.0f, 3.0f, 100.0f}}, &vector.scale});
    effects.setTweenChain(FloatChain{{FloatStep{1.0f, 2.0f, 100.0f}}, &zapped.factorTo});
    entity.activate();
    world.refresh();

    // The chain aimed at zapped.factorTo is dropped before the component goes, so the update
    // advances only the scale chain: 1 + (3 - 1) * 50 / 100 = 2.
    effects.removeTargetsOf(zapped);
    entity.remove<Zelmo::ZappedComp>();
    effectsSys.update(50.0f);
    EXPECT_FLOAT_EQ(vector.scale, 2.0f);
    ASSERT_EQ(effects.floatChains.size(), 1u);
    EXPECT_EQ(effects.floatChains.front().target, &vector.scale);
}

}  // namespace
