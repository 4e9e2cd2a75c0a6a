#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "engine/util/Files.h"
#include "game/config/Config.h"
#include "game/config/Preferences.h"
#include "game/config/Settings.h"
#include "tests/engine/util/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Zelmo;

// What the game needs to start, in a working folder of the test's own: a link or a hard link to
// the game's data there may be written through by a fault, and a test must never lose the
// repository's data.
class SettingsOverOwnFiles : public ::testing::Test {
protected:
    TempFolder m_folder;
    fs::path m_startedIn = fs::current_path();

    void SetUp() override {
        fs::create_directory(m_folder.path("data"));
        fs::create_directory(m_folder.path("data/fonts"));
        for (const char* name : {"data/config.fbs", "data/config.json", "data/robots.json"}) {
            fs::copy_file(m_startedIn / name, m_folder.path(name));
        }
        fs::current_path(m_folder.path(""));
    }
    void TearDown() override {
        fs::current_path(m_startedIn);
        unloadConfig();
        settings().clear();
    }

    // Every file in the working folder with its contents; a link as where it leads.
    std::map<std::string, std::string> everything() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_folder.path(""))) {
            const std::string name = fs::relative(entry.path(), m_folder.path("")).string();
            if (entry.is_symlink()) {
                files[name] = "-> " + fs::read_symlink(entry.path()).string();
            } else if (entry.is_regular_file()) {
                files[name] = m_folder.read(name);
            } else {
                files[name] = "folder";
            }
        }
        return files;
    }
};

struct OwnFileCase {
    const char* label;
    void (*arrange)();
    std::string told;  // the one line the player sees, from start to quit
};

void PrintTo(const OwnFileCase& c, std::ostream* out) { *out << c.label; }

class SettingsFile : public SettingsOverOwnFiles, public ::testing::WithParamInterface<OwnFileCase> {};

// The settings file, or the name it is first written to, leads to one of the game's own files:
// saving the settings replaced the configuration or a data file with them, or put the link itself
// in the settings' place. Nothing is read from it and nothing written; one line says why.
TEST_P(SettingsFile, ThatIsOneOfTheGamesOwnIsNeitherReadNorWritten) {
    GetParam().arrange();
    const auto before = everything();
    ::testing::internal::CaptureStderr();
    loadConfig("data/config", kPreferencesFile);
    setPref("VOL_MUSIC", "10");
    EXPECT_FALSE(savePreferences(kPreferencesFile));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), GetParam().told + "\n");
    EXPECT_EQ(everything(), before);
}

const std::string kOwn = "; the settings file must be a file of its own";
const std::string kNotRead = "preferences.cfg: not read (";
const std::string kDefaults = kOwn + "); using the defaults, and not saving over it";

INSTANTIATE_TEST_SUITE_P(
    Preferences, SettingsFile,
    ::testing::Values(
        OwnFileCase{"LinkToTheConfiguration", [] { fs::create_symlink("data/config.json", kPreferencesFile); },
                    kNotRead + "the game's configuration" + kDefaults},
        OwnFileCase{"HardLinkToTheConfiguration", [] { fs::create_hard_link("data/config.json", kPreferencesFile); },
                    kNotRead + "the game's configuration" + kDefaults},
        OwnFileCase{"LinkToALinkToTheConfiguration",
                    [] {
                        fs::create_symlink("data/config.json", "inner");
                        fs::create_symlink("inner", kPreferencesFile);
                    },
                    kNotRead + "the game's configuration" + kDefaults},
        OwnFileCase{"LinkToADataFile", [] { fs::create_symlink("data/robots.json", kPreferencesFile); },
                    kNotRead + "in the game's data folder" + kDefaults},
        OwnFileCase{"HardLinkToADataFile", [] { fs::create_hard_link("data/robots.json", kPreferencesFile); },
                    kNotRead + "in the game's data folder" + kDefaults},
        // Saving made the file where the link leads.
        OwnFileCase{"LinkToANewDataFile", [] { fs::create_symlink("data/settings.cfg", kPreferencesFile); },
                    kNotRead + "in the game's data folder" + kDefaults},
        OwnFileCase{"LinkToTheDataFolder", [] { fs::create_symlink("data", kPreferencesFile); },
                    kNotRead + "the game's data folder" + kDefaults},
        OwnFileCase{"LinkToAFolderInTheData", [] { fs::create_symlink("data/fonts", kPreferencesFile); },
                    kNotRead + "in the game's data folder" + kDefaults}),
    [](const auto& info) { return std::string(info.param.label); });

// A settings file kept elsewhere through a link is still saved through it. What is left beside it
// or beside the link by the names the settings were once first written to is kept as it is:
// removed, a player's file was lost; a link there was once written through.
TEST_F(SettingsOverOwnFiles, LinksThatLeadElsewhereStillServe) {
    fs::create_directory("elsewhere");
    std::ofstream("elsewhere/settings.cfg") << "VOL_MUSIC = 40\n";
    std::ofstream("elsewhere/settings.cfg.tmp") << "mine\n";
    fs::create_symlink("elsewhere/settings.cfg", kPreferencesFile);
    fs::create_symlink("data/robots.json", kPreferencesFile + ".tmp");
    // Neither walked nor taken for the game's own: every file would have been.
    fs::create_symlink("/", "data/root");
    auto before = everything();
    ::testing::internal::CaptureStderr();
    loadConfig("data/config", kPreferencesFile);
    setPref("VOL_SOUND", "10");
    EXPECT_TRUE(savePreferences(kPreferencesFile));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    const std::string saved = m_folder.read("elsewhere/settings.cfg");
    EXPECT_NE(saved.find("VOL_MUSIC = 40\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("VOL_SOUND = 10\n"), std::string::npos) << saved;
    before["elsewhere/settings.cfg"] = saved;
    EXPECT_EQ(everything(), before);
}

// The settings that lead to a file the game read are not saved over it, wherever it is.
TEST_F(SettingsOverOwnFiles, AreNotSavedOverAFileTheGameRead) {
    fs::create_directory("elsewhere");
    std::ofstream("elsewhere/level.json") << "{}\n";
    fs::create_symlink("elsewhere/level.json", kPreferencesFile);
    ::testing::internal::CaptureStderr();
    loadConfig("data/config", kPreferencesFile);
    std::string contents, reason;
    ASSERT_TRUE(Util::readFile("elsewhere/level.json", 64, contents, reason)) << reason;
    EXPECT_FALSE(savePreferences(kPreferencesFile));
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("preferences.cfg: could not save the settings (elsewhere/level.json: a file the game reads" +
                        kOwn + ")\n"),
              std::string::npos)
        << told;
    EXPECT_EQ(m_folder.read("elsewhere/level.json"), "{}\n");
}

// Makes `name` a link to `target` in one step, as a player's tool that swaps links would.
void relink(const std::string& target, const std::string& name) {
    const std::string swapping = name + ".swapping";
    fs::remove(swapping);
    fs::create_symlink(target, swapping);
    fs::rename(swapping, name);
}

// The settings were judged by their name and then read by that name again: with the name flipping
// between the player's file and the configuration, the configuration was read as the settings,
// with a line for each of its lines "ignored". What was judged is what is read, whatever the name
// leads to meanwhile.
TEST_F(SettingsOverOwnFiles, ANameThatFlipsToTheConfigurationIsNeverReadAsTheSettings) {
    std::ofstream("mine.cfg") << "VOL_MUSIC = 40\n";
    relink("mine.cfg", kPreferencesFile);
    loadConfig("data/config", kPreferencesFile);
    std::atomic<bool> flipping{true};
    std::thread flipper([&flipping] {
        for (int flip = 0; flipping; ++flip) relink(flip % 2 ? "data/config.json" : "mine.cfg", kPreferencesFile);
    });
    ::testing::internal::CaptureStderr();
    constexpr int kLoads = 200;
    for (int load = 0; load < kLoads; ++load) loadPreferences(kPreferencesFile);
    const std::string told = ::testing::internal::GetCapturedStderr();
    flipping = false;
    flipper.join();
    EXPECT_EQ(told.find("ignored"), std::string::npos) << told.substr(0, 1000);
}

}  // namespace
