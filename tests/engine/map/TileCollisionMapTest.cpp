/*
 * Checks TileCollisionMap, which stamps each map tile into a square block of a finer grid using
 * per-tile-type patterns read from a JSON or FlatBuffers data file. Each test writes its data into
 * a temporary folder beside the real schema, loads it against the fixture's map, and reads the
 * grid back block by block or pixel by pixel. Loading makes the collision map a watcher of the
 * tile map, so later cell changes restamp their blocks. A refused load keeps the previous grid,
 * sub-shift and patterns; malformed data is checked for its exact error text, and a missing file
 * ends the program.
 */
#include <flatbuffers/util.h>
#include <gtest/gtest.h>

#include <string>

#include "data/TileCollInfo_generated.h"
#include "engine/map/TileCollisionMap.h"
#include "tests/engine/util/TempFolder.h"

namespace {

// A folder holding the real schema and whatever collision data a test writes next to it.
class CollisionData {
public:
    CollisionData() {
        std::string schema;
        // The schema is read relative to the working directory and copied into the folder, so
        // loads see it next to the data.
        EXPECT_TRUE(flatbuffers::LoadFile("data/TileCollInfo.fbs", false, &schema));
        m_folder.write("TileCollInfo.fbs", schema);
    }

    // This is path("") with its last character dropped; the error checks below append "/" and a
    // file name to it.
    std::string folder() const { return m_folder.path("").substr(0, m_folder.path("").size() - 1); }
    void write(const std::string& name, const std::string& contents) const { m_folder.write(name, contents); }

private:
    TempFolder m_folder;
};

// Sub-shift 1 patterns: tile 3 counts up from 1, tile 4 from 11, tile 17 is a door run.
const char* const kTwoByTwo = R"({
  "sub_shift": 1, "tile_type_count": 31,
  "patterns": [
    { "tile_type": 3, "values": [1, 2, 3, 4] },
    { "tile_type": 4, "values": [11, 12, 13, 14] },
    { "tile_type": 17, "values": [4, 4, 4, 4] }
  ]
})";

class TileCollisionMapTest : public ::testing::Test {
protected:
    // 0x100 is the bit that FlagBitsDoNotChooseThePattern sets above tile types.
    TileCollisionMapTest() : m_map(10, 8, 5, 5, 0x100, 0, 0) {}

    bool load(const std::string& json) {
        m_data.write("coll.json", json);
        // The load is by the base name "coll"; EncodedDataLoadsLikeJson shows the same name also
        // finds coll.fb.
        return m_collision.load(m_data.folder(), "coll");
    }

    // The sub-cell block of tile (x, y), row by row.
    std::vector<int> block(int x, int y) const {
        // Each side of a block has 1 << subShift sub-cells, e.g. 2 for shift 1. Tile (x, y) starts
        // at sub-cell (x << shift, y << shift), so tile (3, 2) covers 6 .. 7 across and 4 .. 5
        // down.
        const int count = 1 << m_collision.getSubShift();
        std::vector<int> values;
        for (int row = 0; row < count; ++row) {
            for (int column = 0; column < count; ++column) {
                values.push_back(m_collision.getValue((x << m_collision.getSubShift()) + column,
                                                      (y << m_collision.getSubShift()) + row));
            }
        }
        return values;
    }

    Map::TileMap m_map;
    // m_collision is initialised from m_map, so m_map must be declared first; in reverse order,
    // the watcher is destroyed before the map it watches.
    Map::TileCollisionMap m_collision{m_map};
    CollisionData m_data;
};

TEST_F(TileCollisionMapTest, StampsEveryTileOfTheMapIntoTheFinerGrid) {
    m_map.setCell({3, 2, 3});
    m_map.setCell({9, 7, 4});
    ASSERT_TRUE(load(kTwoByTwo));
    EXPECT_EQ(m_collision.getSubShift(), 1);
    EXPECT_EQ(m_collision.getTileTypeCount(), 31);
    // At shift 1, 10 x 8 tiles make a 20 x 16 grid.
    EXPECT_EQ(m_collision.getGridWidth(), 20);
    EXPECT_EQ(m_collision.getGridHeight(), 16);
    ASSERT_EQ(m_collision.getGrid().size(), 20u * 16u);
    // Tile (3, 2) covers sub-cells (6 .. 7, 4 .. 5), its pattern row by row.
    EXPECT_EQ(m_collision.getValue(6, 4), 1);
    EXPECT_EQ(m_collision.getValue(7, 4), 2);
    EXPECT_EQ(m_collision.getValue(6, 5), 3);
    EXPECT_EQ(m_collision.getValue(7, 5), 4);
    EXPECT_EQ(block(9, 7), (std::vector<int>{11, 12, 13, 14}));
    // Only the two stamped tiles give non-zero values, 4 each. Every other cell holds tile 0,
    // which has no pattern.
    int nonZero = 0;
    for (uint16_t value : m_collision.getGrid()) nonZero += value != 0;
    EXPECT_EQ(nonZero, 8);
}

TEST_F(TileCollisionMapTest, ATileTypeWithoutAnEntryIsFree) {
    // Type 5 is within tile_type_count but has no pattern.
    m_map.setCell({1, 1, 5});
    ASSERT_TRUE(load(kTwoByTwo));
    EXPECT_EQ(block(1, 1), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(TileCollisionMapTest, FlagBitsDoNotChooseThePattern) {
    // Type 3 under the 0x100 bit still picks pattern 3. The later change goes through the watcher
    // and restamps the block with pattern 4.
    m_map.setCell({2, 2, 0x100 | 3});
    ASSERT_TRUE(load(kTwoByTwo));
    EXPECT_EQ(block(2, 2), (std::vector<int>{1, 2, 3, 4}));
    m_map.setCell({2, 2, 0x100 | 4});
    EXPECT_EQ(block(2, 2), (std::vector<int>{11, 12, 13, 14}));
}

TEST_F(TileCollisionMapTest, ADoorChangeRestampsOnlyItsBlock) {
    // Tile row 4 is all type 3 before loading.
    for (int x = 0; x < 10; ++x) m_map.setCell({x, 4, 3});
    ASSERT_TRUE(load(kTwoByTwo));
    std::vector<uint16_t> expected = m_collision.getGrid();
    // Tiles (4, 4) and (5, 4) cover sub-rows 8 .. 9 and sub-columns 8 .. 11. The door pattern puts
    // 4 in all eight, and every other value must stay as loaded.
    for (int row = 8; row < 10; ++row) {
        for (int column = 8; column < 12; ++column) expected[size_t(row) * 20 + size_t(column)] = 4;
    }
    m_map.setCells({{4, 4, 17}, {5, 4, 17}});
    EXPECT_EQ(m_collision.getGrid(), expected);
}

TEST_F(TileCollisionMapTest, TileIndexesWithoutAPatternAreFree) {
    m_map.setCell({0, 0, 3});
    m_map.setCell({1, 0, 3});
    ASSERT_TRUE(load(kTwoByTwo));
    // 32 is above tile_type_count 31 and -1 is below 0, so neither selects a pattern, and the
    // earlier pattern-3 blocks must be cleared.
    m_map.setCells({{0, 0, 32}, {1, 0, -1}});
    EXPECT_EQ(block(0, 0), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(block(1, 0), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(TileCollisionMapTest, PixelsOutsideTheMapReadAsTheOutsideValue) {
    m_map.setCell({9, 7, 4});
    ASSERT_TRUE(load(kTwoByTwo));
    // Tiles are 32 pixels, sub-cells 16: map pixels 0 .. 319 across, 0 .. 255 down.
    struct Case {
        int px, py, expected;
    } cases[] = {{0, 0, 0},   {319, 255, 14}, {288, 224, 11}, {-1, 0, 99},
                 {0, -1, 99}, {320, 0, 99},   {0, 256, 99},   {-100000, 100000, 99}};
    for (const Case& c : cases) {
        EXPECT_EQ(m_collision.valueAtPixel(c.px, c.py, 99), c.expected) << c.px << ", " << c.py;
    }
}

struct ShiftCase {
    int subShift;
    std::vector<int> stamped;  // the block of tile (1, 1)
};

class TileCollisionShiftTest : public TileCollisionMapTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(TileCollisionShiftTest, OnlyTheFirstSizeSquaredValuesAreStamped) {
    m_map.setCell({1, 1, 2});
    // The pattern lists 16 values, and shift s stamps the first (1 << s) squared of them in row
    // order: 1, 4 or 16.
    ASSERT_TRUE(load(R"({ "sub_shift": )" + std::to_string(GetParam().subShift) +
                     R"(, "tile_type_count": 2, "patterns": [
        { "tile_type": 2, "values": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16] } ] })"));
    EXPECT_EQ(m_collision.getGridWidth(), 10 << GetParam().subShift);
    EXPECT_EQ(block(1, 1), GetParam().stamped);
}

INSTANTIATE_TEST_SUITE_P(SubShifts, TileCollisionShiftTest,
                         ::testing::Values(ShiftCase{0, {1}}, ShiftCase{1, {1, 2, 3, 4}},
                                           ShiftCase{2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}));

TEST_F(TileCollisionMapTest, ShortPatternsEndInZeros) {
    m_map.setCell({0, 0, 1});
    // 65535 survives as the largest 16-bit value; the two values this 2 x 2 block lacks are 0.
    ASSERT_TRUE(load(R"({ "sub_shift": 1, "tile_type_count": 1, "patterns": [
        { "tile_type": 1, "values": [65535, 5] } ] })"));
    EXPECT_EQ(block(0, 0), (std::vector<int>{0xffff, 5, 0, 0}));
}

TEST_F(TileCollisionMapTest, EncodedDataLoadsLikeJson) {
    // Builds the binary form with the generated FlatBuffers helpers: one pattern for type 3 with
    // values 7 .. 10, written as coll.fb with no coll.json beside it.
    flatbuffers::FlatBufferBuilder builder;
    const std::vector<int32_t> values{7, 8, 9, 10};
    auto pattern = Map::CreateTileCollPattern(builder, 3, builder.CreateVector(values));
    builder.Finish(Map::CreateTileCollInfo(builder, 1, 3, builder.CreateVector(&pattern, 1)));
    m_data.write("coll.fb", std::string(reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize()));
    m_map.setCell({5, 5, 3});
    ASSERT_TRUE(m_collision.load(m_data.folder(), "coll"));
    EXPECT_EQ(block(5, 5), (std::vector<int>{7, 8, 9, 10}));
}

TEST_F(TileCollisionMapTest, LoadingWatchesTheMapOnceAndDestructionStops) {
    {
        // A fresh collision map is not yet a watcher; the fixture's m_collision never loaded
        // either, so the list starts empty.
        Map::TileCollisionMap collision(m_map);
        EXPECT_TRUE(m_map.getWatchers().empty());
        m_data.write("coll.json", kTwoByTwo);
        ASSERT_TRUE(collision.load(m_data.folder(), "coll"));
        // A second load must not add a second registration, and leaving the block must remove the
        // first.
        ASSERT_TRUE(collision.load(m_data.folder(), "coll"));
        EXPECT_EQ(m_map.getWatchers(), std::vector<Map::IMapWatcher*>{&collision});
    }
    EXPECT_TRUE(m_map.getWatchers().empty());
}

struct BadData {
    const char* what;
    std::string json;
    std::string error;  // after the folder
};

// gtest prints a parameter through PrintTo, so failures show only the short label.
void PrintTo(const BadData& data, std::ostream* out) { *out << data.what; }

class TileCollisionBadDataTest : public TileCollisionMapTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(TileCollisionBadDataTest, IsRefusedAndKeepsTheGrid) {
    m_map.setCell({3, 2, 3});
    // Good data is loaded first, so the failed load below has a grid to keep.
    ASSERT_TRUE(load(kTwoByTwo));
    const std::vector<uint16_t> before = m_collision.getGrid();
    EXPECT_FALSE(load(GetParam().json)) << GetParam().what;
    // The expected text is the folder, "/", then the file's message.
    EXPECT_EQ(m_collision.loadError(), m_data.folder() + "/" + GetParam().error);
    // dataFault, given the folder, the base name and the two 5s the map was built with, must
    // produce the same text as the failed load.
    EXPECT_EQ(Map::TileCollisionMap::dataFault(m_data.folder(), "coll", 5, 5), m_collision.loadError());
    EXPECT_EQ(m_collision.getGrid(), before);
    EXPECT_EQ(m_collision.getSubShift(), 1);
    // The map is still watched with the old patterns, so type 4 stamps 11 .. 14.
    m_map.setCell({3, 2, 4});
    EXPECT_EQ(block(3, 2), (std::vector<int>{11, 12, 13, 14}));
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, TileCollisionBadDataTest,
    ::testing::Values(
        BadData{"sub-shift above 2", R"({ "sub_shift": 3, "tile_type_count": 1, "patterns": [] })",
                "coll.json: field sub_shift: must be 0 to 2 for tiles of 32 x 32"},
        BadData{"negative sub-shift", R"({ "sub_shift": -1, "tile_type_count": 1, "patterns": [] })",
                "coll.json: field sub_shift: must be 0 to 2 for tiles of 32 x 32"},
        BadData{"negative tile type count", R"({ "sub_shift": 1, "tile_type_count": -1, "patterns": [] })",
                "coll.json: field tile_type_count: must be 0 to 65535"},
        BadData{"huge tile type count", R"({ "sub_shift": 1, "tile_type_count": 2000000000, "patterns": [] })",
                "coll.json: field tile_type_count: must be 0 to 65535"},
        BadData{"tile type beyond the count",
                R"({ "sub_shift": 1, "tile_type_count": 4, "patterns": [ { "tile_type": 5, "values": [1] } ] })",
                "coll.json: field patterns[0].tile_type: must be 0 to tile_type_count (4)"},
        BadData{"negative tile type",
                R"({ "sub_shift": 1, "tile_type_count": 4, "patterns": [ { "tile_type": -1, "values": [1] } ] })",
                "coll.json: field patterns[0].tile_type: must be 0 to tile_type_count (4)"},
        BadData{"seventeen values", R"({ "sub_shift": 2, "tile_type_count": 4, "patterns": [
                  { "tile_type": 1, "values": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17] } ] })",
                "coll.json: field patterns[0].values: more than 16 values"},
        // The grid keeps 16 bits of a value, which would turn these into others.
        BadData{"value wider than 16 bits", R"({ "sub_shift": 1, "tile_type_count": 4, "patterns": [
                  { "tile_type": 1, "values": [1, 70000] } ] })",
                "coll.json: field patterns[0].values[1]: must be 0 to 65535"},
        BadData{"negative value", R"({ "sub_shift": 1, "tile_type_count": 4, "patterns": [
                  { "tile_type": 2, "values": [1] }, { "tile_type": 1, "values": [-1] } ] })",
                "coll.json: field patterns[1].values[0]: must be 0 to 65535"},
        BadData{"no pattern list", R"({ "sub_shift": 1, "tile_type_count": 4 })",
                "coll.json:1: 40: error: required field is missing: patterns in TileCollInfo"},
        BadData{"pattern without values",
                R"({ "sub_shift": 1, "tile_type_count": 4, "patterns": [ { "tile_type": 1 } ] })",
                "coll.json:1: 74: error: required field is missing: values in TileCollPattern"},
        BadData{"not JSON", "sub_shift = 1", "coll.json:1: 9: error: expecting: { instead got: sub_shift"}),
    [](const ::testing::TestParamInfo<BadData>& info) {
        std::string name = info.param.what;
        // gtest names allow only letters, digits and underscores, so every other character becomes
        // '_', e.g. "sub-shift above 2" becomes sub_shift_above_2.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(TileCollisionMapTest, ASubShiftFinerThanThePixelsIsRefused) {
    // Shift 2 is accepted for the fixture's 32 x 32 tiles, but must be refused for a map built
    // with 1 and 3, and the refusal registers no watcher.
    Map::TileMap map(4, 4, 1, 3, 0, 0, 0);
    Map::TileCollisionMap collision(map);
    m_data.write("coll.json", R"({ "sub_shift": 2, "tile_type_count": 1, "patterns": [] })");
    EXPECT_FALSE(collision.load(m_data.folder(), "coll"));
    EXPECT_TRUE(map.getWatchers().empty());
}

using TileCollisionMapDeathTest = TileCollisionMapTest;

TEST_F(TileCollisionMapDeathTest, AMissingDataFileIsFatal) {
    // Neither absent.fb nor absent.json exists; the message names both, and the process exits with
    // code 1.
    EXPECT_EXIT(m_collision.load(m_data.folder(), "absent"), ::testing::ExitedWithCode(1),
                "^Failed to load: .*absent.fb or .*absent.json: missing\n$");
}

}  // namespace
