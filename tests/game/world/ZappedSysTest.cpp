// The zapped look: arcs laid along every outline line of a zapped entity while its time runs.
#include <gtest/gtest.h>

#include "data/VectorGraphics_generated.h"
#include "game/world/components/LifeComps.h"
#include "game/world/systems/ZappedSys.h"
#include "tests/game/world/WorldHarness.h"

namespace {

using Zelmo::ZappedComp;

// The tests use this as a kind that lays lightning, against 99 as one that does not.
constexpr int kPlayerKind = 3;

// Every polygon entity, which is what an arc is.
struct Polygons : ecs::System {
    // Any entity with a position and a polygon is counted, so the arcs laid are the growth in this
    // system's list.
    Polygons() : System(ecs::componentMask<Zelmo::PVAComp, Zelmo::PolyComp>()) {}
};

class Zapped : public ::testing::Test {
protected:
    void SetUp() override {
        harness.startLevel(1);
        // Both systems are added and the zapped system given the logic's services before any
        // update.
        world().addSystem(zapped);
        world().addSystem(polygons);
        zapped.init(harness.logic().services());
        world().refresh();
    }

    ecs::World& world() { return harness.logic().world(); }
    ecs::Entity player() { return harness.logic().player(); }
    size_t arcs() {
        // Refreshes first so that entities made since the last refresh are counted.
        world().refresh();
        return polygons.entities().size();
    }

    // Segments of the player's outline: one arc each.
    size_t outlineSegments() {
        const Zelmo::VectorComp& vector = player().get<Zelmo::VectorComp>();
        const Vector::ShapeDef* shape = GameVectors::instance().shapeTable(uint32_t(vector.shape), vector.shapeSet);
        size_t count = 0;
        // Points are flat x, y pairs and a line of n points has n - 1 segments; six values give
        // three points and two segments.
        for (const Vector::Polyline* line : *shape->graphic()->outline()) count += line->points()->size() / 2 - 1;
        return count;
    }

    WorldTest::WorldHarness harness{WorldTest::kWorldFixture};
    Zelmo::ZappedSys zapped;
    Polygons polygons;
};

TEST_F(Zapped, LaysOneArcPerOutlineSegmentUntilItsTimeRunsOut) {
    ZappedComp& zap = player().get<ZappedComp>();
    zap.kind = kPlayerKind;
    zap.factorTo = zap.factorFrom;
    zap.remaining = 20.0f;
    const size_t before = arcs();
    zapped.update(16.0f);
    const size_t perUpdate = arcs() - before;
    EXPECT_EQ(perUpdate, outlineSegments());
    // An update of 16 ms takes 20 down to 4; the next takes it to 0, not below.
    EXPECT_EQ(zap.remaining, 4.0f);
    zapped.update(16.0f);
    EXPECT_EQ(zap.remaining, 0.0f);
    // The update that brings the time to 0 still lays a full set of arcs, and the one after lays
    // none.
    EXPECT_EQ(arcs() - before, 2 * perUpdate) << "still laid in the update that ends the time";
    zapped.update(16.0f);
    EXPECT_EQ(arcs() - before, 2 * perUpdate);
}

TEST_F(Zapped, AKindWithoutLightningOnlyCountsDown) {
    ZappedComp& zap = player().get<ZappedComp>();
    zap.kind = 99;
    zap.remaining = 20.0f;
    const size_t before = arcs();
    zapped.update(16.0f);
    EXPECT_EQ(arcs(), before);
    EXPECT_EQ(zap.remaining, 4.0f);
}

TEST_F(Zapped, PointListsArcBetweenNeighboursTurnedAndScaled) {
    struct Case {
        std::vector<float> points;
        size_t arcs;
    };
    // Values pair into points and each neighbouring pair of points makes one arc: five values give
    // two points and one arc, three give one point and none.
    const std::vector<Case> cases = {
        {{0, 0, 10, 0, 10, 10}, 2},
        {{0, 0, 10, 0, 10}, 1},  // a trailing odd value is ignored
        {{0, 0, 10}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) {
        const size_t before = arcs();
        zapped.arcPointList(kPlayerKind, c.points, 100.0f, 200.0f, 1.0f, 0.0f, 2.0f);
        EXPECT_EQ(arcs() - before, c.arcs) << c.points.size() << " values";
    }
    // A quarter turn: (10, 0) scaled by 2 lands at (0, 20) from the place.
    const size_t before = arcs();
    // The pair 0, 1 turns (10, 0) a quarter turn to (0, 10), the scale of 2 makes it (0, 20), and
    // the place (100, 200) moves it to (100, 220).
    zapped.arcPointList(kPlayerKind, {10, 0, 0, 0}, 100.0f, 200.0f, 0.0f, 1.0f, 2.0f);
    ASSERT_EQ(arcs() - before, 1u);
    // The newest polygon entity is the arc just laid, positioned at its start point.
    const Zelmo::PVAComp& start = polygons.entities().back().get<Zelmo::PVAComp>();
    EXPECT_FLOAT_EQ(start.x, 100.0f);
    EXPECT_FLOAT_EQ(start.y, 220.0f);
}

}  // namespace
