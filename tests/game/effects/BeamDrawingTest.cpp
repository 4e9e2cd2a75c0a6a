// Drawing beams on the recording renderer: strokes compared with the lines they stand for, and
// fills as recorded strips.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "game/effects/BeamDrawing.h"
#include "game/effects/BeamTimeline.h"
#include "tests/engine/vector/DisplayFixture.h"

using ::testing::ElementsAre;
using Zelmo::BeamSegment;

namespace {

// Filled beams are drawn into this view, and fills() collects the draws recorded for it.
constexpr gfx::ViewId FillView = 9;
constexpr uint32_t Red = 0xff0000ff;  // packed ABGR

struct BeamPoint {
    float x, y;
};

// Compares the x and y of a vertex within 1e-3, for either vertex type.
MATCHER_P2(At, x, y, "") { return std::abs(arg.x - x) < 1e-3f && std::abs(arg.y - y) < 1e-3f; }

// Polylines are flat lists of floats read as x, y pairs. Every other segment field keeps its
// default.
BeamSegment lineSegment(std::vector<Zelmo::Polyline> polylines) {
    BeamSegment segment;
    segment.colour = Red;
    segment.polylines = std::move(polylines);
    return segment;
}

class BeamDrawing : public RecordedDisplay {
protected:
    void SetUp() override {
        RecordedDisplay::SetUp();
        program = gfx::createProgram("vs", "fs");
    }

    // Expected and actual vertices both come from a fresh frame, so they can be compared element
    // by element.
    std::vector<PosTexCoordColorVertex> frameOf(const std::function<void()>& draw) {
        display->beginFrame();
        draw();
        return display->frameVertices();
    }

    // For a stretched segment, a point's y is multiplied by alongScale. Here {0,0,0,1} with
    // alongScale 200 spans 200 pixels along the beam.
    std::vector<PosTexCoordColorVertex> beam(float x, float y, float angle, float alongScale, float zoom,
                                             const std::vector<BeamSegment>& segments) {
        return frameOf([&] { Zelmo::drawBeamSegments(*display, x, y, angle, alongScale, zoom, segments); });
    }

    // The vertices of the polylines given, each drawn as its own flipped stroke.
    std::vector<PosTexCoordColorVertex> strokes(const std::vector<std::vector<BeamPoint>>& polylines,
                                                float thickness = 6.0f) {
        return frameOf([&] {
            display->setThickness(thickness);
            display->setDrawColor(Red);
            for (const std::vector<BeamPoint>& polyline : polylines) {
                display->beginDraw(polyline[0].x, polyline[0].y, true);
                for (size_t i = 1; i < polyline.size(); ++i) {
                    display->drawTo(polyline[i].x, polyline[i].y);
                }
                display->endDraw();
            }
            display->setThickness(6.0f);
        });
    }

    static void expectSameVertices(const std::vector<PosTexCoordColorVertex>& actual,
                                   const std::vector<PosTexCoordColorVertex>& expected) {
        // Stops on a size mismatch, so the loop never indexes past the shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "vertex " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "vertex " << i;
            EXPECT_EQ(actual[i].abgr, expected[i].abgr) << "vertex " << i;
        }
    }

    std::vector<const gfx::Draw*> fills() {
        // The frame must be submitted before its draws can be read from the recording.
        gfx::frame();
        return drawsOf(FillView);
    }

    std::vector<PosColorVertex> fillVertices(const gfx::Draw& draw) {
        return recording().vertices<PosColorVertex>(draw);
    }

    gfx::ProgramHandle program;
};

}  // namespace

TEST_F(BeamDrawing, AStretchedLineRunsAlongTheBeamTurnedClockwise) {
    const std::vector<BeamSegment> centre = {lineSegment({{0, 0, 0, 1}})};
    expectSameVertices(beam(100, 50, 0, 200, 1, centre), strokes({{{100, 50}, {100, 250}}}));
    // Angle 0 points up the screen and 90 points right, so the angle turns the beam clockwise.
    expectSameVertices(beam(100, 50, 90, 200, 1, centre), strokes({{{100, 50}, {300, 50}}}));
}

TEST_F(BeamDrawing, TheSegmentsOwnAngleScaleAndOffsetsPlaceItsPoints) {
    BeamSegment segment = lineSegment({{-5, 0, 5, 0}});
    // With stretch off, alongScale (999 here) has no effect. Points are scaled by the segment's
    // scale times zoom instead.
    segment.stretch = false;
    segment.scale = 2.0f;
    segment.offsetX = 3.0f;
    segment.offsetY = 10.0f;
    segment.angle = 90.0f;
    // (-10 + 3, 10) and (10 + 3, 10) at zoom 2, turned a quarter clockwise: along +x, across -y.
    expectSameVertices(beam(100, 100, 0, 999, 2, {segment}), strokes({{{120, 114}, {120, 74}}}));
}

TEST_F(BeamDrawing, MirroredPointsLeftOfTheAxisTakeTheNegatedOffset) {
    BeamSegment segment = lineSegment({{-10, 0, -10, 1}, {10, 0, 10, 1}});
    segment.mirror = true;
    segment.offsetX = 20.0f;
    // The point at x -10 takes offset -20 and lands at 70; the point at 10 takes +20 and lands at
    // 130. Each is stretched 100 up from y 50.
    expectSameVertices(beam(100, 50, 0, 100, 1, {segment}), strokes({{{70, 50}, {70, 150}}, {{130, 50}, {130, 150}}}));
}

TEST_F(BeamDrawing, RepeatedStrokesLieOnTopOfEachOtherAndThicknessComesBack) {
    BeamSegment segment = lineSegment({{0, 0, 0, 1}});
    segment.count = 3;
    segment.thickness = 2.0f;
    const auto drawn = beam(100, 50, 0, 100, 1, {segment});
    EXPECT_EQ(display->getThickness(), 6.0f);
    const std::vector<BeamPoint> line = {{100, 50}, {100, 150}};
    // The segment's thickness multiplies the display's 6, giving 12. Each of the three passes
    // repeats the same stroke.
    expectSameVertices(drawn, strokes({line, line, line}, 12.0f));

    segment.count = 0;
    // A count of zero draws nothing at all.
    EXPECT_TRUE(beam(100, 50, 0, 100, 1, {segment}).empty());
}

TEST_F(BeamDrawing, AnOddFloatIsLeftOffAndLonePointsDrawNothing) {
    // The trailing 7 is dropped, the single float {3} makes no point, and the empty polyline is
    // skipped.
    expectSameVertices(beam(100, 50, 0, 100, 1, {lineSegment({{0, 0, 0, 1, 7}, {3}, {}})}),
                       strokes({{{100, 50}, {100, 150}}}));
}

// Strokes per beam as its timeline shows them: every pass of every polyline of every segment.
TEST_F(BeamDrawing, BeamsDrawTheirStrokesAndFillsAtEachMoment) {
    struct Case {
        int type;
        float timeMs;
        int strokes;
        std::vector<uint32_t> fillIndices;  // per fill draw
    };
    // For example, type 4 at 500 ms shows three filled segments, each one a 4-index strip, while
    // types 1 and 10 show no fills at the times given.
    for (const Case& c : {Case{3, 250, 4, {4}}, Case{3, 750, 2, {4}}, Case{4, 500, 3, {4, 4, 4}}, Case{7, 250, 17, {4}},
                          Case{1, 100, 2, {}}, Case{10, 50, 5, {}}}) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " at " << c.timeMs << " ms");
        Zelmo::BeamTimeline timeline;
        Zelmo::beamTimeline(c.type, timeline);
        Util::Random random(1);
        std::vector<BeamSegment> shown;
        float bounds[4];
        // Seeding the random source with 1 makes the lightning and the timeline's choices the same
        // on every run.
        timeline.update(c.timeMs, random, shown, bounds);

        int strokeCount = 0;
        size_t onePassVertices = 0;
        for (const BeamSegment& segment : shown) {
            strokeCount += segment.count * int(segment.polylines.size());
            BeamSegment once = segment;
            once.count = 1;
            onePassVertices += size_t(segment.count) * beam(160, 20, 30, 150, 1, {once}).size();
        }
        EXPECT_EQ(strokeCount, c.strokes);
        EXPECT_EQ(beam(160, 20, 30, 150, 1, shown).size(), onePassVertices);

        for (const BeamSegment& segment : shown) {
            if (segment.filled) {
                Zelmo::drawBeamSegmentFilled(FillView, program, 160, 20, 0, 1, 30, 150, segment);
            }
        }
        std::vector<uint32_t> fillIndices;
        for (const gfx::Draw* draw : fills()) {
            fillIndices.push_back(draw->numIndices);
            // Each fill uses exactly as many indices as it has vertices.
            EXPECT_EQ(draw->numIndices, draw->numVertices);
        }
        EXPECT_EQ(fillIndices, c.fillIndices);
    }
}

TEST_F(BeamDrawing, AFilledQuadIsOneTranslucentStripAcrossTheBeam) {
    // The four points outline a quad. Stretched by length 100 at zoom 1, across ±20 and along 0 to
    // 1, it becomes (80,150), (80,50), (120,50) and (120,150).
    BeamSegment segment = lineSegment({{-20, 1, -20, 0, 20, 0, 20, 1}});
    segment.colour = 0x4faf0f1f;  // bytes r 1f, g 0f, b af, a 4f
    Zelmo::drawBeamSegmentFilled(FillView, program, 100, 50, 0.5f, 1, 0, 100, segment);
    // At zoom 2 and length 50 the fill runs 100 along and ±40 across. Turned 90 degrees, the beam
    // runs right from x 100 to 200, and across spans y 10 to 90.
    Zelmo::drawBeamSegmentFilled(FillView, program, 100, 50, 0.5f, 2, 90, 50, segment);
    const auto draws = fills();
    ASSERT_EQ(draws.size(), 2u);
    const gfx::Draw& up = *draws[0];
    EXPECT_EQ(up.program, program);
    EXPECT_EQ(up.state, gfx::DrawState()
                            .with(gfx::Primitive::TriangleStrip)
                            .blend(gfx::BlendFactor::One, gfx::BlendFactor::InvSrcAlpha));
    // The indices reorder the polygon's outline order into strip order.
    EXPECT_THAT(recording().indices(up), ElementsAre(0, 1, 3, 2));
    EXPECT_THAT(fillVertices(up), ElementsAre(At(80, 150), At(80, 50), At(120, 50), At(120, 150)));
    EXPECT_EQ(fillVertices(up)[0].abgr, 0x1f0faf4fu) << "the colour's bytes read most significant first";
    // The depth passed to drawBeamSegmentFilled becomes each vertex's z.
    EXPECT_EQ(fillVertices(up)[0].z, 0.5f);
    // Turned to point right, at zoom 2 and always stretched by the length.
    EXPECT_THAT(fillVertices(*draws[1]), ElementsAre(At(200, 90), At(100, 90), At(100, 10), At(200, 10)));
}

TEST_F(BeamDrawing, FillsMirrorAsLinesDoAndSkipWhatIsNoPolygon) {
    // The first polyline repeats its first point at the end. The second has only two points.
    BeamSegment segment = lineSegment({{5, 1, 12.5f, 0, -12.5f, 0, -5, 1, 5, 1}, {-20, 1, 20, 1}});
    segment.mirror = true;
    segment.offsetX = 2.0f;
    Zelmo::drawBeamSegmentFilled(FillView, program, 100, 50, 0, 1, 0, 10, segment);
    const auto draws = fills();
    ASSERT_EQ(draws.size(), 1u) << "the two-point line is not filled";
    // Mirroring uses offset ±2 by side: 5 becomes 107, 12.5 becomes 114.5, -12.5 becomes 85.5 and
    // -5 becomes 93. The along value 1 times length 10 gives y 60.
    EXPECT_THAT(fillVertices(*draws[0]), ElementsAre(At(107, 60), At(114.5f, 50), At(85.5f, 50), At(93, 60)))
        << "the closing point is dropped";
}

class BeamFillBudget : public RecordingTest {};

TEST_F(BeamFillBudget, AFillThatNoLongerFitsIsLeftOutOfTheFrame) {
    // The vertex budget holds exactly three PosColorVertex.
    start(3 * sizeof(PosColorVertex), 1u << 16);  // room for three vertices only
    const gfx::ProgramHandle program = gfx::createProgram("vs", "fs");
    const BeamSegment quad = lineSegment({{-20, 1, -20, 0, 20, 0, 20, 1}});
    const BeamSegment triangle = lineSegment({{-20, 1, 0, 0, 20, 1}});
    // The quad needs four vertices, so it is dropped. The triangle drawn after it still fits in
    // the budget.
    Zelmo::drawBeamSegmentFilled(FillView, program, 100, 50, 0, 1, 0, 100, quad);
    Zelmo::drawBeamSegmentFilled(FillView, program, 100, 50, 0, 1, 0, 100, triangle);
    gfx::frame();
    const gfx::ViewPass* pass = recording().pass(FillView);
    ASSERT_NE(pass, nullptr);
    ASSERT_EQ(pass->numDraws, 1u);
    EXPECT_EQ(recording().draw(*pass, 0).numVertices, 3u) << "the triangle still fits";
}
