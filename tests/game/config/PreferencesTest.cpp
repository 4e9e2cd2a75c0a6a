/*
 * Checks how the player's preferences file is laid over the defaults in the shared settings() map,
 * and how it is saved back. Both fixtures clear settings() before and after each test, so neither
 * the defaults nor a loaded file carry into the next test. loadPreferences returns false when any
 * line is ignored, and it writes one stderr line per ignored line, which the tests capture and
 * compare. The window-size cases show that each size line is judged on its own: a rejected value
 * falls back to its default, and the other lines of the same file still apply.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/config/Config.h"
#include "game/config/Preferences.h"
#include "game/config/Settings.h"
#include "tests/engine/util/TempFolder.h"

namespace {

using namespace Zelmo;

class PreferencesFile : public ::testing::Test {
protected:
    // Each test gets its own empty folder, so the path used by the first test names a file that
    // does not exist.
    TempFolder m_folder;
    void SetUp() override { settings().clear(); }
    void TearDown() override { settings().clear(); }
};

TEST_F(PreferencesFile, MissingFileLeavesTheDefaults) {
    // A file that is not there counts as success, and the defaults are filled in.
    EXPECT_TRUE(loadPreferences(m_folder.path("preferences.cfg")));
    EXPECT_EQ(getPref("SCREEN_WIDTH"), "640");
    EXPECT_EQ(getPref("SCREEN_FULL"), "0");
    EXPECT_EQ(getPref("INPUT_METHOD"), "NONE");
    EXPECT_EQ(getPref("VOL_MASTER"), "100");
    EXPECT_EQ(getPref("OPT_START_LEVEL"), "0");
    EXPECT_EQ(settings().count("PREF_INPUT_JPAD_B4"), 1u);
    // The 22 and 25 match the option and binding defaults counted in SettingsTest. A new default
    // changes this total.
    EXPECT_EQ(settings().size(), 22u + 25u + 1u + 3u + 4u);
}

// A name that is none of the game's settings (misspelt, or from another game) is told and left
// out, so it is not carried from save to save.
TEST_F(PreferencesFile, FileOverlaysTheDefaultsAndLeavesOutUnknownNames) {
    const std::string path = m_folder.path("preferences.cfg");
    m_folder.write("preferences.cfg", "SCREEN_WIDTH = 1024\nVOL_MUISC = 20\nOPT_NO_SUCH = 1\nINPUT_KEY_Q = KEY:q\n");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(loadPreferences(path));
    // Each message gives the path, the 1-based line number and the line as written.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              path + ": line 2: VOL_MUISC = 20 ignored (not a setting of the game)\n" + path +
                  ": line 3: OPT_NO_SUCH = 1 ignored (not a setting of the game)\n" + path +
                  ": line 4: INPUT_KEY_Q = KEY:q ignored (not a setting of the game)\n");
    EXPECT_EQ(getPref("SCREEN_WIDTH"), "1024");
    EXPECT_EQ(getPrefInt("SCREEN_WIDTH"), 1024);
    EXPECT_EQ(getPref("SCREEN_HEIGHT"), "480");
    // Ignored names add no entries, so the total is still the default count.
    EXPECT_EQ(settings().size(), 22u + 25u + 1u + 3u + 4u);
    ASSERT_TRUE(savePreferences(path));
    // The misspelt name never entered settings(), so saving cannot write it back.
    EXPECT_EQ(m_folder.read("preferences.cfg").find("MUISC"), std::string::npos);
}

struct WindowSizeCase {
    const char* label;
    const char* width;
    const char* height;
    const char* expectedWidth;
    const char* expectedHeight;
    std::vector<std::string> ignored;  // the settings the player is told about
};

// Lets gtest print only the label when a case fails.
void PrintTo(const WindowSizeCase& c, std::ostream* out) { *out << c.label; }

class WindowSizeInTheFile : public ::testing::TestWithParam<WindowSizeCase> {
protected:
    TempFolder m_folder;
    void SetUp() override { settings().clear(); }
    void TearDown() override { settings().clear(); }
};

// With no configuration loaded the defaults are 640 x 480. The player's other settings stay.
TEST_P(WindowSizeInTheFile, ASizeNoWindowCanHaveGivesWayToTheDefault) {
    const WindowSizeCase& testCase = GetParam();
    // The size lines sit between two lines that must apply either way, which shows that rejection
    // is per line.
    m_folder.write("preferences.cfg", std::string("INPUT_METHOD = ONEKEY\nSCREEN_WIDTH = ") + testCase.width +
                                          "\nSCREEN_HEIGHT = " + testCase.height + "\nVOL_MUSIC = 40\n");
    ::testing::internal::CaptureStderr();
    // Loading is expected to succeed exactly when the case lists no ignored setting.
    EXPECT_EQ(loadPreferences(m_folder.path("preferences.cfg")), testCase.ignored.empty());
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(getPref("SCREEN_WIDTH"), testCase.expectedWidth);
    EXPECT_EQ(getPref("SCREEN_HEIGHT"), testCase.expectedHeight);
    EXPECT_EQ(getPref("INPUT_METHOD"), "ONEKEY");
    EXPECT_EQ(getPref("VOL_MUSIC"), "40");
    // One message line is expected per ignored setting.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), long(testCase.ignored.size())) << told;
    for (const std::string& name : testCase.ignored) {
        EXPECT_NE(told.find(": " + name + " = "), std::string::npos) << told;
    }
}

// The least accepted size is 320 x 240, so 319 is rejected. Zero is accepted only as 0 x 0: with
// "0" and "600" the width is rejected. Width and height fall back separately, so BelowTheLeast
// keeps height 240 while its width becomes 640.
INSTANTIATE_TEST_SUITE_P(
    Preferences, WindowSizeInTheFile,
    ::testing::Values(WindowSizeCase{"Usable", "1024", "768", "1024", "768", {}},
                      WindowSizeCase{"DesktopSize", "0", "0", "0", "0", {}},
                      WindowSizeCase{"OneByOne", "1", "1", "640", "480", {"SCREEN_WIDTH", "SCREEN_HEIGHT"}},
                      WindowSizeCase{"Least", "320", "240", "320", "240", {}},
                      WindowSizeCase{"BelowTheLeast", "319", "240", "640", "240", {"SCREEN_WIDTH"}},
                      WindowSizeCase{"NegativeWidth", "-300", "600", "640", "600", {"SCREEN_WIDTH"}},
                      WindowSizeCase{"ZeroWidth", "0", "600", "640", "600", {"SCREEN_WIDTH"}},
                      WindowSizeCase{"NegativeHeight", "800", "-1", "800", "480", {"SCREEN_HEIGHT"}},
                      WindowSizeCase{"BothNegative", "-5", "-5", "640", "480", {"SCREEN_WIDTH", "SCREEN_HEIGHT"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
