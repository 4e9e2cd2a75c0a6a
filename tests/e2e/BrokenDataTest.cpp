#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/X11Window.h"
#include "tests/engine/gfx/ZeroPng.h"

// The real game on a copy of the data folder with one value changed: each broken value ends the
// game with exit code 1 and one line naming the file, the field and the fault, and never a crash,
// a hang or a frozen game. Faults in the configuration, the tuning table, the levels, the pick
// files and every method's input configurations with the accessibility times stop it before any
// window shows; those in the files the start-up state loads (the shapes, the robot kinds) as soon
// as it loads them.
namespace {

struct BrokenValue {
    const char* label;
    const char* file;  // in data/; with no changes, the configuration name given on the command line
    // "field: value" pairs, comma-separated: the first "field": of the file gets the value ("field#3"
    // the third);
    // "-field" leaves the first "field" out, with its table or list. "<cut>" cuts the file in half
    // instead.
    const char* changes;
    std::string line;  // the whole of standard error but its line break, as a regex
    const char* inputMethod = "STANDARD";
};

void PrintTo(const BrokenValue& value, std::ostream* out) { *out << value.label; }

// Leaves out the first "field": of the text with its value and the comma that parts it from the
// next field (or from the one before, when it is the last).
void dropField(std::string& text, const std::string& field) {
    size_t at = text.find("\"" + field + "\":");
    ASSERT_NE(at, std::string::npos) << "no field " << field;
    size_t end = text.find(':', at) + 1;
    for (int depth = 0; end < text.size(); ++end) {
        const char c = text[end];
        if (depth == 0 && (c == ',' || c == '}' || c == ']')) break;
        depth += c == '{' || c == '[' ? 1 : c == '}' || c == ']' ? -1 : 0;
    }
    if (text[end] == ',') {
        end = text.find_first_not_of(" \n", end + 1);
    } else {
        at = text.rfind(',', at);
    }
    text.erase(at, end - at);
}

void changeFile(const std::string& path, const std::string& changes) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (changes == "<cut>") text.resize(text.size() / 2);
    std::istringstream pairs(changes == "<cut>" ? "" : changes);
    while (!(pairs >> std::ws).eof()) {
        std::string field, value;
        if (pairs.peek() == '-') {
            pairs.get();
            std::getline(pairs, field, ',');
            dropField(text, field);
            continue;
        }
        if (!std::getline(pairs, field, ':') || !std::getline(pairs >> std::ws, value, ',')) break;
        // "field#n": the n-th occurrence of the field.
        const size_t mark = field.find('#');
        const int occurrence = mark == std::string::npos ? 1 : std::stoi(field.substr(mark + 1));
        field = field.substr(0, mark);
        // The value: a whole string, or a number or name up to the next comma, bracket or blank.
        const std::regex pattern("\"" + field + "\": *(\"([^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)");
        auto found = std::sregex_iterator(text.begin(), text.end(), pattern);
        for (int i = 1; i < occurrence && found != std::sregex_iterator(); ++i) ++found;
        ASSERT_TRUE(found != std::sregex_iterator()) << path << " has no field " << field << " #" << occurrence;
        text.replace(size_t(found->position(0)), size_t(found->length(0)), "\"" + field + "\": " + value);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class BrokenData : public ::testing::TestWithParam<BrokenValue> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (script/test starts Xvfb)";
    }
};

TEST_P(BrokenData, StopsWithOneLineNamingTheFileAndField) {
    const BrokenValue& broken = GetParam();
    const bool nameGiven = *broken.changes == '\0';
    std::vector<std::string> arguments = {"-s", "0"};
    if (nameGiven) arguments.insert(arguments.begin(), broken.file);
    // Straight to the start-up state that loads the method's files, past the method picker.
    const std::string preferences = std::string("INPUT_METHOD = ") + broken.inputMethod + "\n";
    E2E::GameProcess game(arguments, preferences, /*linkData=*/false, {}, [&](const std::string& workDir) {
        namespace fs = std::filesystem;
        fs::copy(E2E::GameProcess::sourceDir() + "/data", workDir + "/data",
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        if (!nameGiven) changeFile(workDir + "/data/" + broken.file, broken.changes);
    });
    int exitCode = -1;
    // The start-up state runs in the first frames, which the sanitizer build draws slowly.
    ASSERT_TRUE(game.waitForExit(2 * E2E::kStartTimeoutMs, exitCode)) << "still running: " << game.standardError();
    EXPECT_EQ(exitCode, 1);
    EXPECT_THAT(game.standardError(), ::testing::MatchesRegex(broken.line + "\n"));
}

// The parser's own line: the file, the line and column, and the fault.
std::string parserLine(const std::string& prefix, const std::string& file) {
    return prefix + "data/" + file + ":[0-9]+: [0-9]+: error: [^\n]*";
}

const std::vector<BrokenValue> kBrokenValues = {
    {"TimeScaleEndless", "config.json", "time_scale: inf",
     "data/config.json: field game.time_scale: must be 0.1 to 10"},
    {"TimeScalePastAFloat", "config.json", "time_scale: 1e39",
     "data/config.json: field game.time_scale: must be 0.1 to 10"},
    {"TimeScaleNotANumber", "config.json", "time_scale: nan",
     "data/config.json: field game.time_scale: must be 0.1 to 10"},
    {"TimeScaleNegative", "config.json", "time_scale: -1",
     "data/config.json: field game.time_scale: must be 0.1 to 10"},
    {"TimeScaleZero", "config.json", "time_scale: 0", "data/config.json: field game.time_scale: must be 0.1 to 10"},
    {"DesignWidthZero", "config.json", "design_width: 0",
     "data/config.json: field game.design_width: must be 64 to 4096"},
    {"ConfigurationCutShort", "config.json", "<cut>", parserLine("Failed to load: ", "config.json")},
    {"TuningTableCutShort", "globals.json", "<cut>", parserLine("Failed to load: ", "globals.json")},
    // The parser takes a table's numbers at the table's end; the fault is told at the field.
    {"TimeScaleAWord", "config.json", "time_scale: \"fast\"",
     "Failed to load: data/config.json:32: 24: error: field game.time_scale: invalid number: \"fast\""},
    {"LevelTooLargeTogether", "config.json",
     "cells_wide: 1024, cells_high: 1024, cell_width_tiles: 64, cell_height_tiles: 64, margin_left: 256, "
     "margin_right: 256, margin_top: 256, margin_bottom: 256",
     "data/config.json: level 0 field cells_wide: with cells_high, the cell sizes and the margins the tile map is "
     "67073 x "
     "67073 tiles, more than 1048576 tiles"},
    {"ConfigurationThatNeverEnds", "/dev/zero", "", "Failed to load: /dev/zero: not a regular file"},
    {"PickAreaNotANumber", "INPUT-METHOD-PICK.json", "x: nan",
     "Failed to create input INPUT-METHOD from: data/INPUT-METHOD-PICK.json: area 0 ANYWHERE field rect.x: must be a "
     "finite number"},
    {"IntroAreaNotANumber", "input/STANDARD/INTRO.json", "x: nan",
     "Failed to create input INTRO from: data/input/STANDARD/INTRO.json: area 0 ANYWHERE field rect.x: must be a "
     "finite number"},
    {"TitleAreaOfNegativeSize", "input/ONEKEY/TITLE.json", "width: -10",
     "Failed to create input TITLE from: data/input/ONEKEY/TITLE.json: area 0 ANYWHERE field rect.width: must be "
     "above 0",
     "ONEKEY"},
    {"GameAreaOffTheWindow", "input/HEADTRACKER/GAME.json", "x: 500",
     "Failed to create input GAME from: data/input/HEADTRACKER/GAME.json: area 0 ANYWHERE field rect: must lie within "
     "the window, 0 to 100 percent",
     "HEADTRACKER"},
    {"OneKeyDelayZero", "accessibility.json", "one_key_delay: 0",
     "Failed to load the accessibility references: data/accessibility.json: field menu.one_key_delay: must be 1 to "
     "60000 ms",
     "ONEKEY"},
    {"RobotAnimationWithoutShape", "robots.json", "animation: 999",
     "Failed to init RobotFactory: data/robots.json: robot type 1 field animation: 999 names no drawing with a shape"},
    {"RobotScaleNotANumber", "robots.json", "scale: nan",
     "Failed to init RobotFactory: data/robots.json: robot type 1 field scale: must be 0 \\(random\\) to 4"},
    {"RobotSpeedThroughWalls", "robots.json", "speed: 9",
     "Failed to init RobotFactory: data/robots.json: robot type [0-9]+ field speed: must be 0 to 8"},
    {"RobotSoundOfNoSound", "robots.json", "sound: 99",
     "data/robots.json: robot type 1 field sound: 99 is no sound of data/config.json"},
    // What a data file names must exist; the levels' files are read before any window shows.
    {"ConfigurationWithoutInputs", "config.json", "-inputs",
     "data/config.json: field game.inputs: no input configuration named INTRO"},
    {"ConfigurationWithoutDefaults", "config.json", "-defaults",
     "data/config.json: field defaults.key_w: \"\" is not a binding such as KEY:w, MOUSE:LMB or JPAD: B1"},
    {"ConfigurationWithoutShapeData", "config.json", "-shape_data", "data/config.json: field game.shape_data: missing"},
    {"LevelCollisionDataMissing", "config.json", "collision_data: \"nothere\"",
     "data/config.json: level 0 field collision_data: no file data/nothere.fb or data/nothere.json"},
    {"LevelTileAtlasNotAPicture", "config.json", "tile_atlas: \"robots.json\"",
     "data/config.json: level 0 field tile_atlas: data/robots.json: not a picture the game can read \\(unknown image "
     "type\\)"},
    {"CollisionSubShiftTooFine", "tilecollision.json", "sub_shift: 6",
     "data/config.json: level 0 field collision_data: data/tilecollision.json: field sub_shift: must be 0 to 2 for "
     "tiles of 32 x 32"},
    {"LevelRobotOfNoKind", "config.json", "type: 99",
     "data/config.json: level 0 field robots\\[0\\].type: 99 is no robot kind of data/robots.json"},
    // Every number of the tuning table in a range that plays: at 0 health the player never moved.
    {"PlayerHealthZero", "globals.json", "player_health: 0",
     "data/globals.json: field player_health: must be above 0, up to 1000000"},
    {"PlayerSpeedNotANumber", "globals.json", "player_speed: nan",
     "data/globals.json: field player_speed: must be above 0, up to 16"},
    {"OptionValueNotANumber", "globals.json", "value: nan",
     "data/globals.json: field option_values\\[0\\].values\\[0\\].value: START_LEVEL must be a whole number 0 to "
     "9999"},
    // Every name an input file uses leads somewhere; every key text is a key.
    {"IntroKeyOfNoName", "input/STANDARD/INTRO.json", "key: \"KEY_FOO\"",
     "Failed to create input INTRO from: data/input/STANDARD/INTRO.json: switch 0 field triggers\\[0\\].key: "
     "\"KEY_FOO\" is no key: one character, a name such as KEY_SPACE or a number 0 to 255"},
    {"IntroKeyCodePastAByte", "input/STANDARD/INTRO.json", "key: \"300\"",
     "Failed to create input INTRO from: data/input/STANDARD/INTRO.json: switch 0 field triggers\\[0\\].key: "
     "\"300\" is no key: one character, a name such as KEY_SPACE or a number 0 to 255"},
    {"IntroActionOfNoName", "input/STANDARD/INTRO.json", "name#3: \"SKIP\"",
     "Failed to create input INTRO from: data/input/STANDARD/INTRO.json: switch 0 field actions.press\\[0\\]: "
     "\"SKIP\" is no action"},
    {"IntroAliasOfNoName", "input/STANDARD/INTRO.json", "style: \"REF:NOTHING\"",
     "Failed to create input INTRO from: data/input/STANDARD/INTRO.json: area 1 HINT field style: no alias NOTHING"},
    {"IntroSwitchOfNoArea", "input/STANDARD/INTRO.json", "name: \"EVERYWHERE\"",
     "Failed to create input INTRO from: data/input/STANDARD/INTRO.json: switch 0 field areas\\[0\\]: no area "
     "ANYWHERE"},
    {"GameMoveOfNoDirection", "input/STANDARD/GAME.json", "param: \"UPP\"",
     "Failed to create input GAME from: data/input/STANDARD/GAME.json: switch 0 field actions.press\\[0\\]: "
     "START_MOVE \"UPP\": not directions UP, DN, LF or RT apart by blanks"},
    // Every action's parameter is one the screen showing the file acts on: a title choice of no page
    // left the menu dead, a controls row of no control stopped the game when taken, a pause choice
    // of no state ended the game, a volume of no bus did nothing.
    {"TitleChoiceOfNoPage", "input/STANDARD/TITLE.json", "param#5: \"SETTING\"",
     "Failed to create input TITLE from: data/input/STANDARD/TITLE.json: switch 4 field actions.press\\[0\\]: "
     "LOGIC_RETURN \"SETTING\": the TITLE state takes NEWGAME, CONTROLS, OPTIONS, HELP, QUIT or BACK, or a page it "
     "shows: TITLE or SETTINGS"},
    {"ControlsRowOfNoControl", "input/STANDARD/CONTROLS.json", "param#4: \"SET_FOO\"",
     "Failed to create input CONTROLS from: data/input/STANDARD/CONTROLS.json: switch 3 field "
     "actions.press\\[0\\]: LOGIC_RETURN \"SET_FOO\": the CONTROLS state takes DONE, BACK, DEFAULTS, SET_UP, SET_DN, "
     "SET_LF, SET_RT, SET_ACT0, SET_ACT1 or SET_ACT2, or a page it shows: CONTROLS"},
    {"PauseChoiceOfNoState", "input/STANDARD/PAUSE.json", "param#4: \"RESUM\"",
     "Failed to create input PAUSE from: data/input/STANDARD/PAUSE.json: switch 3 field actions.press\\[0\\]: "
     "LOGIC_RETURN \"RESUM\": the PAUSE state takes QUIT or RESUME"},
    {"VolumeOfNoBus", "input/STANDARD/SETTINGS.json", "param#8: \"MUZIC\"",
     "Failed to create input SETTINGS from: data/input/STANDARD/SETTINGS.json: switch 7 field "
     "actions.press\\[0\\]: SOUND_DEC \"MUZIC\": names no volume of the settings page \\(MASTER, EFFECT, MUSIC, "
     "SPEECH\\)"},
    {"PickerChoiceOfNoCommand", "INPUT-METHOD-PICK.json", "param#11: \"\"",
     "Failed to create input INPUT-METHOD from: data/INPUT-METHOD-PICK.json: switch 10 field "
     "actions.press\\[0\\]: LOGIC_RETURN \"\": names no command"},
    // Every method's files are read at the start, whichever method is chosen.
    {"AnotherMethodsGameOverGoingBack", "input/ONESWITCH/GAMEOVER.json", "param#1: \"BACK\"",
     "Failed to create input GAMEOVER from: data/input/ONESWITCH/GAMEOVER.json: switch 0 field "
     "actions.release\\[0\\]: LOGIC_RETURN \"BACK\": the GAMEOVER state takes DONE"},
    {"OptionOfNoOption", "input/HEADTRACKER/OPTIONS.json", "param#35: \"PAGE2_VAL_PUNCH\"",
     "Failed to create input OPTIONS from: data/input/HEADTRACKER/OPTIONS.json: switch 30 field "
     "actions.press\\[0\\]: OPTION_DEC \"PAGE2_VAL_PUNCH\": no option OPT_PUNCH with values in the tuning table",
     "HEADTRACKER"},
    // Shapes bounded and every one named there: shapes billions of units across took gigabytes.
    {"ShapeCoordinateOfBillions", "shapes.json", "points: [-2000000000",
     "Failed to init GameVectors: data/shapes.json: field sets\\[0\\].shapes\\[0\\] \\(shape "
     "1\\).graphic.outline\\[0\\].points\\[0\\]: must be -1024 to 1024"},
    {"AnimationOfAShapeGone", "shapes.json", "id: 999",
     "Failed to init GameVectors: data/shapes.json: field animations\\[0\\].frames\\[0\\].shape: 1 is no shape "
     "of set 0"},
    {"PowerUpOfNoDrawing", "globals.json", "drawing: 99",
     "data/globals.json: field powup_drops\\[0\\].drawing: 99 is no animation of data/shapes.json"},
    // A list the game needs, a key given twice, a value its type cannot hold: each was taken without a
    // word, and the game answered nothing, or drew or fought with whichever entry was kept.
    {"GameWithoutSwitches", "input/STANDARD/GAME.json", "-switches",
     "Failed to create input GAME from: data/input/STANDARD/GAME.json: field switches: missing: the screen would "
     "answer nothing"},
    {"ConfigurationWithoutFonts", "config.json", "-fonts", "data/config.json: field game.fonts: missing"},
    {"FontNamedTwice", "config.json", "name#3: \"DEFAULT\"",
     "data/config.json: field game.fonts\\[2\\].name: DEFAULT is given twice"},
    {"RobotTypeTwice", "robots.json", "type#2: 1",
     "Failed to init RobotFactory: data/robots.json: robot type 1 field type: given twice"},
    {"KeepAspectOfTwo", "config.json", "keep_aspect: 2",
     "Failed to load: data/config.json:[0-9]+: [0-9]+: error: field game.keep_aspect: must be true or false"},
    {"GlyphOfNoCharacter", "vectorfont.json", "code: -1",
     "Failed to init GameVectors: data/vectorfont.json: field glyphs\\[0\\].code: must be 32 to 126, a printable "
     "character"},
    // The game-over drawings are read at the start, not when a game ends.
    {"WonDrawingPastTheViews", "gameover-won.json", "layer: 5",
     "data/gameover-won.json: field placements\\[0\\].layer: must be 0 to 2"},
    {"LostDrawingOfNoDefinition", "gameover-lost.json", "definition: \"NOTHING\"",
     "data/gameover-lost.json: field placements\\[0\\].definition: no definition NOTHING"},
};

INSTANTIATE_TEST_SUITE_P(Values, BrokenData, ::testing::ValuesIn(kBrokenValues),
                         [](const auto& info) { return std::string(info.param.label); });

// A file the game reads that cannot be read (missing, empty, a folder, a device, a FIFO, far too
// large), and one it is to make that it cannot: one line naming the file and why, never a crash or
// a hang. What the game needs to run stops it (exit code 1); a sound or the settings it plays on
// without (exit code 0 once the window is closed).
struct BrokenFile {
    const char* label;
    // Breaks the work folder's copy of the data (data/fonts links to the system's fonts: never
    // written through), or its preferences.cfg.
    void (*prepare)(const std::string& workDir);
    std::string line;  // the whole of standard error but its line break, as a regex
    int exitCode;
    std::vector<std::string> arguments = {"-s", "0"};
    std::vector<std::string> environment = {};
};

void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.label; }

void replaceWithFolder(const std::string& path) {
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
}

// Every level's tile atlas, whichever level a new game starts on.
void nameTileAtlas(const std::string& workDir, const std::string& name) {
    const std::string path = workDir + "/data/config.json";
    const std::string text = E2E::readFile(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << std::regex_replace(text, std::regex("\"tile_atlas\": *\"[^\"]*\""), "\"tile_atlas\": \"" + name + "\"");
}

// Puts the text in the place of the first match of the pattern in data/config.json.
void changeConfig(const std::string& workDir, const std::string& pattern, const std::string& text) {
    const std::string path = workDir + "/data/config.json";
    const std::string config = E2E::readFile(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << std::regex_replace(config, std::regex(pattern), text, std::regex_constants::format_first_only);
}

std::string repeatedText(const std::string& text, size_t count) {
    std::string all;
    for (size_t i = 0; i < count; ++i) all += text;
    return all;
}

// Writes data/NAME.fb beside data/NAME.json: FlatBuffers' compiler encodes the JSON with one change
// made first.
void encodeChanged(const std::string& workDir, const std::string& schema, const std::string& name,
                   const std::string& from, const std::string& to) {
    std::string text = E2E::readFile(workDir + "/data/" + name + ".json");
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    const std::string folder = workDir + "/encoded";
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "/" + name + ".json", std::ios::binary) << text;
    const std::string command = std::string(ZELMO_FLATC) + " -b -o '" + folder + "' '" + workDir + "/data/" + schema +
                                "' '" + folder + "/" + name + ".json'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::filesystem::rename(folder + "/" + name + ".bin", workDir + "/data/" + name + ".fb");
}

// A file of that size (0 for an empty one) that takes no room on the disk, however large.
void makeSparseFile(const std::string& path, std::uintmax_t mebibytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).close();
    std::filesystem::resize_file(path, mebibytes << 20);
}

class BrokenFiles : public ::testing::TestWithParam<BrokenFile> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (script/test starts Xvfb)";
    }
};

TEST_P(BrokenFiles, AreNamedWithWhyInOneLine) {
    const BrokenFile& broken = GetParam();
    E2E::GameProcess game(broken.arguments, "INPUT_METHOD = STANDARD\n", /*linkData=*/false, broken.environment,
                          [&](const std::string& workDir) {
                              namespace fs = std::filesystem;
                              fs::copy(E2E::GameProcess::sourceDir() + "/data", workDir + "/data",
                                       fs::copy_options::recursive | fs::copy_options::copy_symlinks);
                              broken.prepare(workDir);
                          });
    int exitCode = -1;
    if (broken.exitCode == 0) {
        E2E::X11Window window;
        ASSERT_TRUE(window.waitFor(game.pid(), E2E::kStartTimeoutMs)) << game.standardError();
        // The line comes while the game starts; the window is closed once it is there.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2 * E2E::kStartTimeoutMs);
        while (game.running() && game.standardError().empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (game.running()) window.requestClose();
    }
    ASSERT_TRUE(game.waitForExit(2 * E2E::kStartTimeoutMs, exitCode)) << "still running: " << game.standardError();
    EXPECT_EQ(exitCode, broken.exitCode);
    EXPECT_THAT(game.standardError(), ::testing::MatchesRegex(broken.line + "\n"));
}

const std::vector<BrokenFile> kBrokenFiles = {
    {"ConfigurationEmpty", [](const std::string& w) { makeSparseFile(w + "/data/config.json", 0); },
     "Failed to load: data/config.json: empty", 1},
    {"ConfigurationIsAFolder", [](const std::string& w) { replaceWithFolder(w + "/data/config.json"); },
     "Failed to load: data/config.json: a folder", 1},
    {"ConfigurationPastTheLimit", [](const std::string& w) { makeSparseFile(w + "/data/config.json", 400); },
     "Failed to load: data/config.json: larger than 16 MiB", 1},
    {"SchemaMissing", [](const std::string& w) { std::filesystem::remove(w + "/data/config.fbs"); },
     "Failed to load schema:data/config.fbs: missing", 1},
    {"TileAtlasIsAFolder", [](const std::string& w) { nameTileAtlas(w, "sounds"); },
     "data/config.json: level 0 field tile_atlas: data/sounds: a folder", 1},
    {"TileAtlasEmpty",
     [](const std::string& w) {
         makeSparseFile(w + "/data/empty.png", 0);
         nameTileAtlas(w, "empty.png");
     },
     "data/config.json: level 0 field tile_atlas: data/empty.png: empty", 1},
    // Small files that held without bound what readers spend time and memory on: placing the
    // parser's fault took gigabytes, the robots ran the frame out of buffers, the speech was spoken
    // into 16 GB for two minutes, the atlas was decoded whole to learn its size.
    {"ConfigurationNestedEndlessly",
     [](const std::string& w) { std::ofstream(w + "/data/config.json") << std::string(100000, '['); },
     "Failed to load: data/config.json:1: 1: error: expecting: \\{ instead got: \\[", 1},
    {"RobotListOfAHundredThousand",
     [](const std::string& w) {
         changeConfig(w, "\"robots\": \\[", "\"robots\": [" + repeatedText("{\"type\": 5}, ", 100000));
     },
     "Failed to load: data/config.json: field game.levels\\[0\\].robots: [0-9]+ entries, more than 10000", 1},
    // Within the list limit, but more than a level may hold.
    {"LevelOfMoreRobotsThanItHolds",
     [](const std::string& w) {
         changeConfig(w, "\"robots\": \\[", "\"robots\": [" + repeatedText("{\"type\": 5}, ", 1001));
     },
     "data/config.json: level 0 field robots: [0-9]+ entries, more than 1000", 1},
    {"SpeechOfAMegabyte",
     [](const std::string& w) {
         changeConfig(w, "\"text\": \"Level complete.\"", "\"text\": \"" + std::string(1 << 20, 'a') + "\"");
     },
     "Failed to load: data/config.json: field game.sounds\\[15\\].sound.text: a text of 1048576 bytes, more than "
     "4096",
     1,
     {"-s", "1"},
     {"SDL_AUDIODRIVER=dummy"}},
    {"TileAtlasOfTooManyPixels",
     [](const std::string& w) {
         const int side = 4097;
         E2E::Picture{side, side, std::vector<uint8_t>(size_t(side) * side * 3, 0)}.savePng(w + "/data/huge.png");
         nameTileAtlas(w, "huge.png");
     },
     "data/config.json: level 0 field tile_atlas: data/huge.png: 4097 x 4097 pixels, more than 16777216 pixels in "
     "all",
     1},
    // Within the pixels in all, but wider than a texture the renderer is sure to make: it once
    // passed this check and stopped the game after NEW GAME. The header alone tells it.
    {"TileAtlasWiderThanTheRendererHolds",
     [](const std::string& w) {
         std::ofstream(w + "/data/wide.png", std::ios::binary)
             << std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\x01\0\x08\x06\0\0\0", 29)
             << std::string(4, '\0');
         nameTileAtlas(w, "wide.png");
     },
     "data/config.json: level 0 field tile_atlas: data/wide.png: 65535 x 256 pixels, more than the renderer is sure "
     "to hold \\(8192 a side\\)",
     1},
    // A megabyte whose pixel data inflates to a gigabyte played on at 1 GB: the atlas is inflated
    // no further than its 256 x 128 pixels need.
    {"TileAtlasOfPixelDataPastItsSize",
     [](const std::string& w) {
         std::ofstream(w + "/data/tiles.png", std::ios::binary | std::ios::trunc)
             << ZeroPng::file({256, 128, 8, 6, false}, uint64_t(1) << 30);
     },
     "data/config.json: level 0 field tile_atlas: data/tiles.png: holds more pixel data than its 256 x 128 pixels "
     "need",
     1},
    {"PreferencesPastTheLimit", [](const std::string& w) { makeSparseFile(w + "/preferences.cfg", 189); },
     "preferences.cfg: could not read the settings \\(larger than 1 MiB\\); using the defaults, and not saving "
     "over it",
     0},
    {"PreferencesIsAFifo",
     [](const std::string& w) {
         std::filesystem::remove(w + "/preferences.cfg");
         ::mkfifo((w + "/preferences.cfg").c_str(), 0600);
     },
     "preferences.cfg: could not read the settings \\(not a regular file\\); using the defaults, and not saving "
     "over it",
     0},
    {"SoundPastTheLimit",
     [](const std::string& w) { makeSparseFile(w + "/data/sounds/menu-move.wav", 400); },
     "data/sounds/menu-move.wav: larger than 16 MiB; playing on without it",
     0,
     {},
     {"SDL_AUDIODRIVER=dummy"}},
    // Opening it as libsndfile does would wait for a writer for ever.
    {"SoundIsAFifo",
     [](const std::string& w) {
         std::filesystem::remove(w + "/data/sounds/title.ogg");
         ::mkfifo((w + "/data/sounds/title.ogg").c_str(), 0600);
     },
     "data/sounds/title.ogg: not a regular file; playing on without it",
     0,
     {},
     {"SDL_AUDIODRIVER=dummy"}},
    {"OutInAMissingFolder",
     [](const std::string&) {},
     "Failed to create the out file: nosuch/out.txt: no such folder",
     1,
     {"-s", "0", "-o", "nosuch/out.txt"}},
    {"OutIsAFolder",
     [](const std::string& w) { std::filesystem::create_directory(w + "/outs"); },
     "Failed to create the out file: outs: a folder",
     1,
     {"-s", "0", "-o", "outs"}},
    // The out file is made empty: one of the game's own files was lost with it (StartAndQuit).
    {"OutIsTheDataFolder",
     [](const std::string&) {},
     "Failed to create the out file: data: a folder",
     1,
     {"-s", "0", "-o", "data"}},
    {"OutIsTheConfiguration",
     [](const std::string&) {},
     "Failed to create the out file: data/config.json: the game's configuration; the out file must be a file of its "
     "own",
     1,
     {"-s", "0", "-o", "data/config.json"}},
    {"OutAmongTheData",
     [](const std::string&) {},
     "Failed to create the out file: data/new.txt: in the game's data folder; the out file must be a file of its own",
     1,
     {"-s", "0", "-o", "data/new.txt"}},
    {"OutIsTheSettings",
     [](const std::string&) {},
     "Failed to create the out file: preferences.cfg: the game's settings file; the out file must be a file of its "
     "own",
     1,
     {"-s", "0", "-o", "preferences.cfg"}},
    // "-s" took "-o" for its value, and "out.txt" was told as an argument of no option.
    {"SoundTakingTheNextOption",
     [](const std::string&) {},
     "zelmo: the option -s needs a value, and -o that follows it is an option\n"
     "Usage: zelmo \\[CONFIG\\] \\[OPTIONS\\]; zelmo --help explains them\\.",
     1,
     {"-s", "-o", "out.txt"}},
    // A name echoed raw split the line, and its escape sequence cleared the terminal.
    {"ConfigurationNameOfControlCharacters",
     [](const std::string&) {},
     "Failed to load: data/con\\?fig\\?\\[2J.fb or data/con\\?fig\\?\\[2J.json: missing",
     1,
     {"data/con\nfig\x1b[2J", "-s", "0"}},
    // The encoded file, read before the text beside it, was told with no reason.
    {"EncodedConfigurationBesideTheText", [](const std::string& w) { std::ofstream(w + "/data/config.fb") << "junk"; },
     "Failed to load: data/config.fb: not a FlatBuffer of the schema's ConfigRoot \\(its verifier refused it\\); it "
     "is read before data/config.json beside it",
     1},
    // Refused in the text, a bool of 2 was taken as true from the encoded file made of it.
    {"EncodedRobotsWithABoolOfTwo",
     [](const std::string& w) {
         encodeChanged(w, "Robots.fbs", "robots", "\"targets_player\": true", "\"targets_player\": 2");
     },
     "Failed to load: data/robots.fb: field robots\\[[0-9]+\\].targets_player: must be true or false; it is read "
     "before data/robots.json beside it",
     1},
    {"EncodedConfigurationOfNoSchema",
     [](const std::string& w) { std::filesystem::rename(w + "/data/config.json", w + "/data/config.fb"); },
     "Failed to load: data/config.fb: not a FlatBuffer of the schema's ConfigRoot \\(its verifier refused it\\)", 1},
    // Both were "missing", and named without the extension.
    {"ConfigurationLinkLoop",
     [](const std::string& w) {
         std::filesystem::remove(w + "/data/config.json");
         std::filesystem::create_symlink("config.json", w + "/data/config.json");
     },
     "Failed to load: data/config.json: a link loop", 1},
    {"TuningTableLinkThatLeadsNowhere",
     [](const std::string& w) {
         std::filesystem::remove(w + "/data/globals.json");
         std::filesystem::create_symlink("nothere.json", w + "/data/globals.json");
     },
     "Failed to load: data/globals.json: a link that leads nowhere", 1},
    // The log came on a line of its own, an empty line after it, before the failure's line.
    {"ShaderThatDoesNotCompile",
     [](const std::string& w) { std::ofstream(w + "/data/vtx-color.fs.bin", std::ios::app) << "garbage;\n"; },
     "Failed to create shader from: data/vtx-color.vs.bin and data/vtx-color.fs.bin \\(fragment shader: [^\n]*\\)", 1},
    // The parser stops at a NUL byte and took the text before it for the whole file.
    {"TuningTableWithGarbageAfterANul",
     [](const std::string& w) {
         std::ofstream(w + "/data/globals.json", std::ios::binary | std::ios::app) << std::string("\0garbage", 8);
     },
     "Failed to load: data/globals.json:[0-9]+: [0-9]+: error: a NUL byte, which no JSON text holds", 1},
    // A picker of no choices showed a black window that answered nothing.
    {"PickerOfNothing", [](const std::string& w) { std::ofstream(w + "/data/INPUT-METHOD-PICK.json") << "{}"; },
     "Failed to create input INPUT-METHOD from: data/INPUT-METHOD-PICK.json: field switches: missing: the screen "
     "would answer nothing",
     1},
    // The game view's shaders were read only when a game started, and the game stopped then.
    {"GameShaderEmpty", [](const std::string& w) { makeSparseFile(w + "/data/copy.fs.bin", 0); },
     "Failed to create shader from: data/texture.vs.bin and data/copy.fs.bin \\(data/copy.fs.bin: empty\\)", 1},
    // Settings the game cannot use were taken without a word and saved back as they were.
    {"OptionPastItsValues",
     [](const std::string& w) {
         std::ofstream(w + "/preferences.cfg") << "INPUT_METHOD = STANDARD\nOPT_PUNCH_DMG = 99\n";
     },
     "preferences.cfg: OPT_PUNCH_DMG = 99 ignored \\(not an option index from 0 to [0-9]+\\); using 0", 0},
    {"WindowOfOnePixel",
     [](const std::string& w) {
         std::ofstream(w + "/preferences.cfg") << "INPUT_METHOD = STANDARD\nSCREEN_WIDTH = 1\nSCREEN_HEIGHT = 1\n";
     },
     "preferences.cfg: line 2: SCREEN_WIDTH = 1 ignored \\(not a window size: 320 x 240 to 16384 x 16384, or 0 x 0 "
     "for the desktop's\\); using 960\n"
     "preferences.cfg: line 3: SCREEN_HEIGHT = 1 ignored \\(not a window size: 320 x 240 to 16384 x 16384, or 0 x 0 "
     "for the desktop's\\); using 720",
     0},
    {"PreferencesLinkToNothing",
     [](const std::string& w) {
         std::filesystem::remove(w + "/preferences.cfg");
         std::filesystem::create_symlink("kept.cfg", w + "/preferences.cfg");
     },
     "preferences.cfg: links to kept.cfg, which is missing; using the defaults, and saving them there", 0},
    // A folder of sounds that is not there, or holds none of them: one line for the folder.
    {"SoundFolderMissing",
     [](const std::string& w) { std::filesystem::remove_all(w + "/data/sounds"); },
     "data/sounds: missing; playing on without its 41 sounds",
     0,
     {},
     {"SDL_AUDIODRIVER=dummy"}},
    {"SoundFolderEmpty",
     [](const std::string& w) {
         std::filesystem::remove_all(w + "/data/sounds");
         std::filesystem::create_directory(w + "/data/sounds");
     },
     "data/sounds: none of its 41 sounds could be loaded \\(each missing\\); playing on without them",
     0,
     {},
     {"SDL_AUDIODRIVER=dummy"}},
    // An empty configuration name was looked for as a file of no name: "Failed to load: : missing".
    {"ConfigurationNameEmpty",
     [](const std::string&) {},
     "zelmo: the configuration named first is empty: name one without its extension, such as data/config\n"
     "Usage: zelmo \\[CONFIG\\] \\[OPTIONS\\]; zelmo --help explains them\\.",
     1,
     {"", "-s", "0"}},
    // ALSA with no device to open (an empty configuration, whatever the machine has): its own
    // lines stay off the terminal, and the game's one line stands alone.
    {"AlsaWithoutADevice",
     [](const std::string&) {},
     "No sound device could be opened: playing without sound\\.",
     0,
     {},
     {"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=/dev/null"}},
    // So with sndio, which writes a line of its own when its ALSA device does not open.
    {"SndioWithoutADevice",
     [](const std::string&) {},
     "No sound device could be opened: playing without sound\\.",
     0,
     {},
     {"SDL_AUDIODRIVER=sndio", "AUDIODEVICE=rsnd/default", "ALSA_CONFIG_PATH=/dev/null"}},
};

INSTANTIATE_TEST_SUITE_P(Files, BrokenFiles, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
