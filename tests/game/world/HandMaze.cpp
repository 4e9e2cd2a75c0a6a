/*
 * Builds a fixture that starts a level, then rewrites the exits of a 5×5 block of maze nodes to
 * match the mask kHandMaze and checks each cell reads back its mask. The block is placed so that
 * it holds the maze's start node. Every helper converts between block cells and level cells with
 * m_originX and m_originY, so carve must have run before any of them. walk runs a robot's walk
 * decision repeatedly and moves the robot one cell along its lastDirection after each step that
 * changed its target.
 */
#include "tests/game/world/HandMaze.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/maze/Node.h"
#include "game/world/GameLogic.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/robots/RobotSteering.h"

namespace WorldTest {
namespace {

// '.' gives 0; any other character is read as one hex digit, e.g. 'E' is 14: down, right and left.
int maskAt(int x, int y) {
    const char c = kHandMaze[size_t(y)][size_t(x)];
    return c == '.' ? 0 : std::stoi(std::string(1, c), nullptr, 16);
}

// Packs x into the high 32 bits and y into the low ones, e.g. (3,5) becomes 3·2^32+5; y goes
// through unsigned so it never sign-extends over x.
long long cellKey(int x, int y) { return (long long)x << 32 | (unsigned)y; }

}  // namespace

std::ostream& operator<<(std::ostream& out, const HandCell& cell) {
    return out << "(" << cell.x << "," << cell.y << ")";
}

HandMaze::HandMaze() {
    harness.startLevel(kLevel);
    carve();
}

void HandMaze::carve() {
    Maze::Node* start = logic().mazeData().getStartNode();
    std::vector<Maze::Node*> nodes;
    Maze::collectNodes(start, nodes);
    std::unordered_map<long long, Maze::Node*> byCell;
    for (Maze::Node* node : nodes) byCell[cellKey(node->getPosition()[0], node->getPosition()[1])] = node;
    const int startX = start->getPosition()[0], startY = start->getPosition()[1];
    const int wide = logic().params().cellsWide, high = logic().params().cellsHigh;
    // A corner that keeps the hand maze inside the level and puts the flood's start on one of
    // its open cells.
    bool placed = false;
    // ox and oy stay within [start-4, start] so the block holds the start, and within [0, size-5]
    // so it fits the level. The start's cell inside the block must be open. E.g. with the start at
    // (10,3) in a wide level, the first corner tried is (6,0), where the start is block cell
    // (4,3), mask '1'.
    for (int oy = std::max(0, startY - 4); oy <= std::min(startY, high - 5) && !placed; ++oy) {
        for (int ox = std::max(0, startX - 4); ox <= std::min(startX, wide - 5) && !placed; ++ox) {
            if (maskAt(startX - ox, startY - oy) == 0) continue;
            m_originX = ox;
            m_originY = oy;
            placed = true;
        }
    }
    ASSERT_TRUE(placed) << "no corner for the hand maze";
    static const int kIndexOf[4] = {0, 1, 2, 3};  // exit i is bit 1 << i
    // Pairs up with down (0,1) and right with left (2,3).
    static const int kReverse[4] = {1, 0, 3, 2};
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            Maze::Node* node = byCell[cellKey(m_originX + x, m_originY + y)];
            ASSERT_NE(node, nullptr);
            for (int i : kIndexOf) {
                const bool open = (maskAt(x, y) & (1 << i)) != 0;
                node->setExitOpen(i, open);
                // Also setting the neighbour's opposite exit keeps passages two-way, and closes
                // the block off from the level wherever a border cell's mask has no bit.
                if (Maze::Node* next = node->getExit(i)) next->setExitOpen(kReverse[i], open);
            }
        }
    }
    // The corridor index was built from the old exits, so it is rebuilt before exits() is read
    // back.
    logic().rebuildCorridors();
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) ASSERT_EQ(exits({x, y}), maskAt(x, y)) << HandCell{x, y};
    }
}

ecs::Entity HandMaze::robotAt(Zelmo::RobotKind kind, const HandCell& cell, int lastDirection) {
    // Created at (0,0) and then moved by place.
    ecs::Entity robot = logic().createRobot(kind, 0, 0);
    Zelmo::RobotBrain& state = robot.get<Zelmo::RobotBrain>();
    state.junctions.clear();
    state.lastDirection = lastDirection;
    place(robot, cell);
    return robot;
}

void HandMaze::place(const ecs::Entity& entity, const HandCell& cell) {
    int x = m_originX + cell.x, y = m_originY + cell.y;
    // Turns the level cell held in x and y into world coordinates.
    logic().cellToWorld(x, y, 0.0f, 0.0f);
    Zelmo::PVAComp& pva = entity.get<Zelmo::PVAComp>();
    // Position and next position are set alike, so no movement is left between them.
    pva.x = pva.nextX = float(x);
    pva.y = pva.nextY = float(y);
}

void HandMaze::layFootsteps(const std::vector<Footstep>& steps) {
    Zelmo::FootstepsComp& footsteps = logic().player().get<Zelmo::FootstepsComp>();
    for (const Footstep& step : steps) {
        // Stamped with the current elapsed time so the footsteps count as fresh.
        footsteps.record({m_originX + step.cell.x, m_originY + step.cell.y, step.direction, logic().elapsed()});
    }
}

HandCell HandMaze::cellOf(const ecs::Entity& entity) {
    const Zelmo::PVAComp& pva = entity.get<Zelmo::PVAComp>();
    const Zelmo::RobotCell cell = Zelmo::cellOf(logic().services(), pva.x, pva.y);
    return {cell.x - m_originX, cell.y - m_originY};
}

std::vector<HandCell> HandMaze::walk(const ecs::Entity& robot, Zelmo::WalkMode mode, int times) {
    std::vector<HandCell> entered;
    Zelmo::RobotBrain& state = robot.get<Zelmo::RobotBrain>();
    for (int i = 0; i < times; ++i) {
        const HandCell here = cellOf(robot);
        // Folds the target tile into one int so a change in either coordinate shows; y must stay
        // below 100000.
        const int targetBefore = state.targetTileX * 100000 + state.targetTileY;
        // The last argument is true when the robot's cell has exactly two exits.
        mode(logic().services(), robot, logic().exitCount(m_originX + here.x, m_originY + here.y) == 2);
        const int targetAfter = state.targetTileX * 100000 + state.targetTileY;
        const bool stopped = robot.get<Zelmo::PVAComp>().speed.to == 0.0f;
        if (stopped || targetAfter == targetBefore || state.lastDirection == 0) continue;
        const int d = state.lastDirection;
        // Directions use the exit bits, e.g. d = 4 (right) from (2,1) gives (3,1).
        const HandCell next{here.x + (d == 4) - (d == 8), here.y + (d == 2) - (d == 1)};
        place(robot, next);
        entered.push_back(next);
    }
    return entered;
}

}  // namespace WorldTest
