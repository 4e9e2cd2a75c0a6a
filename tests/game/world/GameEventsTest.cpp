/*
 * Exercises game events on started levels: breaking a run of doors, shattering shapes and killing
 * entities, rescuing prisoners, touching boss nodes and choosing a way through the maze. Each test
 * drives a GameLogic through a WorldHarness. It reads the results back from the tile and collision
 * maps, the components of the entities that were made, and the sound device's log of plays and
 * stops. Having gathers entities by component mask after a refresh. robotOfKind gives robots a
 * shape, so that killing them has something to break.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/config/SoundCatalogue.h"
#include "game/vector/AnimId.h"
#include "game/vector/ShapePolygons.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/RobotComps.h"
#include "tests/game/world/WorldHarness.h"

namespace {

using WorldTest::WorldHarness;
using Zelmo::GameLogic;

// Entities of the world that carry every listed component, in the order they were created.
template <class... Components>
struct Having : ecs::System {
    // The mask selects the entities that carry all of the listed components.
    Having() : System(ecs::componentMask<Components...>()) {}
    std::vector<ecs::Entity> in(GameLogic& logic) {
        // Registering the system and refreshing fills entities() from the world as it is now, so
        // each call also sees entities made since the last call.
        logic.world().addSystem(*this);
        logic.world().refresh();
        return entities();
    }
};

ecs::Entity robotOfKind(GameLogic& logic, Zelmo::RobotKind kind, int x, int y, int shape = 1) {
    ecs::Entity robot = logic.createRobot(kind, x, y);
    // Setting a shape gives killEntity polygons to break. With shape 1, the default, the kill test
    // compares the piece count with the number of polygons in shape 1.
    Zelmo::VectorComp& vector = robot.add<Zelmo::VectorComp>();
    vector.shape = shape;
    return robot;
}

TEST(BreakDoor, BreaksTheWholeRunBothWaysAndLeavesFloorThePlayerCrosses) {
    WorldHarness harness(WorldTest::kWorldFixture);
    harness.startLevel(1);
    GameLogic& logic = harness.logic();
    // The prisoner cell (4, 3) has cells three tiles wide: its top wall is a run of three doors.
    int x = 4, y = 3;
    // cellToWorld rewrites x and y in place as world pixels. The shifts below turn them into
    // 32-pixel tiles, and ty is the tile row just above, which is the cell's top wall.
    logic.cellToWorld(x, y, -0.5f, -0.5f);
    const int tx = x >> 5, ty = (y >> 5) - 1;
    harness.sound().played.clear();

    // The hit lands in the middle of the second tile of the run, at pixel (tx + 1) * 32 + 16.
    logic.breakDoor((tx + 1) * 32 + 16, ty * 32 + 16, 0);

    // Tile tx keeps the value 20, while the two tiles from the hit onward are cleared to 0.
    EXPECT_EQ(logic.tileMap().getCell(tx, ty), 20);
    EXPECT_EQ(logic.tileMap().getCell(tx + 1, ty), 0);
    EXPECT_EQ(logic.tileMap().getCell(tx + 2, ty), 0);
    const Map::TileCollisionMap& grid = logic.collisionMap();
    const int sub = 5 - grid.getSubShift();
    // sub is the collision cell size as a power of two inside a 32-pixel tile; with a sub-shift of
    // 2 it is 3, so the row through the tiles' middle is checked every 8 pixels. Only the values 0
    // and 5 may appear along the broken run.
    for (int px = tx * 32; px < (tx + 3) * 32; px += 1 << sub) {
        const int value = grid.getValue(px >> sub, (ty * 32 + 16) >> sub);
        EXPECT_TRUE(value == 0 || value == 5) << "pixel " << px << " of the broken run blocks with " << value;
    }
    EXPECT_EQ(harness.sound().played, std::vector<int>{Zelmo::soundId(Zelmo::SoundCue::DoorBroken)});

    Having<Zelmo::PolyComp, Zelmo::CollisionPointsComp, Zelmo::FXsComp> doorPieces;
    const std::vector<ecs::Entity> pieces = doorPieces.in(logic);
    // Three door pieces are expected, one for each tile of the run.
    ASSERT_EQ(pieces.size(), 3u);
    // The right run first, turning one way; then the left run, turning the other.
    const int headings[] = {0, 10, 350};
    const float angles[] = {0.0f, 90.0f, 270.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pieces[i].get<Zelmo::PVAComp>().heading, headings[i]) << i;
        const Zelmo::FXsComp& effects = pieces[i].get<Zelmo::FXsComp>();
        ASSERT_EQ(effects.floatChains.size(), 1u);
        EXPECT_FLOAT_EQ(effects.floatChains[0].steps[0].to, angles[i]) << i;
    }
}

class Pieces : public ::testing::Test {
protected:
    // Level 2 is started before each test, so shatter and killEntity have a running world to add
    // pieces to.
    void SetUp() override { harness.startLevel(2); }
    GameLogic& logic() { return harness.logic(); }
    WorldHarness harness;
};

TEST_F(Pieces, EveryPolygonFliesOffWithABoxOfItsOwnSize) {
    // Shape 25 is used because it breaks into more than two polygons, as asserted below.
    const int shape = 25;
    const size_t polygons = Zelmo::ShapePolygons::instance().polygons(shape).size();
    ASSERT_GT(polygons, 2u);
    for (float scale : {1.0f, 2.0f}) {
        // One piece is made for each polygon. The lifetime 1000 and zap kind 3 given here are read
        // back from every piece.
        const std::vector<ecs::Entity> pieces = logic().shatter(shape, 500, 500, 1000, 90, 3, scale, true);
        ASSERT_EQ(pieces.size(), polygons);
        for (const ecs::Entity& piece : pieces) {
            const Zelmo::PolyComp& poly = piece.get<Zelmo::PolyComp>();
            ASSERT_EQ(poly.pointLists.size(), 1u);
            const FloatBox own = pointListBounds(poly.pointLists[0]);
            const Zelmo::BBoxComp& box = piece.get<Zelmo::BBoxComp>();
            // Each box is the polygon's own bounds times the scale, rounded to the nearest pixel,
            // and centred on the piece by x = -w / 2.
            EXPECT_EQ(box.w, int(std::nearbyint(own.w * scale))) << "scale " << scale;
            EXPECT_EQ(box.h, int(std::nearbyint(own.h * scale))) << "scale " << scale;
            EXPECT_EQ(box.x, -box.w / 2);
            EXPECT_FLOAT_EQ(poly.lifetime, 1000.0f);
            EXPECT_EQ(piece.get<Zelmo::ZappedComp>().kind, 3);
            EXPECT_EQ(piece.get<Zelmo::FXsComp>().colourChains.size(), 1u);
        }
    }
}

TEST_F(Pieces, BigPiecesFlySlowlyAndTinyOnesFast) {
    struct Case {
        float scale;
        float speed;  // a push of 0 leaves the outward speed 4 times the size factor / 20
    };
    // For scale 30 the expected speed is 3 * 4 / 20 = 0.6, and for scale 0.001 it is 20 * 4 / 20 =
    // 4. The size factor is therefore 3 for the large scale and 20 for the tiny one.
    for (const Case& c : {Case{30.0f, 3.0f * 4.0f / 20.0f}, Case{0.001f, 20.0f * 4.0f / 20.0f}}) {
        for (const ecs::Entity& piece : logic().shatter(25, 0, 0, 500, 0, 0, c.scale, false)) {
            EXPECT_NEAR(piece.get<Zelmo::PVAComp>().speed.to, c.speed, 0.01f) << "scale " << c.scale;
        }
    }
}

TEST_F(Pieces, ARobotDiesOnceWithItsSoundAndItsPieces) {
    const ecs::Entity robot = robotOfKind(logic(), Zelmo::RobotKind::Sentry, 400, 400);
    harness.sound().played.clear();
    // killEntity returns the pieces it made, one for each polygon of shape 1.
    const std::vector<ecs::Entity> pieces = logic().killEntity(robot, 800, true);
    EXPECT_EQ(pieces.size(), Zelmo::ShapePolygons::instance().polygons(1).size());
    EXPECT_EQ(harness.sound().played, std::vector<int>{Zelmo::soundId(Zelmo::SoundCue::RobotDestroyed)});
    // A second kill of the same robot makes no pieces and plays no second sound.
    EXPECT_TRUE(logic().killEntity(robot, 800, true).empty()) << "a second death";
    EXPECT_EQ(harness.sound().played.size(), 1u);
    // The robot stays valid until the next step, when it is gone.
    EXPECT_TRUE(robot.isValid()) << "still drawn and colliding in the update that killed it";
    harness.step();
    EXPECT_FALSE(robot.isValid()) << "gone at the start of the next update";
    for (const ecs::Entity& piece : pieces) EXPECT_TRUE(piece.isActivated());
}

TEST_F(Pieces, TheBossDefeatsTheLevelAndBossBulletsLeaveNoPieces) {
    // A boss bullet breaks into nothing, even though it has a shape.
    EXPECT_TRUE(logic().killEntity(robotOfKind(logic(), Zelmo::RobotKind::BossBullet, 300, 300), 800, true).empty());
    ecs::Entity undrawn = logic().createRobot(Zelmo::RobotKind::Bezerk, 300, 300);
    undrawn.remove<Zelmo::VectorComp>();
    EXPECT_TRUE(logic().killEntity(undrawn, 800, true).empty()) << "nothing drawn, nothing to break";
    EXPECT_FALSE(logic().bossDefeated());
    // Only the boss kill sets bossDefeated; the two kills before it leave the flag false.
    EXPECT_FALSE(logic().killEntity(robotOfKind(logic(), Zelmo::RobotKind::Boss, 300, 300), 800, true).empty());
    EXPECT_TRUE(logic().bossDefeated());
}

TEST_F(Pieces, ALoopingSoundStopsWhenItsEntityIsKilled) {
    ecs::Entity robot = robotOfKind(logic(), Zelmo::RobotKind::Sentry, 400, 400);
    robot.add<Zelmo::SoundComp>().voice = 77;
    // The voice is set to 77 so that its stop can be picked out in the sound log after the next
    // step.
    logic().killEntity(robot, 800, true);
    harness.step();
    EXPECT_EQ(harness.sound().stopped, std::vector<int>{77});
}

TEST(Rescue, FreesThePrisonerSpeaksTheQuarterAndSendsTheRescueRobot) {
    WorldHarness harness;
    harness.startLevel(2);
    GameLogic& logic = harness.logic();
    Having<Zelmo::AnimationComp, Zelmo::BeamComp> chained;
    // Chained prisoners are found as the entities that have both an animation and a beam, and
    // their count must equal prisonersLeft.
    const std::vector<ecs::Entity> prisoners = chained.in(logic);
    const int left = logic.prisonersLeft();
    ASSERT_EQ(int(prisoners.size()), left);
    harness.sound().played.clear();

    logic.rescuePrisoner(prisoners[0]);

    EXPECT_EQ(logic.prisonersLeft(), left - 1);
    // A freed prisoner switches to animation 25 and beam type 8, the beam type the factory tests
    // show is silent.
    EXPECT_EQ(prisoners[0].get<Zelmo::AnimationComp>().animation, 25);
    EXPECT_EQ(prisoners[0].get<Zelmo::BeamComp>().type, 8);
    const Zelmo::PVAComp& player = logic.player().get<Zelmo::PVAComp>();
    int cx = int(player.x), cy = int(player.y);
    logic.worldToCell(cx, cy);
    // The player's cell picks the quarter that is spoken: the lower half of the rows means south
    // and the lower half of the columns means west. For example, column 2 of row 1 in a maze 8
    // cells wide and 6 high gives SectorSouthWest.
    const bool lowX = cx < logic.params().cellsWide / 2, lowY = cy < logic.params().cellsHigh / 2;
    using Zelmo::SoundCue;
    const SoundCue quarter = lowY ? (lowX ? SoundCue::SectorSouthWest : SoundCue::SectorSouthEast)
                                  : (lowX ? SoundCue::SectorNorthWest : SoundCue::SectorNorthEast);
    // Three sounds must play in this order: prisoner freed, the quarter, then the rescue robot.
    EXPECT_EQ(harness.sound().played,
              (std::vector<int>{Zelmo::soundId(SoundCue::PrisonerFreed), Zelmo::soundId(quarter),
                                Zelmo::soundId(SoundCue::RescueRobot)}));

    Having<Zelmo::RobotBrain> robots;
    int rescuers = 0;
    // Exactly one Warden must be among the robots after a single rescue.
    for (const ecs::Entity& robot : robots.in(logic))
        rescuers += robot.get<Zelmo::RobotBrain>().tuning->kind == Zelmo::RobotKind::Warden;
    EXPECT_EQ(rescuers, 1);

    // Rescuing the remaining prisoners brings the count to 0.
    for (int i = 1; i < left; ++i) logic.rescuePrisoner(prisoners[size_t(i)]);
    EXPECT_EQ(logic.prisonersLeft(), 0);
}

TEST(Rescue, TheRescueRobotStartsInsideTheMazeWhenTheStartIsOnTheTopRow) {
    WorldHarness harness(WorldTest::kWorldFixture);
    harness.startLevel(0);  // the start cell is (1, 0)
    GameLogic& logic = harness.logic();
    // A prisoner is made at cell (3, 2) and rescued at once, which sends the Warden.
    logic.rescuePrisoner(logic.createPrisoner(3, 2));
    Having<Zelmo::RobotBrain> robots;
    int found = 0;
    for (const ecs::Entity& robot : robots.in(logic)) {
        if (robot.get<Zelmo::RobotBrain>().tuning->kind != Zelmo::RobotKind::Warden) continue;
        const Zelmo::PVAComp& pva = robot.get<Zelmo::PVAComp>();
        int cx = int(pva.x), cy = int(pva.y);
        logic.worldToCell(cx, cy);
        // With the start on row 0, the Warden appears one row lower, in cell (1, 1).
        EXPECT_EQ(cx, 1);
        EXPECT_EQ(cy, 1);
        ++found;
    }
    EXPECT_EQ(found, 1);
}

TEST(BossNodes, TheLastNodeTouchedComesBackWhereThePreviousOneWas) {
    WorldHarness harness(WorldTest::kWorldFixture);
    harness.startLevel(0);
    GameLogic& logic = harness.logic();
    Having<Zelmo::MazeMapDisplayComp, Zelmo::AnimationComp> shown;
    auto nodes = [&] {
        std::vector<ecs::Entity> found;
        for (const ecs::Entity& e : shown.in(logic)) {
            if (e.get<Zelmo::AnimationComp>().animation == AnimIds::BOSS_NODE) found.push_back(e);
        }
        return found;
    };
    // The fixture level has two boss nodes, and the first one's place is copied before it is
    // touched.
    const std::vector<ecs::Entity> first = nodes();
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(logic.bossNodesLeft(), 2);
    const Zelmo::PVAComp firstPlace = first[0].get<Zelmo::PVAComp>();
    harness.sound().played.clear();

    logic.onBossNodeTouched(first[0]);
    EXPECT_EQ(logic.bossNodesLeft(), 1);
    EXPECT_EQ(harness.sound().played, std::vector<int>{Zelmo::soundId(Zelmo::SoundCue::BossNode)});
    // Touching a node zaps the player for 10 seconds, counted in milliseconds, starting from
    // factor 3.
    EXPECT_FLOAT_EQ(logic.player().get<Zelmo::ZappedComp>().remaining, 10 * 1000.0f) << "KILLBOSSTIME seconds";
    EXPECT_FLOAT_EQ(logic.player().get<Zelmo::ZappedComp>().factorFrom, 3.0f);
    logic.onBossNodeTouched(first[0]);
    EXPECT_EQ(logic.bossNodesLeft(), 1) << "a node dies once";

    // Touching the last node leaves the count at 1. After one step a single node is shown, at the
    // place the first node held.
    logic.onBossNodeTouched(first[1]);
    EXPECT_EQ(logic.bossNodesLeft(), 1);
    harness.step();
    const std::vector<ecs::Entity> after = nodes();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_FLOAT_EQ(after[0].get<Zelmo::PVAComp>().x, firstPlace.x);
    EXPECT_FLOAT_EQ(after[0].get<Zelmo::PVAComp>().y, firstPlace.y);
}

TEST(ChooseDirection, TakesAnOpenWayAndAvoidsDeadEndsWhenAsked) {
    WorldHarness harness(WorldTest::kWorldFixture);
    harness.startLevel(1);
    GameLogic& logic = harness.logic();
    const int wide = logic.params().cellsWide, high = logic.params().cellsHigh;
    int deadEndsTried = 0;
    int chosen = 0;
    for (int cy = 0; cy < high; ++cy) {
        for (int cx = 0; cx < wide; ++cx) {
            const int exits = logic.exitsAt(cx, cy);
            // Asking the way to the cell the walker already holds gives 0.
            EXPECT_EQ(logic.chooseDirection(cx, cy, cx, cy, true, 0), 0) << "already there";
            for (int target = 0; target < wide * high; ++target) {
                const int tx = target % wide, ty = target / wide;
                if (tx == cx && ty == cy) continue;
                const int any = logic.chooseDirection(cx, cy, tx, ty, true, 0);
                // Directions are bits of the exits mask, so any non-zero answer must share a bit
                // with the cell's exits.
                EXPECT_TRUE(any == 0 || (any & exits) != 0) << cx << "," << cy << " to " << tx << "," << ty;
                chosen += any != 0;
                // With false, followCorridor must return more than 1 for the chosen way, which the
                // message counts as not leading into a dead end.
                const int open = logic.chooseDirection(cx, cy, tx, ty, false, 0);
                int x = cx, y = cy;
                EXPECT_TRUE(open == 0 || logic.followCorridor(x, y, open) > 1)
                    << "a dead end chosen from " << cx << "," << cy;
            }
            if (logic.exitCount(cx, cy) == 1) {
                ++deadEndsTried;
                // At a dead end, excluding its one exit still returns that exit, because there is
                // no other way out.
                EXPECT_EQ(logic.chooseDirection(cx, cy, (cx + 2) % wide, (cy + 2) % high, true, exits), exits)
                    << "the only way out, though excluded";
            }
        }
    }
    EXPECT_GT(deadEndsTried, 0);
    // More than half of all ordered pairs of distinct cells must get a direction.
    EXPECT_GT(chosen, wide * high * (wide * high - 1) / 2) << "most cells lead somewhere";
}

}  // namespace
