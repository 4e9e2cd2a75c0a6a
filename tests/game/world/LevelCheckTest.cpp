/*
 * Checks that each bad level field, robot reference and display row is reported as one line naming
 * the file, the level and the field, and that good data gives no line. Each case writes a small
 * JSON file into a temporary folder and loads it. It then reads the matching error from
 * levelDataError, robotReferencesError or displayDataError. Config-based cases unload the config
 * and clear the settings afterwards, so no state carries into the next case. An empty expected
 * line means the check must pass.
 */
#include <gtest/gtest.h>

#include "engine/data/Globals.h"
#include "engine/util/Text.h"
#include "game/config/Config.h"
#include "game/config/Settings.h"
#include "game/config/TuningTable.h"
#include "game/world/level/LevelCheck.h"
#include "game/world/robots/RobotFactory.h"
#include "game/world/robots/RobotReferences.h"
#include "game/world/tuning/TuningCheck.h"
#include "tests/engine/util/TempFolder.h"
#include "tests/game/world/WorldHarness.h"

namespace {

// One level of 4 x 3 cells, with fields replaced or added (field name, JSON value).
std::string configWith(const std::map<std::string, std::string>& changes) {
    // The defaults form a level that passes, so a case's error comes only from the field it
    // changes. String values carry their own JSON quotes, while numbers and arrays are raw JSON
    // text.
    std::map<std::string, std::string> fields = {{"cells_wide", "4"},
                                                 {"cells_high", "3"},
                                                 {"cell_width_tiles", "3"},
                                                 {"cell_height_tiles", "3"},
                                                 {"tile_shift_x", "5"},
                                                 {"tile_shift_y", "5"},
                                                 {"collision_data", "\"tilecollision\""},
                                                 {"tile_atlas", "\"tiles.png\""},
                                                 {"special_cells", R"([{"x": 1, "y": 1}])"}};
    // A change replaces a default of the same name or adds a new field. Because the fields live in
    // a std::map, the JSON lists them sorted by name, not in the order given.
    for (const auto& [field, value] : changes) fields[field] = value;
    std::string level;
    // Joins the fields as "name": value pairs, putting a comma before each after the first. For
    // example, {a: 1, b: 2} becomes "a": 1, "b": 2.
    for (const auto& [name, text] : fields) level += (level.empty() ? "\"" : ", \"") + name + "\": " + text;
    // The level is the only entry of game.levels, so every error it causes names level 0.
    return R"({"game": {"levels": [{)" + level + "}]}}";
}

// Builds a list of count identical robots; robotList(2) gives [{"type": 1}, {"type": 1}]. The
// tests use it to reach the list's size limit exactly.
std::string robotList(int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) list += i == 0 ? R"({"type": 1})" : R"(, {"type": 1})";
    return list + "]";
}

std::string errorOf(const std::string& json) {
    TempFolder folder;
    folder.write("config.json", json);
    // Loading is expected to succeed even for a bad level, because the level check runs as a
    // separate step through levelDataError.
    EXPECT_TRUE(Zelmo::loadConfig(folder.path("config"), "no-preferences-for-the-level-check.cfg"));
    const std::string error = Zelmo::levelDataError();
    // Unloading and clearing the settings keeps this config from leaking into the next case, since
    // both are global.
    Zelmo::unloadConfig();
    Zelmo::settings().clear();
    // Cuts the temporary folder's path off the error, so the compared text starts at
    // "config.json", as the expected lines do.
    return error.empty() ? "" : Util::tail(error, folder.path("").size());
}

TEST(LevelCheck, NamesTheLevelAndFieldOfEachFault) {
    struct Case {
        std::string field;
        std::string value;
        std::string line;
    };
    // The limits the cases pin are inclusive. 1000 robots pass and 1001 fail. A tile_flag_bits of
    // 256 passes because 256 & 31 is 0, while 16 fails because 16 & 31 is 16. In the last case,
    // tile shifts of 5 and 6 make tiles of 32 x 64 pixels, and then the atlas holds too few of
    // them.
    const std::vector<Case> cases = {
        {"robots", R"([{"type": 1}])", ""},
        {"cells_wide", R"(0)", "level 0 field cells_wide: must be 2 to 1024"},
        {"cell_width_tiles", R"(1)", "level 0 field cell_width_tiles: must be 2 to 64"},
        {"tile_shift_y", R"(0)", "level 0 field tile_shift_y: must be 1 to 10"},
        {"margin_top", R"(-1)", "level 0 field margin_top: must be 0 to 256"},
        {"special_cells", R"([])", "level 0 field special_cells: needs the start cell"},
        {"special_cells", R"([{"x": 4, "y": 1}])", "level 0 field special_cells[0]: outside the maze"},
        {"special_cells", R"([{"x": 2, "y": 1}, {"x": 0, "y": 0}])",
         "level 0 field special_cells[1]: on the maze's start cell 0, 0"},
        {"special_cells", R"([{"x": 2, "y": 1}, {"x": 2, "y": 1}])", "level 0 field special_cells[1]: named twice"},
        {"robots", R"([{"type": 1}, {"type": 2, "column_sections": 0}])",
         "level 0 field robots[1].column_sections: must be 1 to cells_wide"},
        {"robots", R"([{"type": 2, "row_sections": 4}])",
         "level 0 field robots[0].row_sections: must be 1 to cells_high"},
        {"robots", R"([{"type": 2, "column_sections": 2, "column_section": 2}])",
         "level 0 field robots[0].column_section: must be -1 or below column_sections"},
        {"robots", R"([{"type": 2, "y": 3}])", "level 0 field robots[0].y: outside the maze"},
        {"robots", robotList(1000), ""},
        {"robots", robotList(1001), "level 0 field robots: 1001 entries, more than 1000"},
        {"minimap_regions_x", "5", "level 0 field minimap_regions_x: must be 0 to cells_wide"},
        {"tile_flag_bits", "256", ""},
        {"tile_flag_bits", "16", "level 0 field tile_flag_bits: must leave the tile values' bits (31) clear"},
        {"minimap_terminal_offset", "-1", "level 0 field minimap_terminal_offset: must be 0 to 96, within a cell"},
        {"floor_scale", "0", "level 0 field floor_scale: must be 0.01 to 100"},
        {"floor_param_3", "nan", "level 0 field floor_param_3: must be 0 to 1"},
        // The level's files are read before any window shows, not when the level starts.
        {"collision_data", R"("")", "level 0 field collision_data: missing"},
        {"collision_data", R"("nothere")",
         "level 0 field collision_data: no file data/nothere.fb or data/nothere.json"},
        {"collision_data", R"("robots")",
         "level 0 field collision_data: data/robots.json:2: 12: error: field robots: unknown field: robots"},
        {"tile_atlas", R"("")", "level 0 field tile_atlas: missing"},
        {"tile_atlas", R"("tiles.jpg")", "level 0 field tile_atlas: no file data/tiles.jpg"},
        {"tile_atlas", R"("robots.json")",
         "level 0 field tile_atlas: data/robots.json: not a picture the game can read (unknown image type)"},
        {"tile_shift_y", "6",
         "level 0 field tile_atlas: data/tiles.png: holds 16 tiles of 32 x 64, fewer than the 32 a level's map shows"},
    };
    // Streaming the field and value names the failing case when a comparison fails.
    for (const Case& c : cases) {
        const std::string error = errorOf(configWith({{c.field, c.value}}));
        EXPECT_EQ(error, c.line.empty() ? "" : "config.json: " + c.line) << c.field << " " << c.value;
    }
    // An empty level list is reported against game.levels as a whole, with no level index.
    EXPECT_EQ(errorOf(R"({"game": {"levels": []}})"), "config.json: field game.levels: the level list is empty");
    // With tile_shift_x at 1 the tiles are 2 pixels wide. The fault is then reported in the
    // collision file's own terms, as its sub_shift range. minimap_terminal_offset is also set to
    // 0, a value the single-field cases leave unreported.
    EXPECT_EQ(errorOf(configWith({{"tile_shift_x", "1"}, {"minimap_terminal_offset", "0"}})),
              "config.json: level 0 field collision_data: data/tilecollision.json: field sub_shift: must be 0 to 1 for "
              "tiles of 2 x 32");
}

// A level's spawn list names robot kinds of the robot data, and the kinds name sounds of the
// configuration: a kind it does not hold would leave its robots out of the level without a word,
// a sound it does not list would play nothing.
TEST(LevelCheck, NamesARobotReferenceThatLeadsNowhere) {
    // Needs the shipped shapes and robot data, because the check compares the config against the
    // kinds that data/robots.json defines.
    WorldTest::loadShippedShapes();
    Zelmo::RobotFactory& robots = Zelmo::RobotFactory::instance();
    ASSERT_TRUE(robots.load("data/robots")) << robots.error();
    std::string sounds;
    // Ten looping sounds with ids 60 to 69 form the list that the passing case provides.
    for (int id = 60; id <= 69; ++id) {
        sounds += (sounds.empty() ? "" : ", ") + std::string(R"({"id": )") + std::to_string(id) +
                  R"(, "sound_type": "WavSound", "sound": {"file": "loop.wav", "looping": true}})";
    }
    // Kinds 1 and 17 both exist in the robot data. Kind 99 does not, so it is expected to be
    // reported as robots[1].type.
    const std::string oneKind = configWith({{"robots", R"([{"type": 1}, {"type": 17}])"}});
    const std::string unknownKind = configWith({{"robots", R"([{"type": 1}, {"type": 99}])"}});
    const auto withSounds = [&](const std::string& json, const std::string& list) {
        // Inserts the sound list at the front of the game object by text replacement. This relies
        // on configWith's output starting with {"game": {.
        return Util::replaceAll(json, R"({"game": {)", R"({"game": {"sounds": [)" + list + "], ");
    };
    struct Case {
        std::string json;
        // An expected line starting with ':' follows the file's path. Any other expected line ends
        // with the path, as "no sound of " does.
        std::string line;  // after the configuration's file
    } cases[] = {
        {withSounds(oneKind, sounds), ""},
        {withSounds(unknownKind, sounds), ": level 0 field robots[1].type: 99 is no robot kind of data/robots.json"},
        {oneKind, "data/robots.json: robot type 1 field sound: 60 is no sound of "},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.write("config.json", c.json);
        ASSERT_TRUE(Zelmo::loadConfig(folder.path("config"), "no-preferences-for-the-level-check.cfg"));
        const std::string file = folder.path("config.json");
        // Here the whole path is compared, because this error is not cut as errorOf's is.
        EXPECT_EQ(Zelmo::robotReferencesError(robots), c.line.empty()     ? ""
                                                       : c.line[0] == ':' ? file + c.line
                                                                          : c.line + file);
        Zelmo::unloadConfig();
        Zelmo::settings().clear();
    }
}

// Sizes each within their range whose product is a tile map too large to build or a world too
// many pixels across for the collision grids: (fields, values) -> the one line the player sees.
TEST(LevelCheck, BoundsTheTileMapThatTheSizesMakeTogether) {
    // Every size at its maximum. Across, that gives 1024 cells of 64 tiles plus one wall tile
    // each, one closing wall and 256 + 256 margin tiles: 1024 * 65 + 1 + 512 = 67073.
    const std::map<std::string, std::string> largest = {
        {"cells_wide", "1024"}, {"cells_high", "1024"},  {"cell_width_tiles", "64"}, {"cell_height_tiles", "64"},
        {"margin_left", "256"}, {"margin_right", "256"}, {"margin_top", "256"},      {"margin_bottom", "256"}};
    struct Case {
        std::map<std::string, std::string> fields;
        std::string line;  // after "data/config: level 0 field "; empty: sound
    };
    // 342 cells of 2 tiles give 342 * 3 + 1 = 1027 tiles a side, over the limit. 341 gives 1024 *
    // 1024 = 1048576, exactly the limit, and passes. 100 cells of 64 tiles give 6501 tiles, times
    // 32 pixels = 208032 wide. 64 cells of 15 tiles give 1025 tiles, which is 65600 pixels high at
    // shift 6 and 32800 at shift 5.
    const std::vector<Case> cases = {
        {largest,
         "cells_wide: with cells_high, the cell sizes and the margins the tile map is 67073 x 67073 tiles, "
         "more than 1048576 tiles"},
        {{{"cells_wide", "342"}, {"cells_high", "342"}, {"cell_width_tiles", "2"}, {"cell_height_tiles", "2"}},
         "cells_wide: with cells_high, the cell sizes and the margins the tile map is 1027 x 1027 tiles, more than "
         "1048576 tiles"},
        // The largest square map allowed: 341 cells of 2 tiles and their walls, and the closing wall.
        {{{"cells_wide", "341"}, {"cells_high", "341"}, {"cell_width_tiles", "2"}, {"cell_height_tiles", "2"}}, ""},
        {{{"cells_wide", "100"}, {"cell_width_tiles", "64"}, {"tile_shift_x", "5"}},
         "tile_shift_x: the tile map of 6501 x 13 tiles is more than 65536 pixels wide"},
        {{{"cells_high", "64"}, {"cell_height_tiles", "15"}, {"tile_shift_y", "6"}},
         "tile_shift_y: the tile map of 17 x 1025 tiles is more than 65536 pixels high"},
        {{{"cells_high", "64"}, {"cell_height_tiles", "15"}, {"tile_shift_y", "5"}}, ""},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(configWith(c.fields));
        // The prefix actually compared is "config.json: level 0 field ", not the one the Case
        // comment names.
        EXPECT_EQ(error, c.line.empty() ? "" : "config.json: level 0 field " + c.line) << c.line;
    }
}

// The display rows that the "VECTOR_SETTINGS" option selects, of a tuning table holding one row
// and the option.
std::string displayErrorOf(const std::string& row, const std::string& settings) {
    TempFolder folder;
    // Writes a globals file holding one vd_settings row and one VECTOR_SETTINGS option, whose
    // values are meant to select that row by index.
    folder.write("globals.json", R"({"vd_settings": [)" + row +
                                     R"(], "option_values": [{"name": "OPT_VECTOR_SETTINGS", "values": [)" + settings +
                                     "]}]}");
    // Loads against the data/Globals.fbs schema with the tuning field slots. Nothing is unloaded
    // between cases, and each load replaces the previous one.
    EXPECT_TRUE(Globals::loadFiles("data/Globals.fbs", folder.path("globals"), Zelmo::tuningFieldSlots()));
    const std::string error = Zelmo::displayDataError();
    return error.empty() ? "" : Util::tail(error, folder.path("").size());
}

TEST(LevelCheck, PictureSettingsAreRowsTheDisplayCanTake) {
    const std::string row = R"({"thickness": 6, "brightness": 1.0, "decay_start": 0.04, "decay_steps": 5})";
    const std::string zero = R"({"value": 0.0})";
    struct Case {
        std::string row;
        std::string settings;
        std::string line;  // after "globals.json: "
    };
    // With a single row, only value 0 names a row, so value 1 is reported against option_values.
    // The other cases each push one row field just outside its range.
    const std::vector<Case> cases = {
        {row, zero, ""},
        {row, R"({"value": 1.0})", "field option_values: VECTOR_SETTINGS value 1 names no row of vd_settings"},
        {R"({"thickness": 0, "brightness": 1.0, "decay_start": 0.04, "decay_steps": 5})", zero,
         "field vd_settings[0].thickness: must be 1 to 64"},
        {R"({"thickness": 6, "brightness": 9.0, "decay_start": 0.04, "decay_steps": 5})", zero,
         "field vd_settings[0].brightness: must be 0 to 5"},
        {R"({"thickness": 6, "brightness": 1.0, "decay_start": 1.0, "decay_steps": 5})", zero,
         "field vd_settings[0].decay_start: must be 0 to below 1"},
        {R"({"thickness": 6, "brightness": 1.0, "decay_start": 0.04, "decay_steps": 0})", zero,
         "field vd_settings[0].decay_steps: must be 1 to 60"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(displayErrorOf(c.row, c.settings), c.line.empty() ? "" : "globals.json: " + c.line)
            << c.row << " " << c.settings;
    }
    // Reloading the shipped tuning table replaces the test rows, and the shipped rows must then
    // pass the same check.
    ASSERT_TRUE(Zelmo::loadTuningTable());
    EXPECT_EQ(Zelmo::displayDataError(), "") << "the shipped tuning table";
}

}  // namespace
