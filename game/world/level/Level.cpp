/*
 * Reads a level entry, then builds the maze, the tile map, the position map and the corridor index
 * from it. It stamps walls, interiors and margins into the tile map, then loads the collision map
 * over that tile map. The rest converts between maze cells and world pixels, and answers questions
 * about exits, corridors and spawn places. All of it relies on m_params and the maps that build or
 * buildMaze set up.
 */
#include "game/world/level/Level.h"

#include <cmath>

#include "engine/maze/LevelMap.h"
#include "engine/util/Fatal.h"
#include "game/world/level/LevelTiles.h"

// The level's maze and tile map, and the arithmetic between maze cells and world pixels.
namespace Zelmo {
namespace {

// Rounds through float with std::nearbyint. Under the default rounding mode, halves go to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4.
int nearestEven(double value) { return int(std::nearbyint(float(value))); }

}  // namespace

void Level::build(int level) {
    // The old collision map points into the old tile map: it goes first.
    m_collisionMap.reset();
    m_index = level;
    buildMaze();
    m_collisionMap = std::make_unique<Map::TileCollisionMap>(*m_tileMap);
    if (!m_collisionMap->load("data", m_entry.collisionData)) {
        Util::fatal("Failed to init collision info: " + m_collisionMap->loadError());
    }
}

void Level::buildMaze() {
    m_entry = readLevel(m_index);
    const std::array<int, 15>& values = m_entry.params;
    // The entry's fifteen parameters fill LevelParams in order. The special cells are then
    // appended, flattened into x, y pairs.
    m_params =
        Maze::LevelParams{values[0], values[1], values[2],  values[3],  values[4],  values[5],  values[6],  values[7],
                          values[8], values[9], values[10], values[11], values[12], values[13], values[14], {}};
    for (const CellPos& cell : m_entry.specialCells) {
        m_params.specialCells.push_back(cell.x);
        m_params.specialCells.push_back(cell.y);
    }

    // The old tile map and maze are released before the new ones are built.
    m_tileMap.reset();
    m_mazeData.reset();
    m_corridors = std::make_unique<CorridorLookup>(4);
    m_tileMap = Maze::buildLevelMap(m_params, &m_mazeData);
    Maze::buildPositionMap(m_mazeData->getStartNode(), m_positions);
    Maze::buildCorridorLookup(m_mazeData->getStartNode(), *m_corridors);

    const int cellW = m_params.cellWidthTiles;
    const int cellH = m_params.cellHeightTiles;
    for (const CellPos& cell : m_entry.specialCells) {
        int x = cell.x, y = cell.y;
        // An fx and fy of -0.5 land on the cell's first interior tile, and one row less is the
        // wall row just before it. With cellWidthTiles 4, marginLeft 2 and cell x 1, tx is 8: tile
        // 8 is the left end, 9 and 10 are wall, and 11 is the right end.
        cellToWorld(x, y, -0.5f, -0.5f);
        const int tx = x >> m_params.tileShiftX;
        const int ty = (y >> m_params.tileShiftY) - 1;
        std::vector<Map::TileChange> wall;
        for (int i = 1; i <= cellW - 2; ++i) wall.push_back({tx + i, ty, kTileWall});
        wall.push_back({tx, ty, kTileWallLeft});
        wall.push_back({tx + cellW - 1, ty, kTileWallRight});
        m_tileMap->setCells(wall);
    }
    for (size_t n = 0; n < m_entry.specialCells.size(); ++n) {
        int x = m_entry.specialCells[n].x, y = m_entry.specialCells[n].y;
        // fy 0.5 puts ty on the cell's last interior row, so the loop fills rows ty down to ty -
        // cellH + 1, which is every interior tile. The first special cell is stamped as the start.
        cellToWorld(x, y, -0.5f, 0.5f);
        const int tx = x >> m_params.tileShiftX;
        const int ty = (y >> m_params.tileShiftY) - 1;
        std::vector<Map::TileChange> interior;
        for (int i = 0; i < cellH; ++i) {
            for (int j = 0; j < cellW; ++j) interior.push_back({tx + j, ty - i, n == 0 ? kTileStart : kTileSpecial});
        }
        m_tileMap->setCells(interior);
    }
    const int width = m_tileMap->getWidth();
    const int height = m_tileMap->getHeight();
    auto fill = [this](int x0, int x1, int y0, int y1) {
        std::vector<Map::TileChange> changes;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) changes.push_back({x, y, kTileMargin});
        }
        m_tileMap->setCells(changes);
    };
    // The margin bands are stamped last; the corner tiles are written twice with the same value.
    fill(0, width, 0, m_params.marginTop);
    fill(0, width, height - m_params.marginBottom, height);
    fill(0, m_params.marginLeft, 0, height);
    fill(width - m_params.marginRight, width, 0, height);
}

void Level::rebuildCorridors() {
    m_corridors = std::make_unique<CorridorLookup>(4);
    Maze::buildCorridorLookup(m_mazeData->getStartNode(), *m_corridors);
}

void Level::cellToWorld(int& x, int& y, float fx, float fy) const {
    const int tw = 1 << m_params.tileShiftX;
    const int th = 1 << m_params.tileShiftY;
    const int halfW = 1 << (m_params.tileShiftX - 1);
    const int halfH = 1 << (m_params.tileShiftY - 1);
    // fx moves across the cell's interior tiles: -0.5 is the left edge of the first tile and 0 is
    // the centre. With tileShiftX 5, cellWidthTiles 4, marginLeft 2, cell x 1 and fx 0: nx = 64
    // and x = 7 * 32 + 16 + 64 + 16 = 320, the middle of tiles 8 to 11. The half-tile values need
    // tile shifts of at least 1.
    const int nx = nearestEven(double(tw) * (double(fx) + 0.5) * double(m_params.cellWidthTiles));
    const int ny = nearestEven(double(th) * (double(fy) + 0.5) * double(m_params.cellHeightTiles));
    x = (x * (m_params.cellWidthTiles + 1) + m_params.marginLeft) * tw + halfW + nx + halfW;
    y = (y * (m_params.cellHeightTiles + 1) + m_params.marginTop) * th + halfH + ny + halfH;
}

void Level::worldToCell(int& x, int& y) const {
    // Inverts cellToWorld: pixel 320 is tile 10, minus the margin gives 8, and 8 / 5 is cell 1. A
    // cell's leading wall tile maps to that cell. Division truncates toward zero, so the first
    // margin tiles land in cell 0.
    x = ((x >> m_params.tileShiftX) - m_params.marginLeft) / (m_params.cellWidthTiles + 1);
    y = ((y >> m_params.tileShiftY) - m_params.marginTop) / (m_params.cellHeightTiles + 1);
}

void Level::worldToCellFloat(float& x, float& y) const {
    // Rounds the pixel position to an integer; the result is always a whole cell number.
    int cellX = int(std::nearbyint(x));
    int cellY = int(std::nearbyint(y));
    worldToCell(cellX, cellY);
    x = float(cellX);
    y = float(cellY);
}

IntBox Level::mazeBounds() const {
    // Starts at the margin corner and spans cellsWide * (cellWidthTiles + 1) tiles: 10 cells of 4
    // tiles with tileShiftX 5 give 50 tiles, or 1600 pixels.
    return {m_params.marginLeft << m_params.tileShiftX, m_params.marginTop << m_params.tileShiftY,
            ((m_params.cellWidthTiles + 1) * m_params.cellsWide) << m_params.tileShiftX,
            ((m_params.cellHeightTiles + 1) * m_params.cellsHigh) << m_params.tileShiftY};
}

bool Level::isFreeCell(int x, int y) const {
    // Only the special cells listed in the level entry make a cell unfree.
    for (const CellPos& cell : m_entry.specialCells) {
        if (cell.x == x && cell.y == y) return false;
    }
    return true;
}

void Level::randomFreeCell(int& x, int& y) {
    // Draws again until the cell is not special, so it only ends if some cell is left free.
    do {
        x = int(m_random.nextInt(uint32_t(m_params.cellsWide)));
        y = int(m_random.nextInt(uint32_t(m_params.cellsHigh)));
    } while (!isFreeCell(x, y));
    cellToWorld(x, y, 0.0f, 0.0f);
}

int Level::exitsAt(int x, int y) const {
    const auto found = m_positions.find(Maze::Position{x, y});
    // A cell with no maze node has no exits and gives 0.
    if (found == m_positions.end() || !found->second) return 0;
    const Maze::Node& node = *found->second;
    int bits = 0;
    // Exits past the fourth are ignored, so only bits 1 to 8 appear.
    for (int i = 0; i < node.getNumExits() && i < 4; ++i) {
        if (node.isExitOpen(i)) bits |= 1 << i;
    }
    return bits;
}

int Level::exitCount(int x, int y) const {
    const int bits = exitsAt(x, y);
    const int count = (bits & 1) + ((bits >> 1) & 1) + ((bits >> 2) & 1) + ((bits >> 3) & 1);
    return count < 3 ? count : 3;
}

CorridorNode* Level::corridorAt(int x, int y, int direction) const {
    if (direction < 0 || direction > 3) return nullptr;
    return m_corridors->getDirectionEntry(size_t(direction), Maze::Position{x, y});
}

int Level::followCorridor(int& x, int& y, int directionBit) const {
    int direction = -1;
    // Only a single exit bit maps to a direction. Zero or combined bits return 0 and leave (x, y)
    // unchanged.
    switch (directionBit) {
        case 1:
            direction = 0;
            break;
        case 2:
            direction = 1;
            break;
        case 4:
            direction = 2;
            break;
        case 8:
            direction = 3;
            break;
        default:
            return 0;
    }
    const CorridorNode* node = corridorAt(x, y, direction);
    if (!node) return 0;
    x = node->node->getPosition()[0];
    y = node->node->getPosition()[1];
    return int(node->links.size());
}

std::vector<std::pair<int, int>> Level::corridorsFrom(int x, int y, int direction) const {
    // A negative direction asks for the node on the cell itself.
    const CorridorNode* node = direction < 0 ? m_corridors->getNode(Maze::Position{x, y}) : corridorAt(x, y, direction);
    std::vector<std::pair<int, int>> links;
    if (!node) return links;
    for (const CorridorLink& link : node->links) links.emplace_back(1 << link.exit, link.deadEndDepth);
    return links;
}

int Level::chooseDirection(int cx, int cy, int tx, int ty, bool allowDeadEnds, int excluded) const {
    const int exits = exitsAt(cx, cy);
    const int exitCount = (exits & 1) + ((exits >> 1) & 1) + ((exits >> 2) & 1) + ((exits >> 3) & 1);
    if (cx == tx && cy == ty) return 0;
    int best = 0;
    long long nearest = 999999999;
    // Exits are tried in the order 2, 1, 4, 8, and only a strictly nearer end replaces the best,
    // so a tie goes to the earlier bit.
    for (int bit : {2, 1, 4, 8}) {
        // The excluded exit is still taken when it is the cell's only exit, so a dead end can turn
        // back.
        if (!(exits & bit) || (bit == excluded && exitCount != 1)) continue;
        int x = cx, y = cy;
        const int links = followCorridor(x, y, bit);
        // A corridor ending at a node with at most one link is a dead end, skipped unless dead
        // ends are allowed.
        if (links == 0 || (!allowDeadEnds && links <= 1)) continue;
        const long long dx = tx - x, dy = ty - y;
        // Squared distance in 64 bits. For target (5, 5), an end at (5, 3) scores 4 and beats an
        // end at (2, 5) scoring 9. If no exit qualifies, the result stays 0.
        const long long distance = dx * dx + dy * dy;
        if (distance < nearest) {
            best = bit;
            nearest = distance;
        }
    }
    return best;
}

void Level::placeSpawn(const RobotSpawnEntry& spawn, int& x, int& y) {
    // A fixed coordinate other than -1 is kept. Otherwise a band, given or drawn among the
    // sections, sets the start. With 10 cells, 3 sections and band 2, the start is int(10 / 3 * 2)
    // = 6 and the offset is drawn with bound 10 / 3 = 3.
    auto pick = [this](int fixed, int section, int sections, int cells) {
        if (fixed != -1) return fixed;
        const int band = section != -1 ? section : int(m_random.nextInt(uint32_t(sections)));
        const int start = int(float(cells) / float(sections) * float(band));
        return start + int(m_random.nextInt(uint32_t(cells / sections)));
    };
    x = pick(spawn.x, spawn.columnSection, spawn.columnSections, m_params.cellsWide);
    y = pick(spawn.y, spawn.rowSection, spawn.rowSections, m_params.cellsHigh);
    // Any result on a special cell, fixed or drawn, is replaced by a random free cell.
    if (isFreeCell(x, y)) {
        cellToWorld(x, y, 0.0f, 0.0f);
    } else {
        randomFreeCell(x, y);
    }
}

}  // namespace Zelmo
