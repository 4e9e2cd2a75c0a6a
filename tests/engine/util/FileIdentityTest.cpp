#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/util/FileIdentity.h"
#include "engine/util/Files.h"
#include "tests/engine/util/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A folder of the game's files beside the player's: "game/" holds files, a folder of its own, a
// folder linked from elsewhere ("game/linked" leads to "elsewhere", which holds a folder of its
// own), a link to / and a link back up.
class FileIdentity : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_folder.path("game/inner"));
        fs::create_directories(m_folder.path("elsewhere/deep"));
        m_folder.write("game/file.json", "{}");
        m_folder.write("game/inner/level.json", "{}");
        m_folder.write("elsewhere/font.ttf", "font");
        m_folder.write("elsewhere/deep/mine.txt", "mine");
        m_folder.write("mine.txt", "mine");
        link(m_folder.path("elsewhere"), "game/linked");
        link("/", "game/root");
        link("..", "game/inner/up");
        link("../mine.txt", "game/to-mine.txt");
    }

    std::string path(const std::string& name) const { return m_folder.path(name); }
    void link(const std::string& target, const std::string& name) const { fs::create_symlink(target, path(name)); }
    Util::FileId id(const std::string& name) const {
        Util::FileId found{};
        EXPECT_TRUE(Util::fileId(path(name), found)) << name;
        return found;
    }

    TempFolder m_folder;
};

// The game's files are those in its folder and in its folders, and those of a folder it links to
// (its fonts); nothing a link leads further into is walked: a link to / made every file the
// game's own, and walking the file system kept the window waiting for seconds.
TEST_F(FileIdentity, AFolderHoldsItsOwnTreeAndOneLevelOfWhatItLinksTo) {
    const Util::FolderContents contents = Util::folderContents(path("game"));
    for (const char* name : {"game/file.json", "game/inner/level.json", "elsewhere/font.ttf", "mine.txt"}) {
        EXPECT_EQ(contents.files.count(id(name)), 1u) << name;
    }
    EXPECT_EQ(contents.files.count(id("elsewhere/deep/mine.txt")), 0u);
    for (const char* name : {"game", "game/inner"}) EXPECT_EQ(contents.folders.count(id(name)), 1u) << name;
    for (const char* name : {"", "elsewhere", "elsewhere/deep"})
        EXPECT_EQ(contents.folders.count(id(name)), 0u) << name;
    Util::FileId top{};
    ASSERT_TRUE(Util::fileId("/", top));
    EXPECT_EQ(contents.folders.count(top), 0u);
    EXPECT_LT(contents.files.size() + contents.folders.size(), 100u);
}

// The settings are read as the player's: remembered as a file the game reads, they could never be
// saved again.
TEST_F(FileIdentity, TheGateRemembersWhatTheGameReadsNotThePlayersFile) {
    const std::string data = m_folder.write("read.json", "{}");
    const std::string settings = m_folder.write("settings.cfg", "A = 1\n");
    EXPECT_FALSE(Util::isReadFile(AT_FDCWD, path("read.json")));
    std::string contents, reason;
    ASSERT_TRUE(Util::readFile(data, 64, contents, reason)) << reason;
    ASSERT_TRUE(Util::readPlayersFile(settings, 64, {}, contents, reason)) << reason;
    EXPECT_TRUE(Util::isReadFile(AT_FDCWD, path("read.json")));
    EXPECT_FALSE(Util::isReadFile(AT_FDCWD, path("settings.cfg")));
    EXPECT_FALSE(Util::isReadFile(AT_FDCWD, path("mine.txt")));
}

// A file made after one the game read was removed may be given its number: taken for the file
// the game read, a new out file or settings file by any name was refused as one. Files are made
// until one has the number (the file system gives it back at once, or the case is not met).
TEST_F(FileIdentity, AFileGivenTheNumberOfOneReadAndRemovedIsNotTakenForIt) {
    std::string contents, reason;
    ASSERT_TRUE(Util::readFile(m_folder.write("read.json", "{}"), 64, contents, reason)) << reason;
    const Util::FileId read = id("read.json");
    fs::remove(path("read.json"));
    constexpr int kMostFiles = 100;
    for (int made = 0; made < kMostFiles; ++made) {
        const std::string name = "new-" + std::to_string(made);
        m_folder.write(name, "new");
        if (id(name) != read) continue;
        EXPECT_FALSE(Util::isReadFile(AT_FDCWD, path(name)));
        return;
    }
    GTEST_SKIP() << "the file system gave no file the number of the one removed";
}

}  // namespace
