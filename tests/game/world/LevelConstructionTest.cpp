/*
 * Checks how a level of the world fixture is built. It covers tile stamping of the start cell,
 * special cells and margins, and where the player, prisoners, lift, boss nodes and robots are
 * placed. It also covers cell and world coordinate conversion, the maze's exits and corridors, and
 * clamping of the level choice. Census is an ECS system the tests add to the world after the level
 * starts. After refresh it sees every placed entity with a PVAComp, so it can count them by vector
 * shape and list the robots. Most tests start level 1 through FixtureLevel, and the boss test
 * starts level 0.
 */
#include <gtest/gtest.h>

#include "game/world/components/DisplayComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "tests/game/world/WorldHarness.h"

namespace {

using WorldTest::WorldHarness;
using Zelmo::GameLogic;

// Placed entities by what they are.
struct Census : ecs::System {
    // The mask makes the world hand this system every entity with a PVAComp once the world is
    // refreshed.
    Census() : System(ecs::componentMask<Zelmo::PVAComp>()) {}
    int count(int shape) const {
        int n = 0;
        for (const ecs::Entity& entity : entities()) {
            // Entities without a VectorComp never count, and the bool adds 0 or 1.
            n += entity.has<Zelmo::VectorComp>() && entity.get<Zelmo::VectorComp>().shape == shape;
        }
        return n;
    }
    std::vector<ecs::Entity> robots() const {
        std::vector<ecs::Entity> found;
        for (const ecs::Entity& entity : entities()) {
            if (entity.has<Zelmo::RobotBrain>()) found.push_back(entity);
        }
        return found;
    }
};

class FixtureLevel : public ::testing::Test {
protected:
    void SetUp() override { harness.startLevel(1); }
    // Turns a cell and a fraction of it into world pixels in place. It then divides by 32 through
    // >> 5 to get the tile, and dx and dy step to a neighbouring tile. The parameters are copies,
    // so the caller's cell is unchanged.
    int tile(int cellX, int cellY, float fx, float fy, int dx = 0, int dy = 0) {
        logic().cellToWorld(cellX, cellY, fx, fy);
        return logic().tileMap().getCell((cellX >> 5) + dx, (cellY >> 5) + dy);
    }
    GameLogic& logic() { return harness.logic(); }

    WorldHarness harness{WorldTest::kWorldFixture};
};

TEST_F(FixtureLevel, StampsTheStartAndSpecialCellsAndTheMargins) {
    const Map::TileMap& map = logic().tileMap();
    // Interiors: 16 for the start, 20 for the prisoners' cells.
    EXPECT_EQ(tile(1, 1, 0.0f, 0.0f), 16);
    EXPECT_EQ(tile(4, 3, 0.0f, 0.0f), 20);
    // A point off the centre of cell 0, 3 still reads 20, so the stamp covers more than the centre
    // tile.
    EXPECT_EQ(tile(0, 3, -0.4f, 0.4f), 20);
    EXPECT_NE(tile(2, 2, 0.0f, 0.0f), 16);
    // The top wall run of a three-tile cell: left end, middle, right end.
    int x = 4, y = 3;
    logic().cellToWorld(x, y, -0.5f, -0.5f);
    // The tile row just above the cell's top-left corner is the row holding the cell's top wall.
    const int tx = x >> 5, ty = (y >> 5) - 1;
    EXPECT_EQ(map.getCell(tx, ty), 17);
    EXPECT_EQ(map.getCell(tx + 1, ty), 19);
    EXPECT_EQ(map.getCell(tx + 2, ty), 18);
    // Margins left 2, right 1, top 2, bottom 3.
    for (int row = 0; row < map.getHeight(); ++row) {
        // The left margin is 2 tiles, so columns 0 and 1 are margin. The right margin is 1, so
        // only the last column is.
        EXPECT_EQ(map.getCell(0, row), 31);
        EXPECT_EQ(map.getCell(1, row), 31);
        EXPECT_EQ(map.getCell(map.getWidth() - 1, row), 31);
    }
    for (int column = 0; column < map.getWidth(); ++column) {
        EXPECT_EQ(map.getCell(column, 1), 31);
        // Row 1 is the inner row of the 2-row top margin, and height - 3 is the innermost row of
        // the 3-row bottom margin.
        EXPECT_EQ(map.getCell(column, map.getHeight() - 3), 31);
    }
    // The margins, the cells and the closing wall.
    EXPECT_EQ(map.getWidth(), 2 + 5 * 4 + 1 + 1);
    EXPECT_EQ(map.getHeight(), 2 + 4 * 4 + 1 + 3);
}

TEST_F(FixtureLevel, StartsThePlayerInTheStartCellWithPrisonersRobotsAndTheLift) {
    Census census;
    logic().world().addSystem(census);
    // The refresh lets the census see entities that the level created before it was added.
    logic().world().refresh();
    const Zelmo::PVAComp& player = logic().player().get<Zelmo::PVAComp>();
    int x = 1, y = 1;
    logic().cellToWorld(x, y, 0.0f, 0.0f);
    EXPECT_EQ(player.x, float(x));
    EXPECT_EQ(player.y, float(y));
    EXPECT_EQ(logic().player().get<Zelmo::PlayerComp>().lastDirection, 4);
    EXPECT_EQ(logic().player().get<Zelmo::FootstepsComp>().cellX, 1);
    EXPECT_EQ(census.count(25), 1);   // the player
    EXPECT_EQ(census.count(121), 2);  // prisoners
    EXPECT_EQ(census.count(24), 1);   // the lift
    EXPECT_EQ(census.count(22), 0);   // no boss nodes outside level 0
    EXPECT_EQ(logic().prisonersLeft(), 2);

    // A robot aimed at a special cell, and those in sections, stand in free cells; the
    // sectioned one in its band.
    const std::vector<ecs::Entity> robots = census.robots();
    ASSERT_EQ(robots.size(), 3u);
    for (const ecs::Entity& robot : robots) {
        // The world position is truncated to whole pixels before worldToCell turns it into a cell
        // in place.
        int cellX = int(robot.get<Zelmo::PVAComp>().x), cellY = int(robot.get<Zelmo::PVAComp>().y);
        logic().worldToCell(cellX, cellY);
        EXPECT_TRUE(logic().isFreeCell(cellX, cellY)) << cellX << "," << cellY;
        if (robot.get<Zelmo::RobotBrain>().tuning->kind == Zelmo::RobotKind::Bezerk) {
            EXPECT_EQ(cellX, 3);
            EXPECT_EQ(cellY, 0);
        }
    }
}

TEST_F(FixtureLevel, CellArithmeticRoundTripsAndStaysInTheMaze) {
    const IntBox bounds = logic().mazeBounds();
    // Both margins are 2 tiles of 32 pixels, so the maze starts at pixel 64. Its width is 5 cells
    // * 4 tiles * 32 = 640 pixels.
    EXPECT_EQ(bounds.x, 2 * 32);
    EXPECT_EQ(bounds.y, 2 * 32);
    EXPECT_EQ(bounds.w, 5 * 4 * 32);
    EXPECT_EQ(bounds.h, 4 * 4 * 32);
    for (int cellY = 0; cellY < 4; ++cellY) {
        for (int cellX = 0; cellX < 5; ++cellX) {
            // Fractions from the cell's left edge (-0.5) to just short of half past its centre
            // (0.49) must all convert back to the same whole cell number.
            for (float f : {-0.5f, 0.0f, 0.49f}) {
                int x = cellX, y = cellY;
                logic().cellToWorld(x, y, f, f);
                EXPECT_GE(x, bounds.x);
                EXPECT_LT(x, bounds.x + bounds.w);
                float fx = float(x), fy = float(y);
                logic().worldToCellFloat(fx, fy);
                EXPECT_EQ(fx, float(cellX));
                EXPECT_EQ(fy, float(cellY));
            }
        }
    }
}

TEST_F(FixtureLevel, ExitsAgreeBothWaysAndCorridorsEndAtDecisionPoints) {
    // Exit bits by index i are 1 up, 2 down, 4 right and 8 left. opposite[i] is the bit for the
    // reverse direction, which the neighbour must have set.
    const int opposite[4] = {2, 1, 8, 4};
    const int dx[4] = {0, 0, 1, -1};
    const int dy[4] = {-1, 1, 0, 0};
    int decisionPoints = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const int exits = logic().exitsAt(x, y);
            if (!logic().isFreeCell(x, y)) {
                EXPECT_EQ(exits, 0) << "special cells are left out of the maze";
                continue;
            }
            // Cells with other than two exits, meaning dead ends and junctions, count as decision
            // points.
            decisionPoints += logic().exitCount(x, y) != 2;
            for (int i = 0; i < 4; ++i) {
                if (!(exits & (1 << i))) continue;
                EXPECT_TRUE(logic().exitsAt(x + dx[i], y + dy[i]) & opposite[i]) << x << "," << y << " exit " << i;
                int endX = x, endY = y;
                // followCorridor moves endX and endY along the corridor in place and returns how
                // many links it passed. The test expects that count to equal the number of
                // corridors leaving the end cell.
                const int links = logic().followCorridor(endX, endY, 1 << i);
                EXPECT_GT(links, 0);
                EXPECT_NE(logic().exitCount(endX, endY), 2) << "a corridor ends at a dead end or junction";
                EXPECT_EQ(int(logic().corridorsFrom(endX, endY, -1).size()), links);
            }
            for (int i = 0; i < 4; ++i) {
                if (exits & (1 << i)) continue;
                int endX = x, endY = y;
                // A closed direction is expected to return 0 and leave the position where it was.
                EXPECT_EQ(logic().followCorridor(endX, endY, 1 << i), 0);
                EXPECT_EQ(endX, x);
            }
        }
    }
    EXPECT_GT(decisionPoints, 0);
}

TEST(BossLevel, GetsBossNodesInItsSpecialCellsStillStamped20) {
    WorldHarness harness{WorldTest::kWorldFixture};
    harness.startLevel(0);
    GameLogic& logic = harness.logic();
    Census census;
    logic.world().addSystem(census);
    logic.world().refresh();
    // Level 0 places two boss nodes and no prisoners, yet its special cells keep interior tile 20.
    EXPECT_EQ(census.count(22), 2);
    EXPECT_EQ(census.count(121), 0);
    EXPECT_EQ(logic.bossNodesLeft(), 2);
    int x = 3, y = 3;
    logic.cellToWorld(x, y, 0.0f, 0.0f);
    EXPECT_EQ(logic.tileMap().getCell(x >> 5, y >> 5), 20);
    // A two-tile cell's wall run has no middle tile.
    x = 3, y = 3;
    logic.cellToWorld(x, y, -0.5f, -0.5f);
    // With two-tile cells, the left end (17) is directly followed by the right end (18).
    EXPECT_EQ(logic.tileMap().getCell(x >> 5, (y >> 5) - 1), 17);
    EXPECT_EQ(logic.tileMap().getCell((x >> 5) + 1, (y >> 5) - 1), 18);
}

TEST(LevelChoice, StartLevelBeyondTheListStartsAtTheLastAndNextLevelGoesDown) {
    WorldHarness harness{WorldTest::kWorldFixture};
    // The fixture's last level is 1, so 99 clamps to it. NEXTLEVEL from there then leads to 0, and
    // a negative start clamps to 0.
    harness.startLevel(99);
    EXPECT_EQ(harness.logic().level(), 1);
    harness.reenter("RUNNING", "NEXTLEVEL");
    EXPECT_EQ(harness.logic().level(), 0);
    harness.logic().startLevel(-3);
    EXPECT_EQ(harness.logic().level(), 0);
}

}  // namespace
