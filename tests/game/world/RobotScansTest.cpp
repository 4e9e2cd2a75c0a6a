/*
 * Tests the robots' scan behaviours in two fixtures: a hand-made maze cleared of its robots for
 * the corridor scans, and an open walled room for the scans in every direction. Each table-driven
 * case places the player and the robots it needs, calls one scan function directly, and checks
 * what can be seen afterwards: a halted robot with its beam out, the tower's drawing, or how many
 * boss bullets exist. Every robot made for a case is killed and the world refreshed before the
 * next case, so no case sees another's robots.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/Globals.h"
#include "engine/ecs/System.h"
#include "game/vector/AnimId.h"
#include "game/world/GameLogic.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/robots/RobotBehaviours.h"
#include "game/world/systems/CollisionSys.h"
#include "tests/game/world/HandMaze.h"
#include "tests/game/world/OwnTuning.h"
#include "tests/game/world/Room.h"

// The scan behaviours: what a robot sees, along the corridors of the hand-made maze or in every
// direction across an open room, and what it does about it.
namespace {

using WorldTest::HandCell;
using WorldTest::HandMaze;
using WorldTest::Room;
using WorldTest::WorldHarness;
using Zelmo::PVAComp;
using Zelmo::RobotBrain;

using Zelmo::RobotKind;

constexpr RobotKind kCorridorScanner = RobotKind::Sentry;       // fires a beam along corridors
constexpr RobotKind kScanningTower = RobotKind::Tower;          // looks along corridors
constexpr RobotKind kAllRoundScanner = RobotKind::Maximillian;  // fires a beam and shots in every direction
constexpr RobotKind kScanningFish = RobotKind::Fish;
constexpr RobotKind kScanningBoss = RobotKind::Boss;
constexpr RobotKind kFiredBossBullet = RobotKind::BossBullet;

// Matches every entity that has a RobotBrain; the fixtures use it only to read its entity list
// when clearing or counting robots.
struct ScannedRobots : ecs::System {
    ScannedRobots() : System(ecs::componentMask<RobotBrain>()) {}
};

int drawingOf(const ecs::Entity& robot) { return robot.get<Zelmo::AnimationComp>().animation; }

// Frame and frame time are reset too, so the robot starts its new drawing from the first frame
// with no timing carried over.
void showDrawing(const ecs::Entity& robot, int animation) {
    Zelmo::AnimationComp& anim = robot.get<Zelmo::AnimationComp>();
    anim.animation = animation;
    anim.frame = 0;
    anim.frameTime = 0;
}

// A robot fires and halts, its beam out.
bool firedABeam(const ecs::Entity& robot) {
    return robot.get<RobotBrain>().state == Zelmo::RobotState::FiringHalted && robot.has<Zelmo::BeamComp>();
}

// The hand-made maze with no robots but those a test makes.
class HandMazeScans : public HandMaze {
protected:
    // Registering the system and refreshing lets it list the level's own robots, which are then
    // killed. The list is copied first, so the loop never walks the list the kills act on; the
    // second refresh applies the kills.
    HandMazeScans() {
        logic().world().addSystem(m_robots);
        logic().world().refresh();
        for (ecs::Entity robot : std::vector<ecs::Entity>(m_robots.entities())) robot.kill();
        logic().world().refresh();
    }
    // The system is removed here, in the destructor body while m_robots still exists, so the world
    // is not left holding a destroyed system.
    ~HandMazeScans() override { logic().world().removeSystem(m_robots); }

    // The player standing in the cell, as its footsteps record it.
    void standPlayerIn(const HandCell& cell) {
        const ecs::Entity player = logic().player();
        place(player, cell);
        Zelmo::FootstepsComp& footsteps = player.get<Zelmo::FootstepsComp>();
        // The footsteps record absolute cells, so the maze cell is offset by the maze origin: cell
        // {3, 0} becomes (m_originX + 3, m_originY).
        footsteps.cellX = m_originX + cell.x;
        footsteps.cellY = m_originY + cell.y;
    }

    ScannedRobots m_robots;
};

// Each case puts a beam robot and a tower in the same cell and expects them to agree. For example,
// a robot at {0, 0} and the player at {3, 0} are seen with range 7 but not with range 2.
TEST_F(HandMazeScans, CorridorScansSeeThePlayerOnlyStraightDownAnOpenCorridorInRange) {
    struct Case {
        const char* what;
        HandCell robot;
        HandCell player;
        int range;
        bool seen;
    } cases[] = {
        {"along the corridor", {0, 0}, {3, 0}, 7, true},
        {"down a corridor and on across a junction", {2, 0}, {2, 2}, 7, true},
        {"in its own cell", {3, 1}, {3, 1}, 7, true},
        {"beyond its range", {0, 0}, {3, 0}, 2, false},
        {"in line, but behind a wall", {1, 0}, {1, 2}, 7, false},
        {"round the corner of a corridor", {0, 0}, {1, 2}, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standPlayerIn(c.player);
        ecs::Entity scanner = robotAt(kCorridorScanner, c.robot, 0);
        // The sight range is set per case before the scan, so the same cells test both in range
        // and out of range.
        WorldTest::ownTuning(scanner).sightRange = c.range;
        Zelmo::nsewScan(logic().services(), scanner, false);
        EXPECT_EQ(firedABeam(scanner), c.seen) << "the beam robot fires";

        ecs::Entity tower = robotAt(kScanningTower, c.robot, 0);
        WorldTest::ownTuning(tower).sightRange = c.range;
        Zelmo::nsewTowerScan(logic().services(), tower, false);
        EXPECT_EQ(drawingOf(tower), int(c.seen ? AnimIds::TOWER_RISE : AnimIds::TOWER_PAD)) << "the tower rises";
        // Both robots die before the next case, which may put new robots in the same cell.
        scanner.kill();
        tower.kill();
        logic().world().refresh();
    }
}

// The tower's rules, drawing by drawing: it rises from its pad when it sees the player, fires
// while it still does, and lowers again once it has lost sight of the player.
TEST_F(HandMazeScans, ATowerRisesFiresAndLowersByWhatItSees) {
    struct Case {
        const char* what;
        int drawing;
        bool seen;
        int next;
        bool fires;
    } cases[] = {
        {"on its pad, seeing the player, it rises", AnimIds::TOWER_PAD, true, AnimIds::TOWER_RISE, false},
        {"on its pad it waits unseen", AnimIds::TOWER_PAD, false, AnimIds::TOWER_PAD, false},
        {"risen, seeing the player, it takes aim", AnimIds::TOWER_RISEN, true, AnimIds::TOWER, false},
        {"risen, with the player gone, it lowers", AnimIds::TOWER_RISEN, false, AnimIds::TOWER_LOWER, false},
        {"aiming, seeing the player, it fires", AnimIds::TOWER, true, AnimIds::TOWER, true},
        {"aiming, with the player gone, it stands down", AnimIds::TOWER, false, AnimIds::TOWER_RISEN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // {3, 0} lies straight down the corridor from the tower at {0, 0}, as in the first test;
        // {2, 1} is a cell the tower does not see.
        standPlayerIn(c.seen ? HandCell{3, 0} : HandCell{2, 1});
        ecs::Entity tower = robotAt(kScanningTower, {0, 0}, 0);
        // The tower decides what to do from its current drawing, so each case sets the drawing it
        // starts from.
        showDrawing(tower, c.drawing);
        Zelmo::nsewTowerScan(logic().services(), tower, false);
        EXPECT_EQ(drawingOf(tower), c.next);
        // Only a tower that is aiming and still sees the player fires.
        EXPECT_EQ(firedABeam(tower), c.fires);
        tower.kill();
        logic().world().refresh();
    }
}

// A fish hunts robots: it fires along the corridor it faces, or else up or down the one it swims
// across, at the first robot there that is not a fish.
TEST_F(HandMazeScans, AFishFiresAtTheFirstRobotAlongItsCorridorsButSparesFish) {
    struct Other {
        RobotKind kind;
        HandCell cell;
    };
    struct Case {
        const char* what;
        HandCell fish;
        int facing;
        std::vector<Other> others;
        bool fires;
    } cases[] = {
        {"a robot far down the corridor ahead", {0, 0}, AnimIds::FISH_E, {{kCorridorScanner, {4, 0}}}, true},
        {"a robot behind it", {1, 0}, AnimIds::FISH_E, {{kCorridorScanner, {0, 0}}}, false},
        {"a robot ahead, looking the other way", {1, 0}, AnimIds::FISH_W, {{kCorridorScanner, {4, 0}}}, false},
        {"a robot round a corner", {0, 0}, AnimIds::FISH_E, {{kCorridorScanner, {2, 1}}}, false},
        {"only a fish ahead", {0, 0}, AnimIds::FISH_E, {{kScanningFish, {3, 0}}}, false},
        {"fish ahead and down the corridor it crosses",
         {0, 0},
         AnimIds::FISH_E,
         {{kScanningFish, {3, 0}}, {kScanningFish, {0, 2}}},
         false},
        {"a fish ahead and a robot down the corridor it crosses",
         {0, 0},
         AnimIds::FISH_E,
         {{kScanningFish, {3, 0}}, {kCorridorScanner, {0, 2}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ecs::Entity> made;
        // The other robots are made before the fish, and every robot goes into made so that all of
        // them are killed after the case, the fish included.
        for (const Other& other : c.others) made.push_back(robotAt(other.kind, other.cell, 0));
        ecs::Entity fish = robotAt(kScanningFish, c.fish, 0);
        made.push_back(fish);
        showDrawing(fish, c.facing);
        fish.get<PVAComp>().heading = 0;  // swimming down its column
        // The refresh makes the new robots join the world's systems before the collision step
        // registers where they stand.
        logic().world().refresh();
        // The fish asks the collision grid who stands where.
        logic().collisionSys().update(0.0f);
        // A fish straight ahead does not shield a robot in the crossing corridor: the last case
        // fires at the robot at {0, 2}.
        Zelmo::fishScan(logic().services(), fish, false);
        EXPECT_EQ(firedABeam(fish), c.fires);
        for (ecs::Entity robot : made) robot.kill();
        logic().world().refresh();
    }
}

// An open room: sight in every direction is stopped only by walls. Its level marks wall tiles
// (values 1 to 15) as blocking sight.
class RobotRoom : public ::testing::Test {
protected:
    RobotRoom() : harness("tests/game/world/data/sightroom"), room(harness) { logic().world().addSystem(robots); }
    ~RobotRoom() override { logic().world().removeSystem(robots); }

    Zelmo::GameLogic& logic() { return harness.logic(); }

    // Next positions are set as well as current ones, and speed is zeroed, so the entity has no
    // movement pending away from the spot.
    static void put(const ecs::Entity& entity, float x, float y) {
        PVAComp& pva = entity.get<PVAComp>();
        pva.x = pva.nextX = x;
        pva.y = pva.nextY = y;
        pva.speed.from = pva.speed.to = 0.0f;
    }

    // The refresh comes first so newly fired bullets are counted. Robots that carry a KillComp are
    // still listed but are not counted.
    int robotsOfKind(RobotKind kind) {
        logic().world().refresh();
        int count = 0;
        for (const ecs::Entity& robot : robots.entities()) {
            count += robot.get<RobotBrain>().tuning->kind == kind && !robot.has<Zelmo::KillComp>();
        }
        return count;
    }

    ScannedRobots robots;  // outlives the world it joins
    WorldHarness harness;
    Room room;
};

TEST_F(RobotRoom, AllRoundScansSeeThePlayerInAnyDirectionUnlessAWallStandsBetween) {
    // robotX is tile 4's edge 128 plus 48, which is 176; robotY is half of tile 20's edge 640,
    // which is 320.
    const float robotX = Room::edge(Room::kFirst) + 48.0f, robotY = Room::middle();
    struct Case {
        const char* what;
        float dx;
        float dy;
        bool wall;
        bool seen;
    } cases[] = {
        {"straight across the room", 224.0f, 0.0f, false, true},   {"on a slant", 160.0f, 128.0f, false, true},
        {"on the other slant", 160.0f, -128.0f, false, true},      {"behind a wall", 224.0f, 0.0f, true, false},
        {"on a slant behind a wall", 160.0f, 128.0f, true, false},
    };
    // (176 + 96) / 32 = 8, so the wall column covers pixels 256 to 287. That lies between the
    // robot and the player, who stands 160 or 224 pixels to the right, at 336 or 400.
    const int wallColumn = (int(robotX) + 96) / Room::kTile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The column is filled, or cleared, over every floor row, so it blocks the slanted lines
        // as well. The previous case's wall is undone when the current case has none.
        for (int y = Room::kFirst; y <= Room::kLast; ++y) room.setTile(wallColumn, y, c.wall ? Room::kSolid : 0);
        put(logic().player(), robotX + c.dx, robotY + c.dy);

        // Each robot is made at the origin and then put on the scan spot, so all three scan from
        // the same place at the same player.
        ecs::Entity scanner = logic().createRobot(kAllRoundScanner, 0, 0);
        put(scanner, robotX, robotY);
        Zelmo::fullDirScan(logic().services(), scanner, false);
        EXPECT_EQ(firedABeam(scanner), c.seen) << "the beam robot fires";

        ecs::Entity tower = logic().createRobot(kScanningTower, 0, 0);
        put(tower, robotX, robotY);
        Zelmo::fullDirTowerScan(logic().services(), tower, false);
        EXPECT_EQ(drawingOf(tower), int(c.seen ? AnimIds::TOWER_RISE : AnimIds::TOWER_PAD)) << "the tower rises";

        ecs::Entity boss = logic().createRobot(kScanningBoss, 0, 0);
        put(boss, robotX, robotY);
        // The boss starts moving at speed 1 so that the test can see it halt: speed.to drops to 0
        // only when it fires.
        boss.get<PVAComp>().speed.from = boss.get<PVAComp>().speed.to = 1.0f;
        Zelmo::bossScan(logic().services(), boss, false);
        EXPECT_EQ(robotsOfKind(kFiredBossBullet), c.seen ? 1 : 0) << "the boss fires a bullet";
        EXPECT_EQ(boss.get<RobotBrain>().state, c.seen ? Zelmo::RobotState::FiringHalted : Zelmo::RobotState::Walking);
        EXPECT_EQ(boss.get<PVAComp>().speed.to, c.seen ? 0.0f : 1.0f) << "the boss halts to fire";

        // The copied list includes any boss bullets, so nothing from one case survives into the
        // next.
        for (ecs::Entity robot : std::vector<ecs::Entity>(robots.entities())) robot.kill();
        logic().world().refresh();
    }
}

// The boss's bullet flies on at the player it was fired at and hurts it.
TEST_F(RobotRoom, TheBossBulletFliesToThePlayerAndHurtsIt) {
    const float bossX = Room::edge(Room::kFirst) + 48.0f, y = Room::middle();
    ecs::Entity player = logic().player();
    put(player, bossX + 224.0f, y);
    ecs::Entity boss = logic().createRobot(kScanningBoss, 0, 0);
    put(boss, bossX, y);
    Zelmo::bossScan(logic().services(), boss, false);
    // Only its bullet is wanted here.
    boss.kill();
    ASSERT_EQ(robotsOfKind(kFiredBossBullet), 1);
    const float health = player.get<Zelmo::PlayerComp>().health;
    // The loop stops once the bullet is gone. The 200-step cap ends the loop if the bullet never
    // arrives, and the next check then fails.
    for (int i = 0; i < 200 && robotsOfKind(kFiredBossBullet) != 0; ++i) harness.step();
    EXPECT_EQ(robotsOfKind(kFiredBossBullet), 0) << "the bullet ends at the player";
    // One hit costs exactly the BOSSBULLET global value of health.
    EXPECT_FLOAT_EQ(player.get<Zelmo::PlayerComp>().health, health - Globals::getFloat("BOSSBULLET"));
}

}  // namespace
