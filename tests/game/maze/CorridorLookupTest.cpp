/*
 * Checks buildCorridorLookup, which turns each decision point of a maze (a cell whose count of
 * open exits is not two) into a corridor node. Each node's links give the exit, the decision point
 * reached and a dead-end depth. The lookup also fills a table giving, for each direction and cell,
 * the decision point reached by leaving that cell that way. Hand-drawn shapes pin exact links and
 * depths, while generated mazes are checked against helpers that walk the maze and measure trees.
 * Death tests expect exit code 1 for a bad direction and for a corridor that cannot be left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/maze/PositionMap.h"
#include "game/maze/CorridorLookup.h"
#include "tests/engine/maze/MazeTestSupport.h"

namespace {

using Maze::Position;
using Zelmo::CorridorLink;
using Zelmo::CorridorLookup;
using Zelmo::CorridorNode;

// Exit numbers as these tests read them; y grows downwards, so the T junction at (2,0) reaches
// (2,2) through kDown.
constexpr int kUp = 0, kDown = 1, kRight = 2, kLeft = 3;

std::unique_ptr<CorridorLookup> lookupOf(const Maze::MazeData& maze) {
    auto lookup = std::make_unique<CorridorLookup>(4);
    Maze::buildCorridorLookup(maze.getStartNode(), *lookup);
    return lookup;
}

// Returns the first of node's links that leaves through exit, or nullptr when none does.
const CorridorLink* linkThrough(const CorridorNode* node, int exit) {
    for (const CorridorLink& link : node->links) {
        if (link.exit == exit) return &link;
    }
    return nullptr;
}

// The decision point reached by leaving node through exit, walking the maze directly.
const Maze::Node* walkToDecisionPoint(const Maze::Node* node, int exit) {
    // previous stops the walk from turning back: in a cell with exactly two open exits, the way on
    // is the open exit not leading to the cell just left.
    const Maze::Node* previous = node;
    const Maze::Node* current = node->getExit(exit);
    // Any other count ends the walk; in "#####", leaving (0,0) rightwards passes (1,0) to (3,0)
    // and stops at (4,0).
    while (current->getNumOpenExits() == 2) {
        const Maze::Node* next = nullptr;
        for (int e = 0; e < current->getNumExits() && !next; ++e) {
            if (current->isExitOpen(e) && current->getExit(e) != previous) next = current->getExit(e);
        }
        previous = current;
        current = next;
    }
    return current;
}

// Depth of the dead-end tree behind the corridor from `from` to `to`, on a maze without loops.
int treeDepth(const CorridorNode* from, const CorridorNode* to) {
    // Counts links down the deepest branch beyond to, skipping the link back to from; a dead end,
    // whose only link leads back, gives 1.
    int deepest = 0;
    for (const CorridorLink& link : to->links) {
        if (link.target != from) deepest = std::max(deepest, treeDepth(to, link.target));
    }
    return deepest + 1;
}

TEST(CorridorLookupTest, NullStartLeavesTheLookupEmpty) {
    CorridorLookup lookup(4);
    Maze::buildCorridorLookup(nullptr, lookup);
    EXPECT_TRUE(lookup.getNodes().empty());
    EXPECT_EQ(lookup.getDirectionEntry(kUp, {0, 0}), nullptr);
}

TEST(CorridorLookupTest, ARingWithoutDecisionPointsStaysEmpty) {
    // '#' marks a cell: the eight cells round the centre each have two open exits, so no node is
    // made.
    auto maze = MazeTest::shapedMaze({"###", "#.#", "###"});
    auto lookup = lookupOf(*maze);
    EXPECT_TRUE(lookup->getNodes().empty());
}

TEST(CorridorLookupTest, StraightCorridorBetweenTwoDeadEnds) {
    auto maze = MazeTest::shapedMaze({"#####"});
    auto lookup = lookupOf(*maze);
    ASSERT_EQ(lookup->getNodes().size(), 2u);
    CorridorNode* west = lookup->getNode({0, 0});
    CorridorNode* east = lookup->getNode({4, 0});
    ASSERT_TRUE(west && east);
    ASSERT_EQ(west->links.size(), 1u);
    ASSERT_EQ(east->links.size(), 1u);
    EXPECT_EQ(west->links[0].exit, kRight);
    EXPECT_EQ(west->links[0].target, east);
    // Depth 1 because the target is a dead end with nothing behind it.
    EXPECT_EQ(west->links[0].deadEndDepth, 1);
    EXPECT_EQ(east->links[0].exit, kLeft);
    EXPECT_EQ(east->links[0].target, west);
    EXPECT_EQ(east->links[0].deadEndDepth, 1);
    for (int x = 0; x < 5; ++x) {
        SCOPED_TRACE(x);
        // Rightwards every cell reaches the east end except the east end itself, which has no
        // right exit; left mirrors this.
        EXPECT_EQ(lookup->getDirectionEntry(kRight, {x, 0}), x < 4 ? east : nullptr);
        EXPECT_EQ(lookup->getDirectionEntry(kLeft, {x, 0}), x > 0 ? west : nullptr);
        EXPECT_EQ(lookup->getDirectionEntry(kUp, {x, 0}), nullptr);
        EXPECT_EQ(lookup->getDirectionEntry(kDown, {x, 0}), nullptr);
    }
}

TEST(CorridorLookupTest, TJunctionWithThreeDeadEndBranches) {
    auto maze = MazeTest::shapedMaze({
        "#####",
        "..#..",
        "..#..",
    });
    auto lookup = lookupOf(*maze);
    ASSERT_EQ(lookup->getNodes().size(), 4u);
    CorridorNode* junction = lookup->getNode({2, 0});
    ASSERT_NE(junction, nullptr);
    ASSERT_EQ(junction->links.size(), 3u);
    for (const CorridorLink& link : junction->links) {
        EXPECT_EQ(link.deadEndDepth, 1);
        ASSERT_EQ(link.target->links.size(), 1u);
        EXPECT_EQ(link.target->links[0].target, junction);
        // Seen from an end, the junction has two dead-end branches of depth 1 behind it, so the
        // depth is 1 + 1 = 2.
        EXPECT_EQ(link.target->links[0].deadEndDepth, 2);
    }
    EXPECT_EQ(linkThrough(junction, kLeft)->target, lookup->getNode({0, 0}));
    EXPECT_EQ(linkThrough(junction, kRight)->target, lookup->getNode({4, 0}));
    EXPECT_EQ(linkThrough(junction, kDown)->target, lookup->getNode({2, 2}));
    // Entries exist for decision points and corridor cells alike: the end (2,2) upwards reaches
    // the junction, the corridor cell (2,1) downwards the end.
    EXPECT_EQ(lookup->getDirectionEntry(kUp, {2, 2}), junction);
    EXPECT_EQ(lookup->getDirectionEntry(kDown, {2, 1}), lookup->getNode({2, 2}));
}

TEST(CorridorLookupTest, CorridorBackToItsOwnJunctionIsALoopOfDepthOne) {
    // A ring whose only decision point is the junction towards the tail on the right.
    auto maze = MazeTest::shapedMaze({
        "###.",
        "#.##",
        "###.",
    });
    auto lookup = lookupOf(*maze);
    ASSERT_EQ(lookup->getNodes().size(), 2u);
    // (2,1) has three open exits: up to (2,0), down to (2,2) and right to the tail (3,1); (1,1) is
    // no cell.
    CorridorNode* junction = lookup->getNode({2, 1});
    CorridorNode* tail = lookup->getNode({3, 1});
    ASSERT_TRUE(junction && tail);
    ASSERT_EQ(junction->links.size(), 3u);
    // Both ring exits come back to the junction itself, and such a loop link still carries depth
    // 1.
    for (int exitStatus : {kUp, kDown}) {
        const CorridorLink* loop = linkThrough(junction, exitStatus);
        ASSERT_NE(loop, nullptr);
        EXPECT_EQ(loop->target, junction);
        EXPECT_EQ(loop->deadEndDepth, 1);
        EXPECT_EQ(lookup->getDirectionEntry(size_t(exitStatus), {2, 1}), junction);
    }
    EXPECT_EQ(linkThrough(junction, kRight)->target, tail);
    EXPECT_EQ(linkThrough(junction, kRight)->deadEndDepth, 1);
    // Every ring cell leads back to the junction whichever way it is left.
    for (const Position& cell : {Position{0, 0}, Position{1, 0}, Position{2, 0}, Position{0, 1}, Position{0, 2},
                                 Position{1, 2}, Position{2, 2}}) {
        int entries = 0;
        for (size_t d = 0; d < 4; ++d) {
            if (CorridorNode* to = lookup->getDirectionEntry(d, cell)) {
                EXPECT_EQ(to, junction);
                ++entries;
            }
        }
        // Exactly two entries, since the two closed directions of each ring cell give nullptr.
        EXPECT_EQ(entries, 2) << ::testing::PrintToString(cell);
    }
}

TEST(CorridorLookupTest, LinksIntoALoopKeepDepthZero) {
    // A ring through three junctions, each with a one-cell tail.
    auto maze = MazeTest::shapedMaze({
        "..#..",
        ".###.",
        "##.##",
        ".###.",
    });
    auto lookup = lookupOf(*maze);
    // The ring runs (2,1), (1,1), (1,2), (1,3), (2,3), (3,3), (3,2), (3,1); each tail hangs off
    // one of its three junctions.
    for (const Position& tail : {Position{2, 0}, Position{0, 2}, Position{4, 2}}) {
        CorridorNode* node = lookup->getNode(tail);
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->links.size(), 1u);
        // Behind each junction lies the ring, so a tail's only link keeps depth 0.
        EXPECT_EQ(node->links[0].deadEndDepth, 0);
    }
    for (const Position& junction : {Position{2, 1}, Position{1, 2}, Position{3, 2}}) {
        CorridorNode* node = lookup->getNode(junction);
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->links.size(), 3u);
        for (const CorridorLink& link : node->links) {
            // From a junction, the link to its tail is 1 because the tail is a dead end; links
            // along the ring to the next junction stay 0.
            EXPECT_EQ(link.deadEndDepth, link.target->links.size() == 1 ? 1 : 0);
        }
    }
}

TEST(CorridorLookupTest, GeneratedMazesAreIndexedCorridorByCorridor) {
    for (int loop : {0, 10, 35}) {
        for (uint64_t stream : {1u, 2u, 3u}) {
            SCOPED_TRACE(::testing::Message() << "loop " << loop << " stream " << stream);
            MazeTest::GridOptions options;
            options.width = 14;
            options.height = 11;
            options.loopPercent = loop;
            options.excluded = {{5, 5}, {9, 2}};
            auto maze = MazeTest::generate(MazeTest::gridTemplate(options), stream);
            auto lookup = lookupOf(*maze);
            const auto nodes = MazeTest::nodesOf(*maze);

            size_t decisionPoints = 0;
            for (const Maze::Node* node : nodes) {
                // Two open exits mark a corridor cell; any other count makes a decision point,
                // which must have a node.
                const bool decides = node->getNumOpenExits() != 2;
                CorridorNode* corridorNode = lookup->getNode(node->getPosition());
                EXPECT_EQ(corridorNode != nullptr, decides);
                decisionPoints += decides;
                for (int exitStatus = 0; exitStatus < 4; ++exitStatus) {
                    CorridorNode* to = lookup->getDirectionEntry(size_t(exitStatus), node->getPosition());
                    // A closed exit has no entry; an open one must reach the decision point the
                    // independent walk finds.
                    if (!node->isExitOpen(exitStatus)) {
                        EXPECT_EQ(to, nullptr);
                        continue;
                    }
                    ASSERT_NE(to, nullptr);
                    EXPECT_EQ(to->node, walkToDecisionPoint(node, exitStatus));
                    if (decides) {
                        const CorridorLink* link = linkThrough(corridorNode, exitStatus);
                        ASSERT_NE(link, nullptr);
                        EXPECT_EQ(link->target, to);
                    }
                }
            }
            EXPECT_EQ(lookup->getNodes().size(), decisionPoints);

            // Each corridor is known from both of its ends.
            for (const auto& entry : lookup->getNodes()) {
                const CorridorNode* from = entry.second;
                // One link per open exit, so a loop returning to its own junction counts twice, as
                // in the ring test.
                EXPECT_EQ(int(from->links.size()), from->node->getNumOpenExits());
                for (const CorridorLink& link : from->links) {
                    // Counting lets two corridors join the same pair of nodes: each pair must be
                    // linked as often from either end.
                    const auto back = std::count_if(link.target->links.begin(), link.target->links.end(),
                                                    [&](const CorridorLink& l) { return l.target == from; });
                    const auto forth = std::count_if(from->links.begin(), from->links.end(),
                                                     [&](const CorridorLink& l) { return l.target == link.target; });
                    EXPECT_EQ(back, forth);
                    if (loop == 0) {
                        // Depth is compared with treeDepth only at loop percent 0, the loop-free
                        // case that helper is written for.
                        EXPECT_EQ(link.deadEndDepth, treeDepth(from, link.target));
                    }
                }
            }
        }
    }
}

TEST(CorridorLookupDeathTest, ADirectionOutsideTheLookupStops) {
    CorridorLookup lookup(4);
    // With four directions 4 is the first invalid index; setter and getter both stop with exit
    // code 1.
    EXPECT_EQ(lookup.getNumDirections(), 4u);
    EXPECT_EXIT(lookup.setDirectionEntry(4, {0, 0}, nullptr), ::testing::ExitedWithCode(1),
                "Corridor lookup: direction 4 is out of range \\(4 directions\\)");
    EXPECT_EXIT(lookup.getDirectionEntry(7, {0, 0}), ::testing::ExitedWithCode(1),
                "Corridor lookup: direction 7 is out of range");
}

TEST(CorridorLookupDeathTest, ACellWithoutOpenExitsOnACorridorStops) {
    // A passage opened on one side only: the walk reaches a cell it cannot leave.
    Maze::Node a(0, {0, 0});
    Maze::Node b(0, {1, 0});
    a.addExit({&b, Maze::Exit::kOpen});
    b.addExit({&a, Maze::Exit::kLinked});
    CorridorLookup lookup(4);
    EXPECT_EXIT(lookup.traceCorridors(&a), ::testing::ExitedWithCode(1), "EEK! No open exits!");
}

}  // namespace
