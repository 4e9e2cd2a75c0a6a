// The segment definitions: the registry, the circle builder, and values a slip in the tables
// would change.
#include <gmock/gmock.h>

#include <cmath>

#include "engine/tween/Penner.h"
#include "game/effects/BeamSegmentDef.h"

using Zelmo::beamSegmentDef;
using Zelmo::BeamSegmentDef;

// A default-constructed definition is checked field by field, so table rows that leave fields out
// keep these values: linear easing, one copy, thickness and scale 1, every colour byte 0xff at
// both ends, stretched, and neither mirrored, filled nor lightning.
TEST(BeamSegmentDef, ADefaultSegmentIsOneWhiteLinearStretchedShape) {
    const BeamSegmentDef def;
    EXPECT_EQ(def.easer, &Penner::Linear::easeIn);
    EXPECT_EQ(def.count.from, 1);
    EXPECT_EQ(def.count.to, 1);
    EXPECT_EQ(def.thickness.from, 1.0f);
    EXPECT_EQ(def.scale.to, 1.0f);
    EXPECT_EQ(def.colour.from, 0xffffffffu);
    EXPECT_EQ(def.colour.to, 0xffffffffu);
    EXPECT_TRUE(def.stretch);
    EXPECT_FALSE(def.mirror || def.filled || def.boltMirror);
    EXPECT_FALSE(def.isLightning());
}

TEST(BeamSegmentDef, TheBlastRingIsAClosedCircleOf36CornersFromTheTop) {
    // Id 44 is looked up through the registry, so this also checks that the row sits at that
    // index.
    const BeamSegmentDef* ring = beamSegmentDef(44);
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->polylines.size(), 1u);
    const Zelmo::Polyline& points = ring->polylines[0];
    // Thirty-six corners plus the first corner repeated to close the ring give 37 points of two
    // floats each, 74 floats.
    ASSERT_EQ(points.size(), 37u * 2);
    EXPECT_EQ(points[0], 0.0f);
    EXPECT_EQ(points[1], 50.0f);
    // Floats 72 and 73 are the closing point, equal to the first corner at (0, 50): radius 50,
    // starting at the top.
    EXPECT_EQ(points[72], 0.0f);
    EXPECT_EQ(points[73], 50.0f);
    EXPECT_FALSE(ring->stretch);
    EXPECT_EQ(ring->easer, &Penner::Cubic::easeIn);
}

TEST(BeamSegmentDef, ACircleRunsClockwiseFromTheTop) {
    // With radius 10 and 4 corners, the corners fall at top, right, bottom and left, and the top
    // repeats last, giving 5 points and the 10 expected floats. Top then right means clockwise
    // with y pointing up.
    const Zelmo::Polyline square = Zelmo::circlePolyline(10.0f, 4.0f);
    const float expected[] = {0, 10, 10, 0, 0, -10, -10, 0, 0, 10};
    ASSERT_EQ(square.size(), std::size(expected));
    for (size_t i = 0; i < square.size(); ++i) {
        EXPECT_NEAR(square[i], expected[i], 1e-5f) << i;
    }
    // A fractional count of 2.5 still makes corners for i = 0, 1 and 2, three in all, and the
    // repeated first corner makes 4 points.
    EXPECT_EQ(Zelmo::circlePolyline(5.0f, 2.5f).size(), 4u * 2) << "corners while i < n, then the first again";
}

TEST(BeamSegmentDef, UnknownIdsHaveNoDefinition) {
    // 168 is one past 167, the last id the later tests use, and a negative id is refused as well.
    EXPECT_EQ(beamSegmentDef(168), nullptr);
    EXPECT_EQ(beamSegmentDef(-1), nullptr);
}

// Each definition is either a shape of whole points or lightning, never both.
TEST(BeamSegmentDef, EverySegmentIsAShapeOrLightning) {
    int shapes = 0;
    int lightning = 0;
    // Ids 0 to 169 are walked so the ids past the last defined one are covered; undefined ids are
    // skipped rather than counted.
    for (int id = 0; id < 170; ++id) {
        const BeamSegmentDef* def = beamSegmentDef(id);
        if (def == nullptr) {
            continue;
        }
        if (def->isLightning()) {
            ++lightning;
            EXPECT_TRUE(def->polylines.empty()) << id;
            // A lightning row must draw at least one bolt even at its smallest count.
            EXPECT_GT(def->boltCount.min, 0) << id;
            continue;
        }
        ++shapes;
        ASSERT_FALSE(def->polylines.empty()) << id;
        for (const Zelmo::Polyline& polyline : def->polylines) {
            // A shape polyline needs at least two points (four floats) and an even float count,
            // because floats come in x, y pairs.
            EXPECT_GE(polyline.size(), 4u) << id;
            EXPECT_EQ(polyline.size() % 2, 0u) << id;
        }
    }
    // 43 shapes and 92 lightning rows make 135 defined ids, so a row added, dropped or switched
    // between kinds changes these totals.
    EXPECT_EQ(shapes, 43);
    EXPECT_EQ(lightning, 92);
}

TEST(BeamSegmentDef, GroupsTurnTheirSegmentsAroundAndCycleTheirColours) {
    struct Case {
        int id;
        float angle;
        uint32_t colour;
    };
    // Within a group the angles step evenly: 66 at 0, 69 at 54 and 70 at 72 are 18 apart, so 85,
    // the twentieth, sits at 19 x 18 = 342. Colours repeat in a cycle, as 66 and 70 share one. Id
    // 167 is the seventh of 161 to 167, at six sevenths of a turn.
    for (const Case& c :
         {Case{66, 0, 0xff541d22}, Case{69, 54, 0xfff83d53}, Case{70, 72, 0xff541d22}, Case{85, 342, 0xfff83d53},
          Case{95, 324, 0xffff3800}, Case{101, 300, 0xffff3800}, Case{131, 540, 0xffffdb75}, Case{135, 110, 0xff8d6df7},
          Case{141, 0, 0xfb61e727}, Case{160, 342, 0xfff83d53}, Case{167, 360.0f / 7 * 6, 0xff966359}}) {
        const BeamSegmentDef* def = beamSegmentDef(c.id);
        ASSERT_NE(def, nullptr) << c.id;
        EXPECT_FLOAT_EQ(def->angle.from, c.angle) << c.id;
        // A group member keeps a constant angle over its life.
        EXPECT_EQ(def->angle.to, def->angle.from) << c.id;
        EXPECT_EQ(def->colour.from, c.colour) << c.id;
    }
}

TEST(BeamSegmentDef, LightningValuesKeepTheirWayOfVarying) {
    using Varying = Zelmo::VaryingValue<float>;
    const BeamSegmentDef* explosion = beamSegmentDef(60);
    ASSERT_NE(explosion, nullptr);
    EXPECT_TRUE(explosion->stretch) << "the one stretched lightning";
    EXPECT_EQ(explosion->easer, &Penner::Cubic::easeIn);
    EXPECT_EQ(explosion->boltCount.mode, Varying::kEased);
    EXPECT_EQ(explosion->boltEndRadius.min, -4.0f);
    EXPECT_EQ(beamSegmentDef(61)->boltEndRadius.min, 4.0f);

    const BeamSegmentDef* strike = beamSegmentDef(86);
    EXPECT_FALSE(strike->stretch);
    EXPECT_EQ(strike->boltDecay.mode, Varying::kEveryUpdate);
    EXPECT_EQ(strike->boltAmplitude.min, 500);
    // The amplitude pair is kept in table order, min 500 above max 100, not sorted.
    EXPECT_EQ(strike->boltAmplitude.max, 100);

    const BeamSegmentDef* spark = beamSegmentDef(128);
    EXPECT_TRUE(spark->boltMirror);
    EXPECT_EQ(spark->boltAngleMin, -5);
    EXPECT_EQ(spark->boltAngleMax, 5);
    EXPECT_EQ(spark->boltStartRadius.mode, Varying::kEveryUpdate);
    EXPECT_EQ(spark->boltDecay.mode, Varying::kOnce);

    const BeamSegmentDef* chain = beamSegmentDef(136);
    EXPECT_TRUE(chain->mirror);
    // FLOAT_EQ allows for rounding in the product 230 x 1.333333, about 306.67, while 134 keeps
    // the plain 230.
    EXPECT_FLOAT_EQ(chain->boltEndRadius.min, 230.0f * 1.333333f);
    EXPECT_EQ(beamSegmentDef(134)->boltEndRadius.min, 230.0f);

    const BeamSegmentDef* whip = beamSegmentDef(138);
    EXPECT_EQ(whip->offsetX.from, -20.0f);
    EXPECT_EQ(whip->boltThreshold.mode, Varying::kOnce);
    EXPECT_EQ(whip->boltMidpointScale.mode, Varying::kEveryUpdate);
}

TEST(BeamSegmentDef, FilledSegmentsAndMirroredOnes) {
    // Ids 21, 23, 25 and 26 are in both lists, so a segment can be filled and mirrored at once.
    for (int id : {19, 20, 21, 23, 25, 26}) {
        ASSERT_NE(beamSegmentDef(id), nullptr) << id;
        EXPECT_TRUE(beamSegmentDef(id)->filled) << id;
    }
    for (int id : {21, 23, 25, 26, 32, 36, 41, 134}) {
        EXPECT_TRUE(beamSegmentDef(id)->mirror) << id;
    }
    // Id 21 is drawn from two polylines, and id 20 eases its copy count down from 4 to 1 while its
    // colour ends at 0x001f001f.
    EXPECT_EQ(beamSegmentDef(21)->polylines.size(), 2u);
    EXPECT_EQ(beamSegmentDef(20)->count.from, 4);
    EXPECT_EQ(beamSegmentDef(20)->count.to, 1);
    EXPECT_EQ(beamSegmentDef(20)->colour.to, 0x001f001fu);
}
