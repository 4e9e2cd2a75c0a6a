#include "game/world/level/LevelCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "engine/gfx/PictureFile.h"
#include "engine/map/TileCollisionMap.h"
#include "game/config/ConfigCheck.h"
#include "game/config/ConfigReaders.h"
#include "game/world/level/LevelTiles.h"

namespace Zelmo {
namespace {

const std::string kDataFolder = "data";
// Each size may lie in its range while together they do not: the tile map, the maze behind it and
// the collision grids over its pixels must stay small enough to build at once. The shipped
// levels' largest map is 103 x 103 tiles of 32 pixels; the largest allowed, a square of 341 cells
// of 2 tiles, builds headless in half a second and holds some 100 MiB.
constexpr int64_t kMostTiles = int64_t(1024) * 1024;
constexpr int64_t kMostPixelsAcross = int64_t(1) << 16;

// Every robot of a level is made, and may be drawn, in its first frame, within one frame's vertex
// buffers; the shipped levels hold at most 58.
constexpr size_t kMostRobots = 1000;

// Floor lights are fractions of the level's colour; a floor scaled beyond these ranges draws no grid.
constexpr float kLeastFloorScale = 0.01f;
constexpr float kMostFloorScale = 100.0f;

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

std::string spawnError(const std::string& file, int level, size_t index, const RobotSpawnEntry& spawn, int cellsWide,
                       int cellsHigh) {
    const auto fault = [&](const std::string& field, const std::string& why) {
        return levelFieldFault(file, level, field, why);
    };
    const std::string field = "robots[" + std::to_string(index) + "].";
    if (!inRange(spawn.columnSections, 1, cellsWide))
        return fault(field + "column_sections", "must be 1 to cells_wide");
    if (!inRange(spawn.rowSections, 1, cellsHigh)) return fault(field + "row_sections", "must be 1 to cells_high");
    if (spawn.columnSection != -1 && !inRange(spawn.columnSection, 0, spawn.columnSections - 1)) {
        return fault(field + "column_section", "must be -1 or below column_sections");
    }
    if (spawn.rowSection != -1 && !inRange(spawn.rowSection, 0, spawn.rowSections - 1)) {
        return fault(field + "row_section", "must be -1 or below row_sections");
    }
    if (spawn.x != -1 && !inRange(spawn.x, 0, cellsWide - 1)) return fault(field + "x", "outside the maze");
    if (spawn.y != -1 && !inRange(spawn.y, 0, cellsHigh - 1)) return fault(field + "y", "outside the maze");
    return "";
}

// The level's tile atlas: a picture of one 2-D layer, uncompressed, with a tile for every value
// of the level's map.
std::string atlasFault(const LevelEntry& entry) {
    if (entry.tileAtlas.empty()) return "missing";
    const std::string path = kDataFolder + "/" + entry.tileAtlas;
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return "no file " + path;
    gfx::Picture picture;
    std::string why;
    if (!gfx::readPicture(path, gfx::PictureRows::BottomFirst, picture, why)) return path + ": " + why;
    const gfx::TextureDesc& desc = picture.desc;
    if (desc.kind != gfx::TextureKind::Flat || desc.numLayers != 1 || gfx::isBlockCompressed(desc.format)) {
        return path + ": must be one uncompressed 2-D picture";
    }
    const int tileWidth = 1 << entry.params[6], tileHeight = 1 << entry.params[7];
    const int tiles = (desc.width / tileWidth) * (desc.height / tileHeight);
    if (tiles < kLevelTileCount) {
        return path + ": holds " + std::to_string(tiles) + " tiles of " + std::to_string(tileWidth) + " x " +
               std::to_string(tileHeight) + ", fewer than the " + std::to_string(kLevelTileCount) +
               " a level's map shows";
    }
    return "";
}

// The minimap's terminals and the floor the renderer draws under the maze.
std::string lookError(const std::string& file, int level, const LevelEntry& entry) {
    const std::array<int, 15>& p = entry.params;
    if (!inRange(entry.minimapRegionsX, 0, p[2]))
        return levelFieldFault(file, level, "minimap_regions_x", "must be 0 to cells_wide");
    if (!inRange(entry.minimapRegionsY, 0, p[3]))
        return levelFieldFault(file, level, "minimap_regions_y", "must be 0 to cells_high");
    // Terminals stand against a wall, pushed off it into their cell.
    const int cell = std::min(p[4] << p[6], p[5] << p[7]);
    if (!inRange(entry.minimapTerminalOffset, 0, cell)) {
        return levelFieldFault(file, level, "minimap_terminal_offset",
                               "must be 0 to " + std::to_string(cell) + ", within a cell");
    }
    if (!(entry.floorScale >= kLeastFloorScale && entry.floorScale <= kMostFloorScale)) {
        return levelFieldFault(file, level, "floor_scale", "must be 0.01 to 100");
    }
    for (size_t i = 0; i < entry.floorParams.size(); ++i) {
        if (!(entry.floorParams[i] >= 0.0f && entry.floorParams[i] <= 1.0f)) {
            return levelFieldFault(file, level, "floor_param_" + std::to_string(i + 1), "must be 0 to 1");
        }
    }
    return "";
}

std::string levelError(const std::string& file, int level, const LevelEntry& entry) {
    const auto fault = [&](const std::string& field, const std::string& why) {
        return levelFieldFault(file, level, field, why);
    };
    const std::array<int, 15>& p = entry.params;
    const int cellsWide = p[2], cellsHigh = p[3];
    if (!inRange(cellsWide, 2, 1024)) return fault("cells_wide", "must be 2 to 1024");
    if (!inRange(cellsHigh, 2, 1024)) return fault("cells_high", "must be 2 to 1024");
    if (!inRange(p[4], 2, 64)) return fault("cell_width_tiles", "must be 2 to 64");
    if (!inRange(p[5], 2, 64)) return fault("cell_height_tiles", "must be 2 to 64");
    if (!inRange(p[6], 1, 10)) return fault("tile_shift_x", "must be 1 to 10");
    if (!inRange(p[7], 1, 10)) return fault("tile_shift_y", "must be 1 to 10");
    const char* const margins[4] = {"margin_left", "margin_right", "margin_top", "margin_bottom"};
    for (int i = 0; i < 4; ++i) {
        if (!inRange(p[size_t(8 + i)], 0, 256)) return fault(margins[i], "must be 0 to 256");
    }
    // The map's size as the level map builds it: margins, cells with their walls, a closing wall.
    const int64_t tilesWide = int64_t(p[8]) + int64_t(cellsWide) * (p[4] + 1) + p[9] + 1;
    const int64_t tilesHigh = int64_t(p[10]) + int64_t(cellsHigh) * (p[5] + 1) + p[11] + 1;
    const std::string mapSize = std::to_string(tilesWide) + " x " + std::to_string(tilesHigh) + " tiles";
    if (tilesWide * tilesHigh > kMostTiles) {
        return fault("cells_wide", "with cells_high, the cell sizes and the margins the tile map is " + mapSize +
                                       ", more than " + std::to_string(kMostTiles) + " tiles");
    }
    if ((tilesWide << p[6]) > kMostPixelsAcross) {
        return fault("tile_shift_x", "the tile map of " + mapSize + " is more than " +
                                         std::to_string(kMostPixelsAcross) + " pixels wide");
    }
    if ((tilesHigh << p[7]) > kMostPixelsAcross) {
        return fault("tile_shift_y", "the tile map of " + mapSize + " is more than " +
                                         std::to_string(kMostPixelsAcross) + " pixels high");
    }
    if (!inRange(p[1], 0, 100)) return fault("loop_percent", "must be 0 to 100");
    // The map keeps the bits of a tile's value apart from its flags: a flag bit among them would
    // turn walls into other tiles.
    if ((p[12] & (kLevelTileCount - 1)) != 0) {
        return fault("tile_flag_bits",
                     "must leave the tile values' bits (" + std::to_string(kLevelTileCount - 1) + ") clear");
    }
    if (entry.specialCells.empty()) return fault("special_cells", "needs the start cell");
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < entry.specialCells.size(); ++i) {
        const CellPos& cell = entry.specialCells[i];
        const std::string field = "special_cells[" + std::to_string(i) + "]";
        if (!inRange(cell.x, 0, cellsWide - 1) || !inRange(cell.y, 0, cellsHigh - 1)) {
            return fault(field, "outside the maze");
        }
        // The maze is generated from its first cell.
        if (cell.x == 0 && cell.y == 0) return fault(field, "on the maze's start cell 0, 0");
        if (!seen.insert({cell.x, cell.y}).second) return fault(field, "named twice");
    }
    if (int(seen.size()) >= cellsWide * cellsHigh) return fault("special_cells", "leave no free cell");
    if (entry.robots.size() > kMostRobots) {
        return fault("robots",
                     std::to_string(entry.robots.size()) + " entries, more than " + std::to_string(kMostRobots));
    }
    for (size_t i = 0; i < entry.robots.size(); ++i) {
        const std::string error = spawnError(file, level, i, entry.robots[i], cellsWide, cellsHigh);
        if (!error.empty()) return error;
    }
    const std::string look = lookError(file, level, entry);
    if (!look.empty()) return look;
    // Read here, before any window shows, rather than when the level starts.
    std::string collision = dataFileFault(entry.collisionData);
    if (collision.empty()) collision = Map::TileCollisionMap::dataFault(kDataFolder, entry.collisionData, p[6], p[7]);
    if (!collision.empty()) return fault("collision_data", collision);
    const std::string atlas = atlasFault(entry);
    if (!atlas.empty()) return fault("tile_atlas", atlas);
    return "";
}

}  // namespace

std::string levelFieldFault(const std::string& file, int level, const std::string& field, const std::string& why) {
    return file + ": level " + std::to_string(level) + " field " + field + ": " + why;
}

std::string levelDataError(const ConfigRoot* root, const std::string& fileName) {
    const int count = levelCount(root);
    if (count == 0) return fileName + ": field game.levels: the level list is empty";
    for (int level = 0; level < count; ++level) {
        const std::string error = levelError(fileName, level, readLevel(level, root));
        if (!error.empty()) return error;
    }
    return "";
}

}  // namespace Zelmo
