/*
 * Tests the tuning table's load-time check. Each TuningCheck case replaces the first occurrence of
 * one text in the shipped data/globals.json, loads the altered copy from a temporary folder, and
 * compares the check's error, with the folder's path cut off, to the line the case expects. The
 * LackedNames tests check that every value and option name the game reads is in the table, and
 * that a slot left out of the load is reported by its name. TuningCheck's TearDown and the last
 * test reload the shipped table, so tests after them run on shipped values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Globals.h"
#include "engine/util/Text.h"
#include "game/config/Config.h"
#include "game/config/GameOptions.h"
#include "game/config/Settings.h"
#include "game/config/TuningTable.h"
#include "game/config/TuningValues.h"
#include "game/world/tuning/TuningCheck.h"
#include "tests/engine/util/TempFolder.h"

namespace {

// The shipped tuning table with one text replaced, and the line the player sees.
struct TuningFault {
    // Names the instantiated test, through PrintTo and the suite's name generator.
    const char* label;
    std::string from;  // the first occurrence in data/globals.json
    std::string to;
    std::string line;  // after "globals.json: field "; empty: it plays
};

// GoogleTest finds PrintTo by argument-dependent lookup; printing only the label keeps failure
// messages short instead of printing the table's text.
void PrintTo(const TuningFault& fault, std::ostream* out) { *out << fault.label; }

// The path is relative to the working directory. If the file cannot be read, the text is empty and
// every case except Shipped fails at the find.
std::string shippedTuningTable() {
    std::ifstream in("data/globals.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// With the shipped configuration, whose sounds the weapons play.
class TuningCheck : public ::testing::TestWithParam<TuningFault> {
protected:
    // The shipped configuration is loaded first because the weapon sound check compares sound ids
    // with the sounds data/config.json lists.
    void SetUp() override { ASSERT_TRUE(Zelmo::loadConfig(Zelmo::kDefaultConfigName, "no-preferences.cfg")); }
    // The test leaves the altered table loaded, so the configuration is unloaded, the settings are
    // cleared and the shipped table is loaded again.
    void TearDown() override {
        Zelmo::unloadConfig();
        Zelmo::settings().clear();
        ASSERT_TRUE(Zelmo::loadTuningTable());
    }
};

TEST_P(TuningCheck, NamesTheFieldOfEachValueThatDoesNotPlay) {
    const TuningFault& fault = GetParam();
    std::string text = shippedTuningTable();
    // For the Shipped case, from is empty: find returns 0 and the replace puts nothing in, so the
    // shipped text is checked unchanged and must give no error.
    const size_t at = text.find(fault.from);
    ASSERT_NE(at, std::string::npos) << fault.from;
    text.replace(at, fault.from.size(), fault.to);
    TempFolder folder;
    folder.write("globals.json", text);
    // The altered table must still load; only the check that follows may report the fault.
    ASSERT_TRUE(Globals::loadFiles("data/Globals.fbs", folder.path("globals"), Zelmo::tuningFieldSlots()))
        << Globals::loadError();
    const std::string error = Zelmo::tuningDataError();
    // The error starts with the temporary folder's path, and only what follows it is compared. An
    // empty error stays empty and matches a case whose line is empty.
    EXPECT_EQ(error.empty() ? "" : Util::tail(error, folder.path("").size()),
              fault.line.empty() ? "" : "globals.json: field " + fault.line);
}

// Each from text must occur in the shipped file exactly as written, spaces and line breaks
// included, and only its first occurrence changes. Indices in the expected lines count from 0:
// knockback_values[1] is the second value, the one nan replaces. Cases that delete an entry take
// its comma with it. The last argument names each test by its label.
INSTANTIATE_TEST_SUITE_P(
    Values, TuningCheck,
    ::testing::Values(
        TuningFault{"Shipped", "", "", ""},
        // At 0 health the player is dead before the first step and never moves.
        TuningFault{"PlayerHealthZero", R"("player_health": 1000.0)", R"("player_health": 0)",
                    "player_health: must be above 0, up to 1000000"},
        TuningFault{"PlayerHealthNotANumber", R"("player_health": 1000.0)", R"("player_health": nan)",
                    "player_health: must be above 0, up to 1000000"},
        TuningFault{"PlayerHealthMissing", R"("player_health": 1000.0,)", "",
                    "player_health: must be above 0, up to 1000000"},
        TuningFault{"PlayerSpeedNotANumber", R"("player_speed": 3.0)", R"("player_speed": nan)",
                    "player_speed: must be above 0, up to 16"},
        TuningFault{"PlayerSpeedPastAWall", R"("player_speed": 3.0)", R"("player_speed": 40)",
                    "player_speed: must be above 0, up to 16"},
        TuningFault{"PunchSpeedMultEndless", R"("punch_speed_mult": 2.0)", R"("punch_speed_mult": inf)",
                    "punch_speed_mult: must be above 0, up to 4"},
        TuningFault{"BeamSpeedNotANumber", R"("beam_speed": 8.0)", R"("beam_speed": nan)",
                    "beam_speed: must be above 0, up to 100"},
        TuningFault{"PunchDamageDivZero", R"("punch_damage_div": 25.0)", R"("punch_damage_div": 0)",
                    "punch_damage_div: must be above 0, up to 1000000"},
        TuningFault{"PunchDamageDivNotANumber", R"("punch_damage_div": 25.0)", R"("punch_damage_div": nan)",
                    "punch_damage_div: must be above 0, up to 1000000"},
        TuningFault{"RechargeTimeNegative", R"("recharge_time": 2000.0)", R"("recharge_time": -1)",
                    "recharge_time: must be 0 to 600000"},
        TuningFault{"KillBossTimeZero", R"("kill_boss_time": 10)", R"("kill_boss_time": 0)",
                    "kill_boss_time: must be a whole number 1 to 600"},
        TuningFault{"DamageBaseNegative", R"("punch_damage_base": 5)", R"("punch_damage_base": -5)",
                    "punch_damage_base: must be a whole number 0 to 100000"},
        TuningFault{"ClawerDamageNotANumber", R"("clawer_damage": 150.0)", R"("clawer_damage": nan)",
                    "clawer_damage: must be 0 to 100000"},
        TuningFault{"KnockBacksEmpty", R"([4.0, 6.0, 8.0, 10.0, 12.0, 14.0])", "[]",
                    "knockback_values: the list is empty"},
        TuningFault{"KnockBackNotANumber", R"([4.0, 6.0,)", R"([4.0, nan,)", "knockback_values[1]: must be 0 to 64"},
        // Options: every game option once, by its setting name, each value in the option's range.
        TuningFault{"OptionValueNotANumber", R"("OPT_PUNCH_DMG", "values": [{"value": 1.0)",
                    R"("OPT_PUNCH_DMG", "values": [{"value": nan)",
                    "option_values[1].values[0].value: PUNCH_DMG must be above 0, up to 100"},
        TuningFault{"OptionHealthZero", R"({"value": 0.5, "label": "HALF"}, {"value": 10.0, "label": "SUPER"}] },
    { "name": "OPT_RECHARGE_DELAY")",
                    R"({"value": 0, "label": "HALF"}, {"value": 10.0, "label": "SUPER"}] },
    { "name": "OPT_RECHARGE_DELAY")",
                    "option_values[7].values[2].value: PLAYER_HEALTH must be above 0, up to 100"},
        TuningFault{"OptionLivesAFraction", R"({"value": 3.0, "label": "3"})", R"({"value": 2.5, "label": "3"})",
                    "option_values[6].values[0].value: PLAYER_LIVES must be a whole number 1 to 99"},
        TuningFault{"OptionParticleSpeedZero", R"({"value": 0.5, "label": "SLOW"}, {"value": 2.0, "label": "FAST"}] },
    { "name": "OPT_CLAWER_DMG")",
                    R"({"value": 0, "label": "SLOW"}, {"value": 2.0, "label": "FAST"}] },
    { "name": "OPT_CLAWER_DMG")",
                    "option_values[16].values[1].value: PARTICLE_SPEED must be above 0, up to 10"},
        TuningFault{"OptionZoomPastTheMapView", R"({"value": 2.0, "label": "2X"})", R"({"value": 8.0, "label": "2X"})",
                    "option_values[20].values[1].value: GAME_ZOOM must be a whole number 1 to 4"},
        TuningFault{"OptionWithoutLabel", R"({"value": 2.0, "label": "2X"})", R"({"value": 2.0})",
                    "option_values[20].values[1].label: missing"},
        TuningFault{"OptionOfNoGame", R"("OPT_FLOOR_ON")", R"("OPT_FLOOR")",
                    "option_values[24].name: \"OPT_FLOOR\" is no game option"},
        TuningFault{"OptionTwice", R"("OPT_FLOOR_ON")", R"("OPT_MAP_OPACITY")",
                    "option_values[24].name: OPT_MAP_OPACITY is given twice"},
        TuningFault{"OptionWithoutValues",
                    R"("values": [{"value": 1.0, "label": "ON"}, {"value": 0.0, "label": "OFF"}] }
  ])",
                    R"("values": [] }
  ])",
                    "option_values[24].values: an option needs a value"},
        TuningFault{"OptionLeftOut", R"(,
    { "name": "OPT_FLOOR_ON", "values": [{"value": 1.0, "label": "ON"}, {"value": 0.0, "label": "OFF"}] })",
                    "", "option_values: no entry for OPT_FLOOR_ON"},
        TuningFault{"SeedOptionPastTheSeeds", R"({"value": 3.0, "label": "SEED 3"})",
                    R"({"value": 4.0, "label": "SEED 3"})", "game_seeds: no seed for GAME_SEED value 4"},
        // The weapon table ignores types it does not have.
        TuningFault{"WeaponOfNoBeamType", R"({"beam_type": 20, "damage": 0.0})", R"({"beam_type": 21, "damage": 0.0})",
                    "weapon_infos[19].beam_type: must be 0 (none) to 20"},
        TuningFault{"WeaponOfNoParticle", R"({"particle_def": 12, "damage": 3.75})",
                    R"({"particle_def": 28, "damage": 3.75})", "weapon_infos[26].particle_def: must be 0 (none) to 27"},
        TuningFault{"WeaponOfNothing", R"({"strike_type": 3, "damage": 3.75})", R"({"damage": 3.75})",
                    "weapon_infos[22].beam_type: the entry names no beam, strike or particle"},
        TuningFault{"WeaponDamageNotANumber", R"({"beam_type": 1, "damage": 2.5)", R"({"beam_type": 1, "damage": nan)",
                    "weapon_infos[0].damage: must be 0 to 100000"},
        TuningFault{"WeaponSoundNotListed", R"({"beam_type": 1, "damage": 2.5, "sound": 41})",
                    R"({"beam_type": 1, "damage": 2.5, "sound": 999})",
                    "weapon_infos[0].sound: 999 is no sound of data/config.json"},
        TuningFault{"DropOfNegativeWeight", R"({"drawing": 51, "weight": 1})", R"({"drawing": 51, "weight": -1})",
                    "powup_drops[2].weight: must be 0 or more"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// The names the game reads the tuning values and the options by: one the table lacks stops the
// game as it loads, by a line naming it, where it would read as 0 or 1 in play.
struct LackedName {
    const char* label;
    // Value names as the game reads them.
    std::vector<std::string> valueNames;
    // Option names without the OPT_ prefix, which the error line adds, as OPT_PUNCH_DMGG shows.
    std::vector<std::string> optionNames;
    std::string line;  // after "data/globals.json: field "; empty: every name is there
};

void PrintTo(const LackedName& lacked, std::ostream* out) { *out << lacked.label; }

class LackedNames : public ::testing::TestWithParam<LackedName> {};

// Value names are checked first, and option names only when every value name is found, so each
// case's line comes from one of the two lists.
TEST_P(LackedNames, StopTheGameAtLoadNamingTheFirst) {
    const LackedName& lacked = GetParam();
    // The shipped table must be loaded before names are looked up in it.
    ASSERT_TRUE(Zelmo::loadTuningTable());
    std::string error = Zelmo::lackedValueError(lacked.valueNames);
    if (error.empty()) error = Zelmo::lackedOptionError(lacked.optionNames);
    EXPECT_EQ(error, lacked.line.empty() ? "" : "data/globals.json: field " + lacked.line);
}

// TheGames passes the game's own names and must give no error. The error names the first lacking
// name in list order: PLAYERSPEED is found, so PUNCHSPEDD is reported and BEAMSPEEED is not.
// ValueOfAnotherCase shows that a name in another case is not found.
INSTANTIATE_TEST_SUITE_P(
    Names, LackedNames,
    ::testing::Values(
        LackedName{"TheGames",
                   Zelmo::tuningValueNames(),
                   {Zelmo::gameOptionNames().begin(), Zelmo::gameOptionNames().end()},
                   ""},
        LackedName{"ValueMisspelt",
                   {"PLAYERSPEED", "PUNCHSPEDD", "BEAMSPEEED"},
                   {},
                   "PUNCHSPEDD: no value of that name in data/Globals.fbs"},
        LackedName{"ValueOfAnotherCase", {"playerspeed"}, {}, "playerspeed: no value of that name in data/Globals.fbs"},
        LackedName{"ListMisspelt",
                   {"KNOCKBACKVALUES", "POWUPDROP", "VDSETTINGS"},
                   {},
                   "POWUPDROP: no value of that name in data/Globals.fbs"},
        LackedName{"OptionMisspelt", {}, {"PUNCH_DMG", "PUNCH_DMGG"}, "option_values: no entry for OPT_PUNCH_DMGG"}),
    [](const auto& info) { return std::string(info.param.label); });

// A table read without one of the game's names: the start-up check stops on it by that name,
// though the value it would read, 0, is one the value's range takes, and an empty list reads as no
// knock-back, drop, display row, seed or weapon.
TEST(LackedNames, ANameTheTableLacksStopsTheStartUpCheck) {
    // Each name is erased from the slot map, so the shipped data loads without it. The load itself
    // succeeds, and only tuningDataError reports the missing name.
    for (const char* name :
         {"CLAWERDAMAGE", "KNOCKBACKVALUES", "POWUPDROPS", "VDSETTINGS", "GAMESEEDS", "WEAPONINFOS"}) {
        Globals::SlotMap slots = Zelmo::tuningFieldSlots();
        slots.erase(name);
        ASSERT_TRUE(Globals::loadFiles("data/Globals.fbs", "data/globals", slots)) << Globals::loadError();
        EXPECT_EQ(Zelmo::tuningDataError(),
                  "data/globals.json: field " + std::string(name) + ": no value of that name in data/Globals.fbs");
    }
    // Reloads the full shipped table, so tests after this one see every value.
    ASSERT_TRUE(Zelmo::loadTuningTable());
}

}  // namespace
