/*
 * Builds a collision grid for a tile map. loadInto and patternFault load and check the data, and
 * load copies each tile type's pattern into m_patterns and stamps every map cell. From then on,
 * the watcher callbacks re-stamp each changed cell. dataFault runs the same checks without
 * touching any map, and valueAtPixel reads the grid by map pixel.
 */
#include "engine/map/TileCollisionMap.h"

#include <algorithm>

#include "data/TileCollInfo_generated.h"
#include "engine/data/Info.h"

namespace Map {

namespace {

std::string fault(const std::string& field, const std::string& why) { return "field " + field + ": " + why; }

// Why the data cannot stamp a map of these tile shifts, naming the field; empty when it can.
std::string patternFault(const TileCollInfo& info, int tileShiftX, int tileShiftY) {
    // The sub-shift may not pass either tile shift, or the shift in valueAtPixel would turn
    // negative.
    const int subShift = info.sub_shift();
    const int mostSubShift = std::min({TileCollisionMap::kMaxSubShift, tileShiftX, tileShiftY});
    if (subShift < 0 || subShift > mostSubShift) {
        return fault("sub_shift", "must be 0 to " + std::to_string(mostSubShift) + " for tiles of " +
                                      std::to_string(1 << tileShiftX) + " x " + std::to_string(1 << tileShiftY));
    }
    const int typeCount = info.tile_type_count();
    if (typeCount < 0 || typeCount > TileCollisionMap::kMaxTileTypeCount) {
        return fault("tile_type_count", "must be 0 to " + std::to_string(TileCollisionMap::kMaxTileTypeCount));
    }
    for (flatbuffers::uoffset_t i = 0; i < info.patterns()->size(); ++i) {
        const TileCollPattern* pattern = info.patterns()->Get(i);
        const std::string field = "patterns[" + std::to_string(i) + "]";
        // Types run 0 .. tile_type_count inclusive, matching the tile_type_count + 1 patterns that
        // load allocates.
        if (pattern->tile_type() < 0 || pattern->tile_type() > typeCount) {
            return fault(field + ".tile_type", "must be 0 to tile_type_count (" + std::to_string(typeCount) + ")");
        }
        if (pattern->values()->size() > flatbuffers::uoffset_t(TileCollisionMap::kPatternSize)) {
            return fault(field + ".values", "more than " + std::to_string(TileCollisionMap::kPatternSize) + " values");
        }
        for (flatbuffers::uoffset_t k = 0; k < pattern->values()->size(); ++k) {
            // The grid keeps 16 bits: a wider value would read as another.
            if (pattern->values()->Get(k) < 0 || pattern->values()->Get(k) > 0xffff) {
                return fault(field + ".values[" + std::to_string(k) + "]", "must be 0 to 65535");
            }
        }
    }
    return "";
}

// Loads the data into the loader: empty, or why it cannot serve the tile shifts, as one line
// naming the file.
std::string loadInto(Game::Info& info, const std::string& folder, const std::string& dataName, int tileShiftX,
                     int tileShiftY) {
    // Each step stops at its first failure: schema, then data, then the checks. Only a check
    // failure is prefixed with the resolved data name.
    const std::string schema = folder + "/TileCollInfo.fbs";
    if (!info.loadSchema(schema)) return schema + ": " + info.parseError();
    const std::string name = folder + "/" + dataName;
    if (!info.loadData(name)) return info.parseError();
    const std::string why = patternFault(*GetTileCollInfo(info.data()), tileShiftX, tileShiftY);
    return why.empty() ? "" : Game::resolveDataName(name) + ": " + why;
}

}  // namespace

TileCollisionMap::TileCollisionMap(TileMap& map) : m_map(map) {}

TileCollisionMap::~TileCollisionMap() { m_map.removeWatcher(this); }

std::string TileCollisionMap::dataFault(const std::string& folder, const std::string& dataName, int tileShiftX,
                                        int tileShiftY) {
    Game::Info info;
    return loadInto(info, folder, dataName, tileShiftX, tileShiftY);
}

bool TileCollisionMap::load(const std::string& folder, const std::string& dataName) {
    Game::Info info;
    m_loadError = loadInto(info, folder, dataName, m_map.getTileShiftX(), m_map.getTileShiftY());
    // The error returns before any member but m_loadError is written, so the grid and patterns
    // stay as they were.
    if (!m_loadError.empty()) return false;
    const TileCollInfo* pInfo = GetTileCollInfo(info.data());

    m_subShift = pInfo->sub_shift();
    m_tileTypeCount = pInfo->tile_type_count();
    m_gridWidth = m_map.getWidth() << m_subShift;
    m_gridHeight = m_map.getHeight() << m_subShift;
    // A type with no pattern, or with fewer than 16 values, keeps zeros, and a second pattern for
    // a type overwrites only as many values as it has. Only the first n x n values are ever
    // stamped: 16 at sub-shift 2, 4 at 1, 1 at 0.
    m_patterns.assign(size_t(m_tileTypeCount + 1) * kPatternSize, 0);
    for (const TileCollPattern* pPattern : *pInfo->patterns()) {
        int16_t* pOut = &m_patterns[size_t(pPattern->tile_type()) * kPatternSize];
        for (const int32_t value : *pPattern->values()) *pOut++ = int16_t(value);
    }
    m_grid.assign(size_t(m_gridWidth) * size_t(m_gridHeight), 0);
    for (int y = 0; y < m_map.getHeight(); ++y) {
        for (int x = 0; x < m_map.getWidth(); ++x) cellChanged({x, y, m_map.getCell(x, y)});
    }
    // Watching begins only after the loop has stamped every cell through cellChanged.
    m_map.addWatcher(this);
    return true;
}

void TileCollisionMap::cellsChanged(const std::vector<TileChange>& changes) {
    for (const TileChange& change : changes) cellChanged(change);
}

void TileCollisionMap::cellChanged(const TileChange& change) {
    // Changes that arrive while the grid is empty, before a successful load, are ignored.
    if (m_grid.empty() || !m_map.contains(change.x, change.y)) return;
    static const int16_t s_free[kPatternSize] = {};
    const int type = change.value & m_map.getValueMask();
    const int16_t* pPattern = type >= 0 && type <= m_tileTypeCount ? &m_patterns[size_t(type) * kPatternSize] : s_free;
    const int count = 1 << m_subShift;
    // Pattern values fill the tile's n x n block row by row: at sub-shift 1, tile (3, 2) writes
    // grid rows 4 and 5, columns 6 and 7.
    for (int row = 0; row < count; ++row) {
        uint16_t* pOut =
            &m_grid[size_t((change.y << m_subShift) + row) * size_t(m_gridWidth) + size_t(change.x << m_subShift)];
        for (int column = 0; column < count; ++column) *pOut++ = uint16_t(*pPattern++);
    }
}

// With 32-pixel tiles and sub-shift 2 the shift is 3, giving 8-pixel sub-cells, so pixel 100 lands
// in column 12. Pixels beyond the map on any side fail the bounds check and return outside.
uint16_t TileCollisionMap::valueAtPixel(int px, int py, uint16_t outside) const {
    const int gridX = px >> (m_map.getTileShiftX() - m_subShift);
    const int gridY = py >> (m_map.getTileShiftY() - m_subShift);
    if (gridX < 0 || gridY < 0 || gridX >= m_gridWidth || gridY >= m_gridHeight) return outside;
    return getValue(gridX, gridY);
}

}  // namespace Map
