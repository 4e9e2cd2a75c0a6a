#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/startup/OutFile.h"
#include "tests/engine/util/TempFolder.h"

namespace {

// From the repository root, whose data/ the game reads; the player's own files in a folder of
// their own, "@" standing for it. The out file is made empty: one of the game's own files was lost.
struct OutCase {
    const char* label;
    const char* out;
    const char* conflict;  // after the out file's name; empty when it may be made
    const char* configName = "data/config";
};

void PrintTo(const OutCase& outCase, std::ostream* out) { *out << outCase.label; }

std::string inFolder(const TempFolder& folder, const std::string& name) {
    return name[0] == '@' ? folder.path(name.substr(1)) : name;
}

class OutFile : public ::testing::TestWithParam<OutCase> {};

TEST_P(OutFile, IsNoneOfTheGamesOwnFiles) {
    const OutCase& outCase = GetParam();
    TempFolder folder;
    folder.write("prefs.cfg", "INPUT_METHOD = STANDARD\n");
    folder.write("mine.txt", "");
    std::filesystem::create_symlink(std::filesystem::absolute("data/globals.json"), folder.path("tuning-link.json"));
    std::filesystem::create_symlink(std::filesystem::absolute("data/none.txt"), folder.path("dangling-link.txt"));
    std::filesystem::create_symlink("prefs.cfg", folder.path("prefs-link.cfg"));
    const std::string kOwn = "; the out file must be a file of its own";
    const std::string conflict = outCase.conflict;
    EXPECT_EQ(Zelmo::outFileConflict(inFolder(folder, outCase.out), inFolder(folder, outCase.configName),
                                     folder.path("prefs.cfg")),
              conflict.empty() ? "" : conflict + kOwn);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutFile,
    ::testing::Values(OutCase{"APlayersFile", "@mine.txt", ""}, OutCase{"ANewFile", "@new.txt", ""},
                      OutCase{"TheConfiguration", "data/config.json", "the game's configuration"},
                      OutCase{"TheConfigurationByAnotherName", "./data/../data/config.json",
                              "the game's configuration"},
                      // Not there yet: the game reads it once made.
                      OutCase{"TheConfigurationsEncodedForm", "@mine.fb", "the game's configuration", "@mine"},
                      OutCase{"AConfigurationOutsideTheData", "@mine.txt", "the game's configuration", "@mine.txt"},
                      OutCase{"TheDataFolder", "data", "the game's data folder"},
                      OutCase{"ADataFile", "data/globals.json", "in the game's data folder"},
                      OutCase{"ANewFileAmongTheData", "data/new.txt", "in the game's data folder"},
                      OutCase{"AFolderLinkedFromTheData", "data/fonts/new.ttf", "in the game's data folder"},
                      OutCase{"ALinkToADataFile", "@tuning-link.json", "in the game's data folder"},
                      OutCase{"ALinkIntoTheDataThatLeadsNowhere", "@dangling-link.txt", "in the game's data folder"},
                      OutCase{"TheSettings", "@prefs.cfg", "the game's settings file"},
                      OutCase{"ALinkToTheSettings", "@prefs-link.cfg", "the game's settings file"},
                      OutCase{"TheSettingsFirstWrittenName", "@prefs.cfg.tmp", "the game's settings file"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
