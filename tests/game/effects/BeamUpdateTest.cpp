// Advancing one timeline: when an entry shows, the values it shows, and lightning bolts that keep
// or change their shape.
#include <gmock/gmock.h>

#include <vector>

#include "game/effects/BeamTimeline.h"

using Zelmo::BeamSegment;
using Zelmo::BeamSegmentDef;
using Zelmo::BeamTimeline;
using Varying = Zelmo::VaryingValue<float>;

namespace {

// Lightning whose bolts keep their parameters: one bolt from near the origin to 200 up.
BeamSegmentDef steadyLightning() {
    // Every bolt value has equal min and max and is drawn once, so whatever the generator draws,
    // the parameters stay the same between updates.
    BeamSegmentDef def;
    def.stretch = false;
    def.boltCount = {1, 1, Varying::kOnce};
    // A start radius of 0 puts the bolt's first point at the origin whatever direction is drawn.
    def.boltStartRadius = {0.0f, 0.0f, Varying::kOnce};
    def.boltEndRadius = {200.0f, 200.0f, Varying::kOnce};
    def.boltAmplitude = {100, 100, Varying::kOnce};
    def.boltDecay = {0.5f, 0.5f, Varying::kOnce};
    def.boltThreshold = {10.0f, 10.0f, Varying::kOnce};
    def.boltMidpointScale = {1.0f, 1.0f, Varying::kOnce};
    return def;
}

class OneEntry : public ::testing::Test {
protected:
    void show(const BeamSegmentDef& def, float startMs, float endMs) {
        // The entry keeps the definition's address, so the definition must stay alive while the
        // timeline is updated.
        timeline.entries.push_back({startMs, endMs, &def});
    }

    // The segments shown after advancing by dt.
    const std::vector<BeamSegment>& step(float dt) {
        // Cleared so the result holds only this update's segments.
        shown.clear();
        timeline.update(dt, random, shown, bounds);
        return shown;
    }

    Util::Random random{1};
    BeamTimeline timeline;
    std::vector<BeamSegment> shown;
    float bounds[4] = {};
};

}  // namespace

TEST_F(OneEntry, AnEntryWaitsShowsFromItsStartToItsEndInclusiveAndThenEnds) {
    const BeamSegmentDef& thickening = *Zelmo::beamSegmentDef(15);  // thickness 1 -> 4, white -> magenta
    show(thickening, 200, 400);
    // 199 ms is 1 ms before the start: nothing shows, and an entry still ahead keeps the timeline
    // from finishing.
    EXPECT_TRUE(step(199).empty());
    EXPECT_FALSE(timeline.active);
    EXPECT_FALSE(timeline.finished) << "an entry is still waiting";

    // At 200 ms the entry begins and shows its start values.
    ASSERT_EQ(step(1).size(), 1u);
    EXPECT_TRUE(timeline.active);
    EXPECT_EQ(shown[0].thickness, 1.0f);
    EXPECT_EQ(shown[0].colour, 0xffffffffu);

    ASSERT_EQ(step(100).size(), 1u);
    // At 300 ms, halfway: thickness is 1 + 3 x 0.5 = 2.5, and the byte at shift 8 goes from 0xff
    // toward 0x00, reaching 127.5, which truncates to 0x7f.
    EXPECT_FLOAT_EQ(shown[0].thickness, 2.5f);
    EXPECT_EQ(shown[0].colour, 0xffff7fffu) << "halfway, each byte truncated";

    ASSERT_EQ(step(100).size(), 1u) << "shown at exactly its end";
    EXPECT_EQ(shown[0].thickness, 4.0f);
    EXPECT_EQ(shown[0].colour, 0xffff00ffu);

    // Half a millisecond past 400 is enough to end it.
    EXPECT_TRUE(step(0.5f).empty());
    EXPECT_FALSE(timeline.active);
    EXPECT_TRUE(timeline.finished);
}

TEST_F(OneEntry, ACountEasedFromFourToOneIsTruncated) {
    show(*Zelmo::beamSegmentDef(20), 0, 500);
    EXPECT_EQ(step(0)[0].count, 4);
    EXPECT_EQ(step(200)[0].count, 2) << "4 - 3 x 0.4 = 2.8";
    // At 490 ms: 4 - 3 x 0.98 = 1.06, which truncates to 1.
    EXPECT_EQ(step(290)[0].count, 1) << "near the end";
}

TEST_F(OneEntry, AnEntryWithoutDurationShowsItsEndValues) {
    show(*Zelmo::beamSegmentDef(15), 100, 100);
    // Start and end are both 100, and at 100 ms the end values show, not the start ones.
    ASSERT_EQ(step(100).size(), 1u);
    EXPECT_EQ(shown[0].thickness, 4.0f);
    EXPECT_EQ(shown[0].colour, 0xffff00ffu);
}

TEST_F(OneEntry, AShapeCopiesItsDefinitionAndIsBoundedByNothing) {
    const BeamSegmentDef& ring = *Zelmo::beamSegmentDef(43);  // scale 1 -> 3
    show(ring, 0, 100);
    // At 100 ms the ring is at its end scale of 3.
    ASSERT_EQ(step(100).size(), 1u);
    EXPECT_EQ(shown[0].polylines, ring.polylines);
    EXPECT_EQ(shown[0].extent, BeamSegment::kShapeExtent);
    // The box is square about the origin: bounds[0] is -scale x extent and bounds[2] is twice
    // scale x extent, here -3 and 6 times kShapeExtent.
    EXPECT_EQ(bounds[0], -3.0f * BeamSegment::kShapeExtent);
    EXPECT_EQ(bounds[2], 6.0f * BeamSegment::kShapeExtent);
}

TEST_F(OneEntry, LightningBoltsEndWhereTheirRadiiPutThemAndBoundTheSegment) {
    BeamSegmentDef def = steadyLightning();
    // Scale 2 widens the box, while the bolt's own points stay at radius 200, as the checks below
    // show.
    def.scale = {2.0f, 2.0f};
    show(def, 0, 1000);
    ASSERT_EQ(step(10).size(), 1u);
    ASSERT_EQ(shown[0].polylines.size(), 1u);
    const Zelmo::Polyline& bolt = shown[0].polylines[0];
    ASSERT_GE(bolt.size(), 4u);
    EXPECT_LE(bolt.size(), 2u * 50) << "a beam's bolts have at most 50 points";
    EXPECT_NEAR(bolt[0], 0.0f, 1e-4f);
    EXPECT_NEAR(bolt[1], 0.0f, 1e-4f);
    EXPECT_NEAR(bolt[bolt.size() - 2], 0.0f, 1e-4f) << "direction 0 points along the beam";
    // With start radius 0 and end radius 200 along direction 0, the bolt ends at (0, 200).
    EXPECT_NEAR(bolt[bolt.size() - 1], 200.0f, 1e-4f);
    EXPECT_EQ(shown[0].extent, Zelmo::beamSegmentExtent(shown[0].polylines));
    EXPECT_GE(shown[0].extent, 200.0f);
    // The box has the same form as for shapes: -2 x extent at bounds[0] and 4 x extent at
    // bounds[3], from scale 2.
    EXPECT_EQ(bounds[0], -2.0f * shown[0].extent);
    EXPECT_EQ(bounds[3], 4.0f * shown[0].extent);
}

TEST_F(OneEntry, BoltsKeepTheirShapeWhileTheirParametersStay) {
    const BeamSegmentDef def = steadyLightning();
    show(def, 0, 1000);
    // Copied, because the next step clears shown.
    const Zelmo::Polyline first = step(10)[0].polylines[0];
    EXPECT_EQ(step(10)[0].polylines[0], first);
    // 300 ms later the parameters are unchanged, so the shape is too.
    EXPECT_EQ(step(300)[0].polylines[0], first);
}

TEST_F(OneEntry, AStartDrawnOnceStaysForTheEntrysLifeAndOneDrawnEveryUpdateMoves) {
    BeamSegmentDef once = steadyLightning();
    once.boltAngleMin = -90;
    once.boltAngleMax = 90;
    // Starts drawn between radius 10 and 90 over directions from -90 to 90 differ from draw to
    // draw.
    once.boltStartRadius = {10.0f, 90.0f, Varying::kOnce};
    BeamSegmentDef moving = once;
    // Only the mode differs, so any movement of the second start comes from drawing it every
    // update.
    moving.boltStartRadius.mode = Varying::kEveryUpdate;
    show(once, 0, 1000);
    show(moving, 0, 1000);
    std::vector<std::pair<float, float>> onceStarts, movingStarts;
    for (int frame = 0; frame < 10; ++frame) {
        step(16);
        ASSERT_EQ(shown.size(), 2u);
        onceStarts.emplace_back(shown[0].polylines[0][0], shown[0].polylines[0][1]);
        movingStarts.emplace_back(shown[1].polylines[0][0], shown[1].polylines[0][1]);
    }
    for (size_t i = 1; i < onceStarts.size(); ++i) {
        EXPECT_EQ(onceStarts[i], onceStarts[0]) << "frame " << i;
    }
    std::sort(movingStarts.begin(), movingStarts.end());
    // Of ten frames, more than five distinct starts must appear, which allows a few draws to
    // repeat.
    EXPECT_GT(std::unique(movingStarts.begin(), movingStarts.end()) - movingStarts.begin(), 5);
}

TEST_F(OneEntry, EachPassOfALoopingBeamDrawsNewBolts) {
    const BeamSegmentDef def = steadyLightning();
    show(def, 0, 100);
    // Two restarts give three passes of a 100 ms entry.
    timeline.loops = 2;
    std::vector<Zelmo::Polyline> passes;
    for (int frame = 0; frame < 40 && !timeline.finished; ++frame) {
        const float before = timeline.time;
        step(50);
        // The update that moves time off 0 is the first of a pass, at 50 ms; the pass's bolts are
        // drawn then and one bolt state is held.
        if (!shown.empty() && before == 0.0f) {
            passes.push_back(shown[0].polylines[0]);
            EXPECT_EQ(timeline.boltStates.size(), 1u);
        }
        // The update that passes the end shows nothing and restarts; the bolt states are dropped
        // there, so the next pass draws afresh.
        if (shown.empty() && !timeline.finished) {
            EXPECT_TRUE(timeline.boltStates.empty()) << "discarded at the restart";
        }
    }
    ASSERT_EQ(passes.size(), 3u);
    // Each pass must differ from the one before it.
    EXPECT_NE(passes[0], passes[1]);
    EXPECT_NE(passes[1], passes[2]);
}

TEST_F(OneEntry, TheBoltCountFollowsItsEasing) {
    show(*Zelmo::beamSegmentDef(66), 0, 400);  // five bolts easing to one
    // 5 bolts at 0 ms, 3 at 200 ms halfway and 1 at 400 ms, the end.
    EXPECT_EQ(step(0)[0].polylines.size(), 5u);
    EXPECT_EQ(step(200)[0].polylines.size(), 3u);
    EXPECT_EQ(step(200)[0].polylines.size(), 1u);
}

TEST(BeamSegmentExtent, TheLargestAbsoluteCoordinate) {
    // With no polylines, or only empty ones, the extent is 0.
    EXPECT_EQ(Zelmo::beamSegmentExtent({}), 0.0f);
    EXPECT_EQ(Zelmo::beamSegmentExtent({{}, {}}), 0.0f);
    // The largest absolute value over all coordinates of all polylines, here |-7| = 7.
    EXPECT_EQ(Zelmo::beamSegmentExtent({{1, -2}, {3, 0.5f, -7, 2}}), 7.0f);
}
