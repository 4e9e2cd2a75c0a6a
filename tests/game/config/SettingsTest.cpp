/*
 * Tests the PREF_-prefixed settings map: storage through setPref and getPref, integer reading, the
 * defaults for options and bindings, volumes read as fractions, and option values picked by a
 * stored index from a tuning file. Integers read leniently, with empty text and trailing text
 * tolerated. Text with no leading number makes the process exit with code 1 and a fixed message,
 * whether it comes through getPrefInt, readVolumes or getOptionValue.
 */
#include <gtest/gtest.h>

#include "game/config/ConfigReaders.h"
#include "game/config/Settings.h"
#include "tests/game/config/GlobalsFixture.h"

namespace {

using namespace Zelmo;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { settings().clear(); }
    void TearDown() override { settings().clear(); }
};

TEST_F(SettingsTest, StoresUnderThePrefixedName) {
    // An unset name reads as the empty string.
    EXPECT_EQ(getPref("SCREEN_WIDTH"), "");
    setPref("SCREEN_WIDTH", "800");
    EXPECT_EQ(settings().at("PREF_SCREEN_WIDTH"), "800");
    EXPECT_EQ(getPref("SCREEN_WIDTH"), "800");
    setPref("SCREEN_WIDTH", "1024");
    EXPECT_EQ(getPref("SCREEN_WIDTH"), "1024");
    // Setting the same name twice replaces the value, so there is one entry.
    EXPECT_EQ(settings().size(), 1u);
}

TEST_F(SettingsTest, IntegersReadAsAStreamReadsThem) {
    // A leading space is skipped, digits stop at the first non-digit ("12abc" gives 12), and empty
    // text gives 0.
    const std::pair<const char*, int> cases[] = {{"", 0}, {"42", 42}, {" 7", 7}, {"-3", -3}, {"12abc", 12}};
    for (const auto& [text, value] : cases) {
        setPref("N", text);
        EXPECT_EQ(getPrefInt("N"), value) << text;
    }
    // A name never set reads as 0.
    EXPECT_EQ(getPrefInt("ABSENT"), 0);
}

TEST_F(SettingsTest, DefaultsSetEveryOptionAndBinding) {
    setDefaultOptions();
    for (const auto& name : gameOptionNames()) EXPECT_EQ(getPref("OPT_" + name), "0") << name;
    setPref("INPUT_KEY_W", "KEY:UP");
    resetBindings();
    for (const auto& name : bindingNames()) EXPECT_EQ(settings().count("PREF_" + name), 1u) << name;
    EXPECT_EQ(getPref("INPUT_KEY_W"), "");
    // After the reset, settings() holds only the option and binding defaults.
    EXPECT_EQ(settings().size(), 25u + 22u);
}

TEST_F(SettingsTest, VolumesArePercentages) {
    setPref("VOL_MASTER", "100");
    setPref("VOL_SOUND", "50");
    setPref("VOL_MUSIC", "0");
    setPref("VOL_SPEECH", "");
    // Each volume is the stored percentage divided by 100: "50" gives 0.5, and empty text gives 0.
    const Volumes volumes = readVolumes();
    EXPECT_FLOAT_EQ(volumes.master, 1.0f);
    EXPECT_FLOAT_EQ(volumes.sound, 0.5f);
    EXPECT_FLOAT_EQ(volumes.music, 0.0f);
    EXPECT_FLOAT_EQ(volumes.speech, 0.0f);
}

// Whole-word text such as "wide" is not tolerated the way "12abc" is: the process exits.
TEST(SettingsDeathTest, NumbersThatAreNotNumbersStop) {
    EXPECT_EXIT(
        {
            setPref("SCREEN_WIDTH", "wide");
            getPrefInt("SCREEN_WIDTH");
        },
        ::testing::ExitedWithCode(1), "^Cant convert String to Num:wide\n$");
    EXPECT_EXIT(
        {
            setPref("VOL_MUSIC", "loud");
            readVolumes();
        },
        ::testing::ExitedWithCode(1), "^Cant convert String to Num:loud\n$");
}

class OptionValueTest : public SettingsTest {
protected:
    TempFolder m_folder;

    void SetUp() override {
        SettingsTest::SetUp();
        // The list repeats OPT_ZOOM, and includes an empty list, an entry with no list and a value
        // entry that has no value, to cover each edge case below.
        ASSERT_TRUE(loadTuning(m_folder, R"({option_values: [
            {name: "OPT_ZOOM", values: [{value: 1.0}, {value: 2.0}, {value: 3.0}, {value: 4.0}, {value: 5.0}]},
            {name: "OPT_EMPTY", values: []},
            {name: "OPT_NOLIST"},
            {name: "OPT_ZOOM", values: [{value: 9.0}]},
            {name: "OPT_ABSENT_VALUE", values: [{label: "none"}]}]})"));
    }
};

TEST_F(OptionValueTest, StoredIndexSelectsTheValue) {
    struct Case {
        const char* stored;
        float value;
        const char* storedAfter;
    };
    // An index in range selects its value: "2" gives 3.0. An index out of range, such as 5, 7 or
    // -1, gives the first value and rewrites the stored index to "0". "0" gives 1.0 and not 9.0,
    // so the first OPT_ZOOM entry wins over the repeat.
    const Case cases[] = {{"0", 1.0f, "0"}, {"2", 3.0f, "2"}, {"4", 5.0f, "4"},
                          {"5", 1.0f, "0"}, {"7", 1.0f, "0"}, {"-1", 1.0f, "0"}};
    for (const Case& testCase : cases) {
        setPref("OPT_ZOOM", testCase.stored);
        EXPECT_FLOAT_EQ(getOptionValue("ZOOM"), testCase.value) << testCase.stored;
        EXPECT_EQ(getPref("OPT_ZOOM"), testCase.storedAfter) << testCase.stored;
    }
    // With no stored index, the first value is used.
    settings().erase("PREF_OPT_ZOOM");
    EXPECT_FLOAT_EQ(getOptionValue("ZOOM"), 1.0f);
}

TEST_F(OptionValueTest, OptionsWithoutValuesReadAsOne) {
    setPref("OPT_EMPTY", "3");
    // An empty list reads 1.0 and leaves the stored "3" alone, unlike the reset for ZOOM.
    EXPECT_FLOAT_EQ(getOptionValue("EMPTY"), 1.0f);
    EXPECT_EQ(getPref("OPT_EMPTY"), "3");
    EXPECT_FLOAT_EQ(getOptionValue("NOLIST"), 1.0f);
    EXPECT_FLOAT_EQ(getOptionValue("NOT_THERE"), 1.0f);
    // An entry without a value field reads 0.0 rather than 1.0.
    EXPECT_FLOAT_EQ(getOptionValue("ABSENT_VALUE"), 0.0f);
}

TEST(OptionValueDeathTest, StoredIndexThatIsNotANumberStops) {
    // This death test has no fixture, so it makes its own folder for the tuning file.
    TempFolder folder;
    ASSERT_TRUE(loadTuning(folder, R"({option_values: [{name: "OPT_X", values: [{value: 1.0}]}]})"));
    EXPECT_EXIT(
        {
            setPref("OPT_X", "first");
            getOptionValue("X");
        },
        ::testing::ExitedWithCode(1), "^Cant convert String to Num:first\n$");
}

}  // namespace
