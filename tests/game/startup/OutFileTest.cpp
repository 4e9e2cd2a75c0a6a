#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/util/Files.h"
#include "game/startup/OutFile.h"
#include "tests/engine/util/TempFolder.h"

namespace {

// From the repository root, whose data/ the game reads; the player's own files in a folder of
// their own, "@" standing for it. The out file is made empty: one of the game's own files was lost.
// A refused name that was not there was left behind as an empty file: a new name among the data,
// or the configuration's own (the next start read it), made through a link too.
struct OutCase {
    const char* label;
    const char* out;
    std::string told;  // after the out file's name; empty when it may be made
    const char* configName = "data/config";
};

std::string own(const std::string& what) { return what + "; the out file must be a file of its own"; }

void PrintTo(const OutCase& outCase, std::ostream* out) { *out << outCase.label; }

std::string inFolder(const TempFolder& folder, const std::string& name) {
    return name[0] == '@' ? folder.path(name.substr(1)) : name;
}

// What a file holds, with a mark for none, so that one made empty shows.
std::string held(const std::string& path) {
    std::error_code none;
    if (!std::filesystem::exists(path, none)) return "(none)";
    if (std::filesystem::is_directory(path, none)) return "(folder)";
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class OutFile : public ::testing::TestWithParam<OutCase> {};

TEST_P(OutFile, IsNoneOfTheGamesOwnFiles) {
    const OutCase& outCase = GetParam();
    TempFolder folder;
    folder.write("prefs.cfg", "INPUT_METHOD = STANDARD\n");
    folder.write("mine.txt", "mine");
    std::filesystem::create_symlink(std::filesystem::absolute("data/globals.json"), folder.path("tuning-link.json"));
    std::filesystem::create_symlink(std::filesystem::absolute("data/none.txt"), folder.path("dangling-link.txt"));
    std::filesystem::create_symlink("prefs.cfg", folder.path("prefs-link.cfg"));
    std::filesystem::create_symlink("mine.fb", folder.path("config-link.txt"));
    const std::string out = inFolder(folder, outCase.out);
    const std::string before = held(out);
    std::string reason;
    const int descriptor =
        Zelmo::createOutFile(out, inFolder(folder, outCase.configName), folder.path("prefs.cfg"), reason);
    if (descriptor >= 0) ::close(descriptor);
    EXPECT_EQ(reason, outCase.told);
    EXPECT_EQ(held(out), outCase.told.empty() ? "" : before);
    // Never left among the repository's data, should a case fail.
    std::error_code none;
    std::filesystem::remove("data/new.txt", none);
    std::filesystem::remove("data/none.txt", none);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutFile,
    ::testing::Values(
        OutCase{"APlayersFile", "@mine.txt", ""}, OutCase{"ANewFile", "@new.txt", ""},
        OutCase{"TheConfiguration", "data/config.json", own("the game's configuration")},
        OutCase{"TheConfigurationByAnotherName", "./data/../data/config.json", own("the game's configuration")},
        // Not there yet: the game reads it once made.
        OutCase{"TheConfigurationsEncodedForm", "@mine.fb", own("the game's configuration"), "@mine"},
        OutCase{"AConfigurationOutsideTheData", "@mine.txt", own("the game's configuration"), "@mine.txt"},
        OutCase{"ALinkToTheConfigurationNotMadeYet", "@config-link.txt", own("the game's configuration"), "@mine"},
        OutCase{"TheDataFolder", "data", "a folder"},
        OutCase{"ADataFile", "data/globals.json", own("in the game's data folder")},
        OutCase{"ASoundNotReadYet", "data/sounds/punch.wav", own("in the game's data folder")},
        OutCase{"ANewFileAmongTheData", "data/new.txt", own("in the game's data folder")},
        // The fonts are in a folder the data links to.
        OutCase{"AFileOfAFolderLinkedFromTheData", "data/fonts/DejaVuSans.ttf", own("in the game's data folder")},
        OutCase{"ALinkToADataFile", "@tuning-link.json", own("in the game's data folder")},
        OutCase{"ALinkIntoTheDataThatLeadsNowhere", "@dangling-link.txt", own("in the game's data folder")},
        OutCase{"TheSettings", "@prefs.cfg", own("the game's settings file")},
        OutCase{"ALinkToTheSettings", "@prefs-link.cfg", own("the game's settings file")}),
    [](const auto& info) { return std::string(info.param.label); });

// A link in the data folder to / made every file the game's own (and the game walk the whole file
// system first); one to a folder elsewhere made its whole tree so. What the game reads is judged:
// the data folder's own tree and the files at the top of a folder it links to, and any file read.
TEST(OutFileBesideLinksInTheData, IsRefusedOnlyWhereTheGameReads) {
    TempFolder folder;
    const std::filesystem::path startedIn = std::filesystem::current_path();
    std::filesystem::create_directories(folder.path("data"));
    std::filesystem::create_directories(folder.path("outside/deep"));
    folder.write("data/config.json", "{}");
    folder.write("outside/top.txt", "top");
    folder.write("outside/deep/out.txt", "out");
    folder.write("read.json", "{}");
    std::filesystem::create_symlink("/", folder.path("data/root"));
    std::filesystem::create_symlink(folder.path("outside"), folder.path("data/outside"));
    std::filesystem::current_path(folder.path(""));
    std::string contents, reason;
    ASSERT_TRUE(Util::readFile("read.json", 64, contents, reason)) << reason;
    const std::pair<const char*, std::string> cases[] = {
        {"out.txt", ""},
        {"outside/deep/out.txt", ""},
        {"outside/top.txt", own("in the game's data folder")},
        {"read.json", own("a file the game reads")},
    };
    for (const auto& [out, told] : cases) {
        const int descriptor = Zelmo::createOutFile(out, "data/config", "preferences.cfg", reason);
        if (descriptor >= 0) ::close(descriptor);
        EXPECT_EQ(reason, told) << out;
    }
    std::filesystem::current_path(startedIn);
    EXPECT_EQ(folder.read("outside/top.txt"), "top");
    EXPECT_EQ(folder.read("read.json"), "{}");
}

}  // namespace
