#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/map/TileCollisionMap.h"
#include "engine/map/TileMap.h"
#include "engine/maze/LevelParams.h"
#include "engine/maze/MazeData.h"
#include "engine/maze/PositionMap.h"
#include "engine/util/Random.h"
#include "engine/vector/ShapeGeometry.h"
#include "game/config/ConfigReaders.h"
#include "game/maze/CorridorLookup.h"

namespace Zelmo {

// One level's ground: its entry in the level list, the maze and the tile map built from it, the
// tile collision map, the corridors, and the arithmetic and questions between maze cells and world
// pixels. Built afresh at each level start; random choices come from the game's generator.
class Level {
public:
    explicit Level(Util::Random& random) : m_random(random) {}

    // Builds the maze, the tile map with its stamped special cells and margins, and the corridor
    // index of the level entry, then loads its tile collision data: a fault there is a fatal stop.
    void build(int level);
    // Indexes the corridors again after the maze's passages were changed by hand.
    void rebuildCorridors();

    void cellToWorld(int& x, int& y, float fx, float fy) const;
    void worldToCell(int& x, int& y) const;
    void worldToCellFloat(float& x, float& y) const;
    IntBox mazeBounds() const;
    bool isFreeCell(int x, int y) const;
    // A cell that holds nothing special, as the world position of its centre.
    void randomFreeCell(int& x, int& y);
    // Exit bits 1, 2, 4, 8 for the open exits 0 to 3 of the cell's maze node.
    int exitsAt(int x, int y) const;
    // 0, 1, 2, or 3 for three or more open exits.
    int exitCount(int x, int y) const;
    CorridorNode* corridorAt(int x, int y, int direction) const;
    const CorridorLookup& corridors() const { return *m_corridors; }
    // Moves (x, y) to the decision point that way and gives its link count; 0 when there is none.
    int followCorridor(int& x, int& y, int directionBit) const;
    // (exit bit, dead-end depth) per link of the node on the cell (direction < 0) or of the node
    // reached that way.
    std::vector<std::pair<int, int>> corridorsFrom(int x, int y, int direction) const;
    // The exit bit from (cx, cy) whose corridor ends nearest the target; 0 at the target.
    int chooseDirection(int cx, int cy, int tx, int ty, bool allowDeadEnds, int excluded) const;
    // Where a spawn of the level entry puts its robot, in world pixels: fixed cells that fall on a
    // special cell go to a random free cell instead.
    void placeSpawn(const RobotSpawnEntry& spawn, int& x, int& y);

    int index() const { return m_index; }
    const Maze::LevelParams& params() const { return m_params; }
    const LevelEntry& entry() const { return m_entry; }
    Map::TileMap& tileMap() { return *m_tileMap; }
    Map::TileCollisionMap& collisionMap() { return *m_collisionMap; }
    const Maze::MazeData& mazeData() const { return *m_mazeData; }

private:
    void buildMaze();

    Util::Random& m_random;
    int m_index = 0;
    LevelEntry m_entry;
    Maze::LevelParams m_params;
    std::unique_ptr<Map::TileMap> m_tileMap;
    std::unique_ptr<Map::TileCollisionMap> m_collisionMap;
    std::unique_ptr<Maze::MazeData> m_mazeData;
    Maze::PositionMap<Maze::Node> m_positions;
    std::unique_ptr<CorridorLookup> m_corridors;
};

}  // namespace Zelmo
