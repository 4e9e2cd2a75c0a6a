/*
 * Exercises the maze data layer through its public calls: Position value semantics and offsetting,
 * TileData's per-type connection tables, a Node's exit flags, and MazeData's cell counting,
 * position validation, exclusion, template copying and moves. Tests either build small graphs by
 * hand or generate grids through the MazeTest helpers, then query the result. The last group
 * checks that collectNodes walks a graph breadth first over tree exits, and that deleteNodes is
 * the one release a hand-built graph needs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "MazeTestSupport.h"
#include "engine/maze/MazeData.h"

namespace {

using Maze::Position;
using ::testing::ElementsAre;

// Length is part of identity. Position(3) is three zeros and equals {0,0,0}, while an empty
// Position differs from {0}.
TEST(PositionTest, EqualityNeedsTheSameLengthAndCoordinates) {
    EXPECT_EQ(Position({1, 2}), Position({1, 2}));
    EXPECT_NE(Position({1, 2}), Position({2, 1}));
    EXPECT_NE(Position({1, 2}), Position({1, 2, 0}));
    EXPECT_EQ(Position(3), Position({0, 0, 0}));
    EXPECT_NE(Position(), Position({0}));
}

// Seven coordinates cover growth after construction. The last write to big checks that the copy
// and the moves took their own storage, because moved still holds 7.
TEST(PositionTest, ManyDimensionsSurviveCopiesMovesAndGrowth) {
    Position big{1, 2, 3, 4, 5, 6};
    big.push_back(7);
    Position copy(big);
    Position small{9};
    small = big;
    Position moved(std::move(copy));
    EXPECT_THAT(moved, ElementsAre(1, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(small, moved);
    small = Position{8, 9};
    EXPECT_THAT(small, ElementsAre(8, 9));
    big[6] = -7;
    EXPECT_NE(big, moved);
}

// The result keeps the first argument's length. Missing offset coordinates count as zero, so
// {3,4,5}+{1,1} gives {4,5,5}, and extra ones are dropped, so {3}+{1,1} gives {4}.
TEST(PositionTest, OffsetAddsCoordinatewiseKeepingThePositionsLength) {
    EXPECT_EQ(Maze::offsetPosition({3, 4}, {0, -1}), Position({3, 3}));
    EXPECT_EQ(Maze::offsetPosition({3, 4, 5}, {1, 1}), Position({4, 5, 5}));
    EXPECT_EQ(Maze::offsetPosition({3, 4}, {}), Position({3, 4}));
    EXPECT_EQ(Maze::offsetPosition({3}, {1, 1}), Position({4}));
}

// Each connection is {fromType, offset, toType}. Indexes count per fromType in insertion order, so
// the second type-0 connection (offset {3}) is index 1. Indexes past the count, negative indexes
// and types with no connections all give nullptr.
TEST(TileDataTest, ConnectionsAreNumberedPerType) {
    Maze::TileData tiles;
    tiles.addConnection({0, {1}, 5});
    tiles.addConnection({1, {2}, 0});
    tiles.addConnection({0, {3}, 6});
    EXPECT_EQ(tiles.getNumConnections(0), 2);
    EXPECT_EQ(tiles.getNumConnections(1), 1);
    EXPECT_EQ(tiles.getNumConnections(2), 0);
    ASSERT_NE(tiles.getConnection(0, 1), nullptr);
    EXPECT_EQ(tiles.getConnection(0, 1)->offset, Position({3}));
    EXPECT_EQ(tiles.getConnection(0, 1)->toType, 6);
    EXPECT_EQ(tiles.getConnection(1, 0)->offset, Position({2}));
    EXPECT_EQ(tiles.getConnection(0, 2), nullptr);
    EXPECT_EQ(tiles.getConnection(0, -1), nullptr);
    EXPECT_EQ(tiles.getConnection(2, 0), nullptr);
}

// An empty table reports start type 0, and the later type-4 connection does not replace the 3.
TEST(TileDataTest, OnlyTheFirstConnectionSetsTheStartType) {
    Maze::TileData tiles;
    EXPECT_EQ(tiles.getStartType(), 0);
    tiles.addConnection({3, {1}, 3});
    tiles.addConnection({4, {1}, 4});
    EXPECT_EQ(tiles.getStartType(), 3);
}

// The helper adds four connections from the given type back to itself, with y growing downward for
// up. Exit i must carry offset expected[i], and the streamed index names a failing exit.
TEST(TileDataTest, FourWayTableIsUpDownRightLeft) {
    Maze::TileData tiles;
    Maze::addFourWayConnections(tiles, 2);
    ASSERT_EQ(tiles.getNumConnections(2), 4);
    const Position expected[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tiles.getConnection(2, i)->fromType, 2);
        EXPECT_EQ(tiles.getConnection(2, i)->toType, 2);
        EXPECT_EQ(tiles.getConnection(2, i)->offset, expected[i]) << "exit " << i;
    }
    EXPECT_EQ(tiles.getStartType(), 2);
}

// The centre node at {1,1} gets four exits: a plain one (closed tree exit), one flagged kOpen, one
// flagged kLinked, and one with no target.
class NodeExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_node.addExit({&m_up, 0});
        m_node.addExit({&m_down, Maze::Exit::kOpen});
        m_node.addExit({&m_right, Maze::Exit::kLinked});
        m_node.addExit({nullptr, 0});
    }
    Maze::Node m_node{0, {1, 1}};
    Maze::Node m_up{0, {1, 0}};
    Maze::Node m_down{0, {1, 2}};
    Maze::Node m_right{0, {2, 1}};
};

// Indexes 7, 9 and -1 are no exit at all, yet they answer like a closed tree exit with no target
// rather than failing. Only kLinked makes an exit a non-tree exit, and here isExitClosed is the
// negation of isExitOpen in every case.
TEST_F(NodeExitTest, QueriesOfExitsAndOfIndexesThatAreNoExit) {
    struct Case {
        int exit;
        const Maze::Node* target;
        bool open;
        bool tree;
    };
    const Case cases[] = {
        {0, &m_up, false, true},   {1, &m_down, true, true},  {2, &m_right, false, false}, {3, nullptr, false, true},
        {7, nullptr, false, true}, {9, nullptr, false, true}, {-1, nullptr, false, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.exit);
        EXPECT_EQ(m_node.getExit(testCase.exit), testCase.target);
        EXPECT_EQ(m_node.isExitOpen(testCase.exit), testCase.open);
        EXPECT_EQ(m_node.isExitClosed(testCase.exit), !testCase.open);
        EXPECT_EQ(m_node.isTreeExit(testCase.exit), testCase.tree);
    }
    EXPECT_EQ(m_node.getNumExits(), 4);
    EXPECT_EQ(m_node.getNumOpenExits(), 1);
}

// Opening exit 2 keeps its kLinked flag, so it is still a non-tree exit. Index 9 changes nothing,
// which leaves one open exit: 2 was opened and 1 closed.
TEST_F(NodeExitTest, OpeningTouchesOnlyTheOpenBit) {
    m_node.setExitOpen(2, true);
    m_node.setExitOpen(1, false);
    m_node.setExitOpen(9, true);
    EXPECT_TRUE(m_node.isExitOpen(2));
    EXPECT_FALSE(m_node.isTreeExit(2));
    EXPECT_TRUE(m_node.isExitClosed(1));
    EXPECT_EQ(m_node.getNumOpenExits(), 1);
}

// Excluded cells are not subtracted, so the count is 5 × 4 = 20 despite two exclusions. A default
// MazeData counts 1 cell, the product of no extents, and {2,3,4} gives 24.
TEST(MazeDataTest, CellCountIsTheProductOfTheExtents) {
    Maze::TileData tiles;
    Maze::MazeData maze(tiles, {5, 4}, {0, 0}, false, false, false, 0);
    maze.addExcludedCell({1, 1});
    maze.addExcludedCell({2, 2});
    EXPECT_EQ(maze.getNumCells(), 20);
    EXPECT_EQ(Maze::MazeData().getNumCells(), 1);
    EXPECT_EQ(Maze::MazeData(tiles, {2, 3, 4}, {0, 0, 0}, false, false, false, 0).getNumCells(), 24);
}

// On a {4,3} grid with {1,1} excluded, wrap folds a coordinate one step out of range back in:
// {-1,3} becomes {3,0} and {4,-1} becomes {0,2}. -5 lies more than an extent out and is rejected
// even with wrap. Without wrap, any out-of-range coordinate fails, and so do excluded cells and
// positions of the wrong length.
TEST(MazeDataTest, PositionValidityWithAndWithoutWrap) {
    struct Case {
        bool wrap;
        Position in;
        bool valid;
        Position out;
    };
    const Case cases[] = {
        {true, {-1, 3}, true, {3, 0}}, {false, {-1, 3}, false, {}},   {false, {3, 2}, true, {3, 2}},
        {false, {4, 0}, false, {}},    {true, {4, -1}, true, {0, 2}}, {true, {1, 1}, false, {}},
        {false, {1, 1}, false, {}},    {true, {-5, 0}, false, {}},    {false, {1}, false, {}},
        {false, {1, 0, 0}, false, {}},
    };
    Maze::TileData tiles;
    for (const Case& testCase : cases) {
        Maze::MazeData maze(tiles, {4, 3}, {0, 0}, testCase.wrap, false, false, 0);
        maze.addExcludedCell({1, 1});
        // validatePosition takes the position by reference and rewrites it when wrapping. A copy
        // is therefore passed, and it is compared with out only when valid.
        Position position = testCase.in;
        SCOPED_TRACE(::testing::PrintToString(testCase.in) + (testCase.wrap ? " wrapped" : ""));
        EXPECT_EQ(maze.validatePosition(position), testCase.valid);
        if (testCase.valid) {
            EXPECT_EQ(position, testCase.out);
        }
    }
}

// Only the exact position matches. The swapped {1,2} and the longer {2,1,0} are not excluded.
TEST(MazeDataTest, ExcludedCellsAreMatchedByWholePosition) {
    Maze::TileData tiles;
    Maze::MazeData maze(tiles, {4, 3}, {0, 0}, false, false, false, 0);
    maze.addExcludedCell({2, 1});
    EXPECT_TRUE(maze.isExcluded({2, 1}));
    EXPECT_FALSE(maze.isExcluded({1, 2}));
    EXPECT_FALSE(maze.isExcluded({2, 1, 0}));
    EXPECT_THAT(maze.getExcludedCells(), ElementsAre(Position({2, 1})));
}

// Every generator option is set before copying. Size, start, the generated end, wrap, backtracker,
// dead-end removal, loop percent, exclusions and tiles must all come across, while the start node
// stays null.
TEST(MazeDataTest, TemplateCopyCarriesEveryFieldButNoGraph) {
    MazeTest::GridOptions options;
    options.backtracker = true;
    options.removeDeadEnds = true;
    options.wrap = true;
    options.loopPercent = 30;
    options.excluded = {{1, 1}};
    auto maze = MazeTest::generate(MazeTest::gridTemplate(options), 5);
    ASSERT_NE(maze->getStartNode(), nullptr);
    Maze::MazeData copy = maze->copyTemplate();
    EXPECT_EQ(copy.getStartNode(), nullptr);
    EXPECT_EQ(copy.getSize(), Position({4, 4}));
    EXPECT_EQ(copy.getStart(), Position({0, 0}));
    EXPECT_EQ(copy.getEnd(), maze->getEnd());
    EXPECT_FALSE(copy.getEnd().empty());
    EXPECT_TRUE(copy.wraps());
    EXPECT_TRUE(copy.usesBacktracker());
    EXPECT_TRUE(copy.removesDeadEnds());
    EXPECT_EQ(copy.getLoopPercent(), 30);
    EXPECT_TRUE(copy.isExcluded({1, 1}));
    EXPECT_EQ(copy.getTiles().getNumConnections(0), 4);
}

// Move construction and move assignment pass the same start node pointer along and leave the
// source with none, so the graph is handed over rather than rebuilt.
TEST(MazeDataTest, MovingHandsTheGraphOverOnce) {
    auto maze = MazeTest::generate(MazeTest::gridTemplate({}), 5);
    Maze::Node* start = maze->getStartNode();
    Maze::MazeData moved(std::move(*maze));
    EXPECT_EQ(maze->getStartNode(), nullptr);
    EXPECT_EQ(moved.getStartNode(), start);
    Maze::MazeData assigned;
    assigned = std::move(moved);
    EXPECT_EQ(moved.getStartNode(), nullptr);
    EXPECT_EQ(assigned.getStartNode(), start);
    // Replacing a graph frees the old one (the sanitizer build reports a leak otherwise).
    assigned = std::move(*MazeTest::generate(MazeTest::gridTemplate({}), 6));
    EXPECT_NE(assigned.getStartNode(), nullptr);
}

// The list starts with a stray nullptr, so an empty result shows that collectNodes clears its
// output.
TEST(CollectNodesTest, NullStartGivesAnEmptyList) {
    std::vector<Maze::Node*> nodes{nullptr};
    Maze::collectNodes(nullptr, nodes);
    EXPECT_TRUE(nodes.empty());
}

// a's exits are tree exits and every exit of b and c is kLinked. Only a's exits are followed, so b
// and c are each listed once despite the links back.
TEST(CollectNodesTest, FollowsTreeExitsBreadthFirstListingEachNodeOnce) {
    // a - b - c in a row, with c also linked back to a (as a wrapped row would be).
    auto* a = new Maze::Node(0, {0});
    auto* b = new Maze::Node(0, {1});
    auto* c = new Maze::Node(0, {2});
    a->addExit({b, 0});
    a->addExit({c, 0});
    b->addExit({a, Maze::Exit::kLinked});
    b->addExit({c, Maze::Exit::kLinked});
    c->addExit({b, Maze::Exit::kLinked});
    c->addExit({a, Maze::Exit::kLinked});
    std::vector<Maze::Node*> nodes;
    Maze::collectNodes(a, nodes);
    EXPECT_THAT(nodes, ElementsAre(a, b, c));
    // deleteNodes(a) is the only release of the three nodes created with new above.
    Maze::deleteNodes(a);
}

// A 7 × 5 grid has 35 cells. Getting 35 nodes with 35 distinct positions shows each cell appears
// exactly once, even with 40 percent loops.
TEST(CollectNodesTest, ListsEveryNodeOfAGeneratedMazeStartFirst) {
    MazeTest::GridOptions options;
    options.width = 7;
    options.height = 5;
    options.loopPercent = 40;
    auto maze = MazeTest::generate(MazeTest::gridTemplate(options), 3);
    const auto nodes = MazeTest::nodesOf(*maze);
    ASSERT_EQ(nodes.size(), 35u);
    EXPECT_EQ(nodes.front(), maze->getStartNode());
    // The set compares coordinates lexicographically, so two positions collapse only when they are
    // equal.
    std::set<Position, bool (*)(const Position&, const Position&)> positions([](const Position& a, const Position& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    });
    for (const Maze::Node* node : nodes) positions.insert(node->getPosition());
    EXPECT_EQ(positions.size(), 35u);
}

}  // namespace
