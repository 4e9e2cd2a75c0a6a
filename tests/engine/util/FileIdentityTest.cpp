#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/util/FileIdentity.h"
#include "tests/engine/util/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A folder of the game's files beside one of the player's: "game/" holds a file and a folder
// linked from elsewhere ("game/linked" leads to "elsewhere").
class FileIdentity : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_folder.path("game/inner"));
        fs::create_directory(m_folder.path("elsewhere"));
        m_folder.write("game/file.json", "{}");
        m_folder.write("elsewhere/font.ttf", "font");
        m_folder.write("mine.txt", "mine");
        fs::create_directory_symlink(m_folder.path("elsewhere"), m_folder.path("game/linked"));
        // A link back up must not walk for ever.
        fs::create_directory_symlink("..", m_folder.path("game/inner/up"));
    }

    std::string path(const std::string& name) const { return m_folder.path(name); }
    void link(const std::string& target, const std::string& name) const { fs::create_symlink(target, path(name)); }

    TempFolder m_folder;
};

TEST_F(FileIdentity, SameFileByWhatItIsNotByItsName) {
    link("game/file.json", "link.json");
    link("game/none.json", "dangling.json");
    fs::create_hard_link(path("game/file.json"), path("hard.json"));
    EXPECT_TRUE(Util::sameFile(path("game/file.json"), path("game/file.json")));
    EXPECT_TRUE(Util::sameFile(path("game/../game/./file.json"), path("game/file.json")));
    EXPECT_TRUE(Util::sameFile(path("link.json"), path("game/file.json")));
    EXPECT_TRUE(Util::sameFile(path("hard.json"), path("game/file.json")));
    // Not there yet: the place a link by the name leads to.
    EXPECT_TRUE(Util::sameFile(path("dangling.json"), path("game/none.json")));
    EXPECT_TRUE(Util::sameFile(path("game/inner/../none.json"), path("game/none.json")));
    EXPECT_FALSE(Util::sameFile(path("mine.txt"), path("game/file.json")));
    EXPECT_FALSE(Util::sameFile(path("game/none.json"), path("game/other.json")));
}

TEST_F(FileIdentity, LeadsIntoFolderThroughEveryLink) {
    link("game/none.txt", "dangling.txt");
    link("elsewhere/font.ttf", "font-link.ttf");
    for (const char* name :
         {"game", "game/file.json", "game/inner", "game/new.txt", "game/linked/font.ttf", "game/linked/new.ttf",
          "elsewhere/font.ttf", "elsewhere/new.ttf", "font-link.ttf", "dangling.txt"}) {
        EXPECT_TRUE(Util::leadsIntoFolder(path(name), path("game"))) << name;
    }
    for (const char* name : {"mine.txt", "new.txt", "", "game/missing/new.txt"}) {
        EXPECT_FALSE(Util::leadsIntoFolder(path(name), path("game"))) << name;
    }
}

}  // namespace
