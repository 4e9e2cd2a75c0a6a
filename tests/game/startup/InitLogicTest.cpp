#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/shell/AppContext.h"
#include "game/config/Config.h"
#include "game/startup/InitLogic.h"
#include "tests/engine/util/TempFolder.h"

namespace {

// A data folder that is the shipped one except for an accessibility file with a misspelt field.
TEST(InitLogicDeathTest, AccessibilityReferencesThatDoNotLoadStopTheStartNamingTheFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path("data"));
    for (const char* schema : {"Accessibility.fbs", "InputConfig.fbs"}) {
        std::filesystem::create_symlink(std::filesystem::absolute(std::string("data/") + schema),
                                        folder.path("data/") + schema);
    }
    folder.write("data/accessibility.json", "{\n  menu: {},\n  gaem: {}\n}\n");
    EXPECT_EXIT(
        {
            if (chdir(folder.path("").c_str()) != 0) std::_Exit(2);
            AppContext context(false, 640, 480, false, 60, 0);
            Zelmo::InitLogic(context).loadInputs();
        },
        ::testing::ExitedWithCode(1),
        "^Failed to load the accessibility references: data/accessibility.json:3: 9: error: field gaem: unknown field: "
        "gaem\n$");
}

// A configuration that lists a sound that loads, one whose file is missing and one whose file is
// no sound: the two are left out, each named in one line, and the start goes on.
TEST(InitLogicDeathTest, SoundsThatDoNotLoadAreNamedAndLeftOut) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path("data/sounds"));
    std::filesystem::create_symlink(std::filesystem::absolute("data/config.fbs"), folder.path("data/config.fbs"));
    std::filesystem::copy_file("data/sounds/punch.wav", folder.path("data/sounds/punch.wav"));
    folder.write("data/sounds/broken.ogg", "OggS, and nothing after it");
    folder.write("data/config.json", R"({game: {title: "T", sounds: [
        {id: 1, sound_type: "WavSound", sound: {file: "sounds/punch.wav"}},
        {id: 2, sound_type: "WavSound", sound: {file: "sounds/missing.wav"}},
        {id: 3, sound_type: "StreamSound", sound: {file: "sounds/broken.ogg"}}]}})");
    EXPECT_EXIT(
        {
            if (chdir(folder.path("").c_str()) != 0) std::_Exit(2);
            Zelmo::loadConfig("data/config");
            AppContext context(true, 640, 480, false, 60, 0);
            Zelmo::InitLogic(context).loadSounds();
            const Sound::SoundController& sound = context.soundController();
            std::_Exit(sound.find(1) && !sound.find(2) && !sound.find(3) ? 0 : 3);
        },
        ::testing::ExitedWithCode(0),
        "^data/sounds/missing\\.wav: missing; playing on without it\n"
        "data/sounds/broken\\.ogg: not a sound the game can read; playing on without it\n$");
}

// Sounds of a folder that cannot be read, or none of whose several sounds loads, are told in one
// line naming the folder and why, not in one line for each of its sounds; the game plays on.
struct SoundFolderCase {
    const char* label;
    // Breaks the data folder, which holds the four sounds the configuration names.
    void (*prepare)(const TempFolder& folder);
    std::string lines;  // all of standard error, as a regex
};

void PrintTo(const SoundFolderCase& c, std::ostream* out) { *out << c.label; }

class SoundFolderDeathTest : public ::testing::TestWithParam<SoundFolderCase> {};

TEST_P(SoundFolderDeathTest, AreToldInFewLinesNamingTheFileOrFolderAndWhy) {
    TempFolder folder;
    for (const char* sub : {"data/sounds", "data/music"}) std::filesystem::create_directories(folder.path(sub));
    std::filesystem::create_symlink(std::filesystem::absolute("data/config.fbs"), folder.path("data/config.fbs"));
    for (const char* file : {"sounds/a.wav", "sounds/b.wav", "sounds/c.wav", "music/d.wav"}) {
        std::filesystem::copy_file("data/sounds/punch.wav", folder.path(std::string("data/") + file));
    }
    folder.write("data/config.json", R"({game: {title: "T", sounds: [
        {id: 1, sound_type: "WavSound", sound: {file: "sounds/a.wav"}},
        {id: 2, sound_type: "WavSound", sound: {file: "sounds/b.wav"}},
        {id: 3, sound_type: "StreamSound", sound: {file: "sounds/c.wav"}},
        {id: 4, sound_type: "WavSound", sound: {file: "music/d.wav"}}]}})");
    GetParam().prepare(folder);
    EXPECT_EXIT(
        {
            if (chdir(folder.path("").c_str()) != 0) std::_Exit(2);
            Zelmo::loadConfig("data/config");
            AppContext context(true, 640, 480, false, 60, 0);
            Zelmo::InitLogic(context).loadSounds();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "^" + GetParam().lines + "$");
}

void removeSounds(const TempFolder& folder) { std::filesystem::remove_all(folder.path("data/sounds")); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundFolderDeathTest,
    ::testing::Values(
        SoundFolderCase{"FolderMissing", removeSounds, "data/sounds: missing; playing on without its 3 sounds\n"},
        SoundFolderCase{"FolderIsAFile",
                        [](const TempFolder& folder) {
                            removeSounds(folder);
                            folder.write("data/sounds", "not a folder");
                        },
                        "data/sounds: not a folder; playing on without its 3 sounds\n"},
        SoundFolderCase{"EverySoundMissing",
                        [](const TempFolder& folder) {
                            removeSounds(folder);
                            std::filesystem::create_directory(folder.path("data/sounds"));
                        },
                        "data/sounds: none of its 3 sounds could be loaded \\(each missing\\); playing on without "
                        "them\n"},
        SoundFolderCase{"EverySoundBrokenSomeWay",
                        [](const TempFolder& folder) {
                            folder.write("data/sounds/a.wav", "");
                            std::filesystem::remove(folder.path("data/sounds/b.wav"));
                            folder.write("data/sounds/c.wav", "");
                        },
                        "data/sounds: none of its 3 sounds could be loaded \\(the first, data/sounds/a\\.wav: "
                        "empty\\); playing on without them\n"},
        // Some of a folder's sounds for one reason are counted in one line; the one sound of a
        // folder is named.
        SoundFolderCase{"SomeSoundsMissing",
                        [](const TempFolder& folder) {
                            std::filesystem::remove(folder.path("data/sounds/a.wav"));
                            std::filesystem::remove(folder.path("data/sounds/c.wav"));
                        },
                        "data/sounds: 2 of its 3 sounds could not be loaded \\(each missing\\); playing on "
                        "without them\n"},
        SoundFolderCase{"TheOneSoundOfAFolderMissing",
                        [](const TempFolder& folder) { std::filesystem::remove_all(folder.path("data/music")); },
                        "data/music/d\\.wav: missing; playing on without it\n"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
