// Beams in the fixture level: tracing through the collision grid and the hit boxes, the hits'
// flashes and damage, the end of a beam and what is queued for drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/effects/WeaponTable.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/systems/BeamSys.h"
#include "tests/game/world/OwnTuning.h"
#include "tests/game/world/WorldHarness.h"

namespace {

using Zelmo::BeamComp;
using Zelmo::BeamSys;

// The type makeBeam uses unless told otherwise; damage checks compare against beamDamage for it.
constexpr int kBeamType = 1;

// Level 1 of the world fixture, with only beams the test makes itself, hits looked up through
// hitAt and damage to the player counted.
class Beams : public ::testing::Test {
protected:
    void SetUp() override {
        harness.startLevel(1);
        // Only the test's own beams: the level's chains and the like go.
        world().addSystem(beams);
        world().refresh();
        // The list is copied because removing a BeamComp changes the system's entities during the
        // loop; effect chains tied to the beam go before the component does, and activate() makes
        // the world take in the change.
        for (ecs::Entity entity : std::vector<ecs::Entity>(beams.entities())) {
            if (entity.has<Zelmo::FXsComp>()) entity.get<Zelmo::FXsComp>().removeTargetsOf(entity.get<BeamComp>());
            entity.remove<BeamComp>();
            entity.activate();
        }
        world().refresh();
        // The damage callback subtracts from the hurt entity's PlayerComp and counts each call,
        // which the fatal-beam test needs to stay at one.
        beams.init(
            harness.logic().services(), [this](const IntBox& box) { return hitAt(box); },
            [this](const ecs::Entity& hurt, float damage) {
                damages += 1;
                hurt.get<Zelmo::PlayerComp>().health -= damage;
            });
        const Zelmo::PVAComp& player = harness.logic().player().get<Zelmo::PVAComp>();
        startX = player.x;
        startY = player.y;
        // The collision grid's sub-cell size in pixels: a tile shift of 5 and a sub-shift of 2
        // give 1 << 3 = 8. Wall probes step by it.
        step = 1 << (harness.logic().params().tileShiftX - harness.logic().collisionMap().getSubShift());
    }

    ecs::World& world() { return harness.logic().world(); }

    // The stand-in hit-box grid: the target, where its box overlaps.
    ecs::Entity hitAt(const IntBox& box) const {
        // With no target nothing is hit. Edges count, so boxes that only touch overlap: a box
        // ending at x 20 meets a target starting at 20.
        if (!target.isValid()) return ecs::Entity();
        const IntBox& hit = targetBox;
        const bool overlaps =
            box.x <= hit.x + hit.w && hit.x <= box.x + box.w && box.y <= hit.y + hit.h && hit.y <= box.y + box.h;
        return overlaps ? target : ecs::Entity();
    }

    // A beam from (x, y) at the angle, grown by growth each update, with its type's timeline.
    ecs::Entity makeBeam(float x, float y, float angle, float growth, int type = kBeamType) {
        ecs::Entity entity = world().createEntity();
        Zelmo::PVAComp& pva = entity.add<Zelmo::PVAComp>();
        pva.x = x;
        pva.y = y;
        BeamComp& beam = entity.add<BeamComp>();
        beam.angle = angle;
        beam.growthStep = growth;
        beam.type = type;
        Zelmo::beamTimeline(type, beam.timeline);
        entity.activate();
        world().refresh();
        return entity;
    }

    uint16_t wallAt(float x, float y) {
        return harness.logic().collisionMap().valueAtPixel(int(std::nearbyint(x)), int(std::nearbyint(y)), 0xffff);
    }
    // Any value but 0 and 5 counts as a wall in these tests.
    static bool blocks(uint16_t value) { return value != 0 && value != 5; }

    WorldTest::WorldHarness harness{WorldTest::kWorldFixture};
    BeamSys beams;
    ecs::Entity target;
    IntBox targetBox;
    float startX = 0;
    float startY = 0;
    int step = 0;
    int damages = 0;
};

// Growth 10 gives length 10 after one update and 20 after two. Then a 2000-pixel growth along each
// axis must stop short, one step past its end in a wall and every step before it open.
TEST_F(Beams, GrowByTheirStepInTheOpenAndStopOneSubCellShortOfAWall) {
    ecs::Entity short_ = makeBeam(startX, startY, 90.0f, 10.0f);
    beams.update(16.0f);
    EXPECT_EQ(short_.get<BeamComp>().length, 10.0f) << "ends exactly at its target";
    beams.update(16.0f);
    EXPECT_EQ(short_.get<BeamComp>().length, 20.0f);

    for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
        ecs::Entity entity = makeBeam(startX, startY, angle, 2000.0f);
        beams.update(16.0f);
        const float length = entity.get<BeamComp>().length;
        SCOPED_TRACE("angle " + std::to_string(angle) + " length " + std::to_string(length));
        ASSERT_LT(length, 2000.0f);
        // Degrees to radians, turned by 90: at angle 90 this is pi, so the probe runs to (x + d,
        // y); at angle 0 it runs to (x, y + d).
        const double radians = (angle + 90.0) * 0.017453292;
        auto probe = [&](float d) {
            return wallAt(startX - float(std::cos(radians)) * d, startY + float(std::sin(radians)) * d);
        };
        EXPECT_TRUE(blocks(probe(length + float(step)))) << "the probe past the end meets the wall";
        for (float d = 0.0f; d <= length; d += float(step)) EXPECT_FALSE(blocks(probe(d))) << d;
    }
}

TEST_F(Beams, UntracedJumpsMovingRetracesAndWithoutGrowthNothingChanges) {
    ecs::Entity still = makeBeam(startX, startY, 90.0f, 0.0f);
    still.get<BeamComp>().length = 1234.0f;
    ecs::Entity jumping = makeBeam(startX, startY, 90.0f, 2000.0f);
    jumping.get<BeamComp>().trace = false;
    ecs::Entity moving = makeBeam(startX, startY, 90.0f, 1.0f);
    moving.get<BeamComp>().length = 1500.0f;
    moving.get<Zelmo::PVAComp>().moved = true;
    // One update for all three: the still beam keeps 1234, the untraced one takes its whole growth
    // unprobed, and the moved one is traced again from its origin.
    beams.update(16.0f);
    EXPECT_EQ(still.get<BeamComp>().length, 1234.0f);
    EXPECT_EQ(jumping.get<BeamComp>().length, 2000.0f) << "through the walls, unprobed";
    EXPECT_LT(moving.get<BeamComp>().length, 1500.0f) << "cut at the first wall from its origin";

    // An origin inside a wall: length 0, never below.
    float x = startX;
    while (!blocks(wallAt(x, startY))) x += 1.0f;
    ecs::Entity buried = makeBeam(x, startY, 90.0f, 100.0f);
    beams.update(16.0f);
    EXPECT_EQ(buried.get<BeamComp>().length, 0.0f);
}

TEST_F(Beams, AFishBeamStopsAtRobotsDamagingAndFlashingThem) {
    ecs::Entity fish = makeBeam(startX, startY, 90.0f, 40.0f);
    WorldTest::addBareRobot(fish);
    WorldTest::ownTuning(fish).kind = Zelmo::RobotKind::Fish;
    target = world().createEntity();
    WorldTest::addBareRobot(target);
    Zelmo::RobotBrain& robot = target.get<Zelmo::RobotBrain>();
    robot.health = 100.0f;
    robot.impactEmitter = 7;
    target.add<Zelmo::PVAComp>();
    target.add<Zelmo::VectorComp>();
    target.add<Zelmo::FXsComp>();
    // A 10 by 10 box from 20 to 30 pixels right of the origin, straddling the beam's row, so a
    // beam growing 40 to the right meets it in its first update.
    targetBox = IntBox{int(startX) + 20, int(startY) - 5, 10, 10};
    world().refresh();

    beams.update(16.0f);
    // Cut at the box instead of reaching 40; the hit clears the target's impactEmitter and adds
    // one float and one int chain, its flash.
    EXPECT_LT(fish.get<BeamComp>().length, 20.0f);
    EXPECT_EQ(robot.health, 100.0f - Zelmo::beamDamage(harness.logic().services().options, kBeamType));
    EXPECT_EQ(robot.impactEmitter, 0);
    EXPECT_EQ(target.get<Zelmo::FXsComp>().floatChains.size(), 1u);
    EXPECT_EQ(target.get<Zelmo::FXsComp>().intChains.size(), 1u);

    // Health 1 makes the next hit fatal; the length is reset so the beam grows into the box again.
    // The fatal hit knocks back at speed 3 along the beam's 90 degrees.
    robot.health = 1.0f;
    fish.get<BeamComp>().length = 0.0f;
    beams.update(16.0f);
    EXPECT_LE(robot.health, 0.0f);
    EXPECT_EQ(robot.knockBackSpeed, 3.0f);
    EXPECT_EQ(robot.knockBackAngle, 90);
    EXPECT_TRUE(target.has<Zelmo::KillComp>()) << "destroyed";
}

TEST_F(Beams, ARobotBeamStopsAtThePlayersShieldAndFlashesIt) {
    ecs::Entity beam = makeBeam(startX, startY, 90.0f, 40.0f);
    WorldTest::addBareRobot(beam);
    target = harness.logic().player().get<Zelmo::PlayerComp>().shield;
    targetBox = IntBox{int(startX) + 20, int(startY) - 5, 10, 10};
    beams.update(16.0f);
    EXPECT_LT(beam.get<BeamComp>().length, 20.0f);
    EXPECT_EQ(target.get<Zelmo::FXsComp>().floatChains.size(), 1u);
    EXPECT_NE(beam.get<Zelmo::RobotBrain>().impactEmitter, 0) << "sparks where it hits";
}

TEST_F(Beams, ARobotBeamHurtsThePlayerAndAFatalOneEndsItOnce) {
    target = harness.logic().player();
    targetBox = IntBox{int(startX) + 20, int(startY) - 5, 10, 10};
    Zelmo::PlayerComp& player = target.get<Zelmo::PlayerComp>();
    const float full = player.health;
    WorldTest::addBareRobot(makeBeam(startX, startY, 90.0f, 40.0f));
    beams.update(16.0f);
    EXPECT_EQ(damages, 1);
    EXPECT_EQ(player.health, full - Zelmo::beamDamage(harness.logic().services().options, kBeamType));

    // Two beams in one update, the first fatal: one death, one burst.
    player.health = Zelmo::beamDamage(harness.logic().services().options, kBeamType);
    WorldTest::addBareRobot(makeBeam(startX, startY, 90.0f, 40.0f));
    // Both beams now reach the player, yet the fatal update must call the damage callback once and
    // add exactly one entity.
    const size_t before = world().entityCount();
    damages = 0;
    beams.update(16.0f);
    EXPECT_EQ(damages, 1);
    EXPECT_EQ(world().entityCount(), before + 1);
    Zelmo::VectorComp& vector = target.get<Zelmo::VectorComp>();
    bool shrinks = false;
    for (const Zelmo::FloatChain& chain : target.get<Zelmo::FXsComp>().floatChains) {
        shrinks = shrinks || (chain.target == &vector.scale && chain.steps.back().to == 0.1f);
    }
    EXPECT_TRUE(shrinks);
}

TEST_F(Beams, AnEndedBeamTakesItsEntityOrOnlyItselfAndIsNotDrawn) {
    // Both of type 0, which the test expects to end within one update: the first takes its entity
    // with it, while the second, with killOwner false, keeps its entity and loses only the
    // BeamComp.
    ecs::Entity effect = makeBeam(startX, startY, 90.0f, 0.0f, 0);
    ecs::Entity robot = makeBeam(startX, startY, 90.0f, 0.0f, 0);
    robot.get<BeamComp>().killOwner = false;
    beams.update(16.0f);
    EXPECT_TRUE(effect.has<Zelmo::KillComp>());
    EXPECT_TRUE(robot.isValid());
    EXPECT_FALSE(robot.has<BeamComp>());
    EXPECT_TRUE(harness.logic().view().beamDraws().empty());
}

TEST_F(Beams, OnlyBeamsTheCameraSeesAreQueuedButEveryDrawnListIsEmptied) {
    const IntBox camera = harness.logic().view().cameraRect();
    ecs::Entity seen = makeBeam(startX, startY, 90.0f, 0.0f);
    // 100000 pixels left of the camera, at the seen beam's height.
    ecs::Entity unseen = makeBeam(float(camera.x - 100000), startY, 90.0f, 0.0f);
    beams.update(16.0f);
    ASSERT_TRUE(seen.get<BeamComp>().timeline.active);
    ASSERT_EQ(harness.logic().view().beamDraws().size(), 1u);
    EXPECT_FALSE(harness.logic().view().beamDraws()[0].segments.empty());
    // After queueing, each beam's own segments list is empty, seen or not; only the view's queued
    // draw holds segments.
    EXPECT_TRUE(seen.get<BeamComp>().segments.empty());
    EXPECT_TRUE(unseen.get<BeamComp>().segments.empty());

    // Pins the boundary to one pixel: with these bounds a beam at camera.x − 10 is on screen and
    // one at camera.x − 11 is not.
    const float bounds[4] = {-10, -10, 20, 20};
    EXPECT_TRUE(BeamSys::onScreen(camera.x - 10, camera.y, bounds, camera)) << "touching the left edge";
    EXPECT_FALSE(BeamSys::onScreen(camera.x - 11, camera.y, bounds, camera));
}

}  // namespace
