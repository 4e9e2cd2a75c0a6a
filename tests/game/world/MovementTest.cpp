/*
 * Checks how walkers move and collide in a walled Room set up in a fresh WorldHarness. Most cases
 * are Scenes: runScene places a player, robot or probeless piece where the scene's setUp says and
 * steps it at a fixed heading and speed. It fails if a probing walker is ever inside a wall, then
 * hands the start and end positions to the scene's check. Further tests cover the sub-step
 * proposals of boxed and unboxed entities, the map's outer edge, the player's charge effect and
 * doors broken by punching.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/level/WallProbe.h"
#include "tests/game/world/Room.h"

namespace {

using WorldTest::Room;
using WorldTest::WorldHarness;
using Kind = Room::Kind;
using Zelmo::PVAComp;

// Sides, in the order offWall and Room::reach take them; headings are separate, in degrees with 0
// up, 90 right, 180 down and 270 left, as the scenes use them.
constexpr int kUp = 0, kDown = 1, kLeft = 2, kRight = 3;
// Sub-cells are 8 pixels: a sub-step's length.
constexpr float kSubStep = 8.0f;

// Where a walker with the player's probes stands with its side's probes gap pixels off the
// room's wall on that side.
float offWall(int side, float gap) {
    // Room::reach is the probe's offset from the walker's position on that side, so subtracting it
    // puts the probe, not the position, gap pixels inside the wall. Up and right measure from the
    // far edge edge(kLast + 1), down and left from edge(kFirst).
    switch (side) {
        case kUp:
            return Room::edge(Room::kLast + 1) - Room::reach(kUp) - gap;
        case kDown:
            return Room::edge(Room::kFirst) - Room::reach(kDown) + gap;
        case kLeft:
            return Room::edge(Room::kFirst) - Room::reach(kLeft) + gap;
        default:
            return Room::edge(Room::kLast + 1) - Room::reach(kRight) - gap;
    }
}

struct Scene {
    const char* name;
    Kind kind;
    int heading;
    float speed;
    int updates;
    // Builds what the scene needs and gives the walker's start.
    std::function<void(Room&, float& x, float& y)> setUp;
    // Receives a copy of the walker's PVAComp taken before the first update and its state after
    // the last.
    std::function<void(const PVAComp& start, const PVAComp& end)> check;
};

void runScene(const Scene& scene) {
    SCOPED_TRACE(scene.name);
    WorldHarness harness;
    Room room(harness);
    // The walker starts in the room's middle unless setUp moves it.
    float x = Room::middle(), y = Room::middle();
    scene.setUp(room, x, y);
    const ecs::Entity walker = room.walker(scene.kind, x, y, scene.heading, scene.speed);
    const PVAComp start = walker.get<PVAComp>();
    for (int i = 0; i < scene.updates; ++i) {
        harness.step();
        // Pieces have no probes, so only players and robots are checked against walls after each
        // update.
        if (scene.kind != Kind::Piece) {
            ASSERT_FALSE(room.probesBlocked(walker)) << "inside a wall after update " << i;
        }
    }
    scene.check(start, walker.get<PVAComp>());
}

const Scene kScenes[] = {
    {"walking right into a wall stops against it", Kind::Player, 90, 4.0f, 150, [](Room&, float&, float&) {},
     [](const PVAComp&, const PVAComp& end) {
         EXPECT_GE(end.x, offWall(kRight, 5.0f));
         EXPECT_LE(end.x, offWall(kRight, 0.0f));
         EXPECT_EQ(end.heading, 90);
         // 3 is the value for a plain wall; the door and barrier scenes below expect 4 and 5.
         EXPECT_EQ(end.collisionValue, 3);
         EXPECT_FALSE(end.moved);
         // More than 30 blocked sub-steps without turning, where a robot turns back after 31, as
         // the robot scene below shows.
         EXPECT_GT(end.blockedCount, 30) << "the player does not turn back";
     }},
    {"heading 45 under a wall slides right along it", Kind::Player, 45, 4.0f, 1,
     [](Room&, float& x, float& y) {
         x = Room::middle() - 64.0f;
         y = offWall(kUp, 1.0f);
     },
     [](const PVAComp& start, const PVAComp& end) {
         // One update against the top wall turns heading 45 to 89, sliding right with y unchanged.
         EXPECT_EQ(end.heading, 89);
         EXPECT_GT(end.x, start.x);
         EXPECT_EQ(end.y, start.y);
         EXPECT_TRUE(end.moved);
     }},
    {"sliding along the top wall ends in the corner", Kind::Player, 45, 4.0f, 200,
     [](Room&, float& x, float& y) {
         x = Room::middle() - 64.0f;
         y = offWall(kUp, 1.0f);
     },
     [](const PVAComp&, const PVAComp& end) {
         EXPECT_GE(end.x, offWall(kRight, 5.0f));
         // After 200 updates the slide ends in the top-right corner, within 5 pixels of both
         // walls, no longer moving.
         EXPECT_GE(end.y, offWall(kUp, 5.0f));
         EXPECT_FALSE(end.moved);
     }},
    {"heading 135 beside a wall on the right slides down", Kind::Player, 135, 4.0f, 1,
     [](Room&, float& x, float&) { x = offWall(kRight, 1.0f); },
     [](const PVAComp& start, const PVAComp& end) {
         // Against the right wall, heading 135 becomes 179, sliding down with x unchanged.
         EXPECT_EQ(end.heading, 179);
         EXPECT_EQ(end.x, start.x);
         EXPECT_LT(end.y, start.y);
     }},
    {"heading 0 straight into a wall does not slide", Kind::Player, 0, 4.0f, 5,
     [](Room&, float&, float& y) { y = offWall(kUp, 1.0f); },
     [](const PVAComp& start, const PVAComp& end) {
         // Heading 0 is square to the wall, so there is no side to slide to and the walker stays
         // put.
         EXPECT_EQ(end.heading, 0);
         EXPECT_EQ(end.x, start.x);
         EXPECT_EQ(end.y, start.y);
         EXPECT_EQ(end.collisionValue, 3);
     }},
    {"a robot barrier lets the player through", Kind::Player, 90, 4.0f, 100,
     [](Room& room, float&, float&) {
         // A full column of barrier tiles at x = 12 across the room.
         for (int y = Room::kFirst; y <= Room::kLast; ++y) room.setTile(12, y, Room::kRobotBarrier);
     },
     [](const PVAComp&, const PVAComp& end) { EXPECT_GT(end.x, Room::edge(13)); }},
    {"a robot barrier stops a robot", Kind::Robot, 90, 4.0f, 20,
     [](Room& room, float&, float&) {
         for (int y = Room::kFirst; y <= Room::kLast; ++y) room.setTile(12, y, Room::kRobotBarrier);
     },
     [](const PVAComp&, const PVAComp& end) {
         // The robot's right probe stays short of column 12's left edge.
         EXPECT_LT(end.x + Room::reach(kRight), Room::edge(12));
         EXPECT_EQ(end.collisionValue, 5);
     }},
    {"a closed door blocks", Kind::Player, 90, 4.0f, 100,
     [](Room& room, float&, float&) {
         for (int y = Room::kFirst; y <= Room::kLast; ++y) room.setTile(12, y, Room::kDoor);
     },
     [](const PVAComp&, const PVAComp& end) {
         EXPECT_LT(end.x + Room::reach(kRight), Room::edge(12));
         EXPECT_EQ(end.collisionValue, 4);
     }},
    {"an opened door lets through", Kind::Player, 90, 4.0f, 100,
     [](Room& room, float&, float&) {
         for (int y = Room::kFirst; y <= Room::kLast; ++y) room.setTile(12, y, Room::kDoor);
         // Setting the door tiles back to 0 opens the column again.
         for (int y = Room::kFirst; y <= Room::kLast; ++y) room.setTile(12, y, 0);
     },
     [](const PVAComp&, const PVAComp& end) { EXPECT_GT(end.x, Room::edge(13)); }},
    {"a robot pressed into a wall turns back after 31 blocked sub-steps", Kind::Robot, 0, 4.0f, 32,
     [](Room&, float&, float& y) { y = offWall(kUp, 0.5f); },
     [](const PVAComp&, const PVAComp& end) {
         // Within 32 updates the robot turns to 180, its contact counter is set to -60 and its
         // blocked count is cleared.
         EXPECT_EQ(end.heading, 180);
         EXPECT_EQ(end.contactCounter, -60);
         EXPECT_EQ(end.blockedCount, 0);
     }},
    {"a piece without probes stops where the grid is not free", Kind::Piece, 270, 3.0f, 200,
     [](Room&, float&, float&) {},
     [](const PVAComp&, const PVAComp& end) {
         // Moving left at speed 3, the piece stops between the first edge and 3 pixels inside it,
         // closer than one update's speed.
         EXPECT_GE(end.x, Room::edge(Room::kFirst));
         EXPECT_LT(end.x, Room::edge(Room::kFirst) + 3.0f);
         EXPECT_EQ(end.collisionValue, 3);
     }},
};

TEST(Movement, Scenes) {
    for (const Scene& scene : kScenes) runScene(scene);
}

// Entities with a collision box only propose, and with nobody in the way the collision step takes
// them there; the proposal is the farthest free multiple of a sub-step, or the whole speed when it
// is shorter than one.
TEST(Movement, ABoxedEntityProposesItsNextPositionInSubSteps) {
    // Example: speed 20 with no wall proposes 16, two whole sub-steps. With a 12-pixel gap only
    // one 8-pixel sub-step fits, with a 3-pixel gap none does and the entity does not move, and
    // speed 5 is under one sub-step so it is taken whole.
    struct Case {
        float speed;
        float wallGap;  // from the right probes to the wall; 0 is no wall near
        float expectedStep;
        bool moved;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, false}, {5.0f, 0.0f, 5.0f, true},       {20.0f, 0.0f, 16.0f, true},
        {8.0f, 0.0f, 8.0f, true},  {20.0f, 12.0f, kSubStep, true}, {20.0f, 3.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + " gap " + std::to_string(c.wallGap));
        WorldHarness harness;
        Room room(harness);
        // With no wall gap the walker starts in the middle, far from every wall.
        const float x = c.wallGap > 0.0f ? offWall(kRight, c.wallGap) : Room::middle();
        const ecs::Entity walker = room.walker(Kind::Robot, x, Room::middle(), 90, c.speed, true);
        harness.step();
        const PVAComp& pva = walker.get<PVAComp>();
        EXPECT_FLOAT_EQ(pva.nextX - x, c.expectedStep);
        // With nobody in the way, the collision step moves it exactly to the proposal.
        EXPECT_EQ(pva.x, pva.nextX);
        EXPECT_EQ(pva.nextY, Room::middle());
        EXPECT_EQ(pva.moved, c.moved);
    }
}

// An unboxed entity's sub-steps grow by one sub-cell each: S + 2S + ... in one update.
TEST(Movement, AnUnboxedEntityWalksOnFromEachSubStep) {
    WorldHarness harness;
    Room room(harness);
    const ecs::Entity piece = room.walker(Kind::Piece, Room::middle() - 100.0f, Room::middle(), 90, 20.0f);
    harness.step();
    // At speed 20 the sub-steps are 8 then 16, so the piece ends 24 pixels on, past its speed.
    EXPECT_FLOAT_EQ(piece.get<PVAComp>().x, Room::middle() - 100.0f + 8.0f + 16.0f);
}

TEST(Movement, TheWorldBeyondTheMapIsAWall) {
    WorldHarness harness;
    Room room(harness);
    // An opening through the margin to the map's left edge.
    for (int x = 0; x < Room::kFirst; ++x) room.setTile(x, 8, 0);
    const float y = Room::edge(8) + 16.0f;
    const ecs::Entity piece = room.walker(Kind::Piece, 40.0f, y, 270, 3.0f);
    const ecs::Entity walker = room.walker(Kind::Player, 40.0f, y, 270, 3.0f);
    // Without a stop, 100 updates at speed 3 would carry both walkers from x = 40 far past x = 0.
    harness.step(100);
    EXPECT_GE(piece.get<PVAComp>().x, 0.0f);
    EXPECT_EQ(piece.get<PVAComp>().collisionValue, Zelmo::WallProbe::kOutsideMap);
    // A probe at a small negative x truncates to column 0 rather than -1, so the player may end
    // just under one pixel past the edge.
    EXPECT_GT(walker.get<PVAComp>().x + Room::reach(kLeft), -1.0f) << "probes truncate towards 0";
    EXPECT_NE(walker.get<PVAComp>().collisionValue, 0);
}

TEST(Movement, HittingAWallStopsThePlayersChargeEffect) {
    WorldHarness harness;
    Room room(harness);
    Zelmo::PlayerComp& player = harness.logic().player().get<Zelmo::PlayerComp>();
    // Turns the charge emitters on before the wall is hit.
    player.placeChargeEmitters(Room::middle(), Room::middle(), 1);
    ASSERT_TRUE(player.chargeEmittersOn);
    PVAComp& pva = harness.logic().player().get<PVAComp>();
    // One pixel from the left wall, so the first update moving left collides.
    pva.x = offWall(kLeft, 1.0f);
    pva.y = Room::middle();
    harness.send("START_MOVE", "LF");
    harness.step();
    EXPECT_NE(pva.collisionValue, 0);
    EXPECT_FALSE(player.chargeEmittersOn);
}

}  // namespace

namespace {

// Punching into a row of door tiles breaks the run; walking into it does not.
TEST(Movement, APunchingPlayerBreaksTheDoorItRunsInto) {
    // Each run builds a fresh world, so nothing from the walking run carries into the punching
    // run.
    for (const bool punching : {false, true}) {
        WorldHarness harness;
        Room room(harness);
        for (int x = Room::kFirst; x <= Room::kLast; ++x) room.setTile(x, 12, Room::kDoor);
        PVAComp& pva = harness.logic().player().get<PVAComp>();
        pva.x = Room::middle();
        // The up probe starts one pixel below the door row, so moving up reaches the doors at
        // once.
        pva.y = Room::edge(12) - Room::reach(kUp) - 1.0f;
        harness.send("START_MOVE", "UP");
        if (punching) {
            // The action is held for 40 updates while up is pressed; both runs then walk 20 more
            // updates.
            harness.send("START_ACTION", "0");
            for (int i = 0; i < 40; ++i) harness.step();
            harness.send("STOP_ACTION", "0");
        }
        for (int i = 0; i < 20; ++i) harness.step();
        // Reads row 12 in the player's column, Room::middle() in tile units.
        const int tile = harness.logic().tileMap().getCell(int(Room::middle()) / Room::kTile, 12);
        EXPECT_EQ(tile == Room::kDoor, !punching) << (punching ? "punching" : "walking");
    }
}

}  // namespace
