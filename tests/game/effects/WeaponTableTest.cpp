/*
 * Tests the damage and sound lookups built from the weapon_infos list: an entry can name a beam
 * type, a strike type and a particle definition, and its damage and sound are then found under
 * each name it gives. beamDamage, strikeDamage and particleDamage multiply that damage by the
 * GameOptions factor of their own table. The tuning includes entries naming types outside each
 * table, to show they are dropped, and two entries for strike 1, to show the later one wins.
 */
#include <gtest/gtest.h>

#include "game/config/GameOptions.h"
#include "game/effects/WeaponTable.h"
#include "tests/game/config/GlobalsFixture.h"

namespace {

// The weapon list is read once per process, so every test here loads the same table.
const char* const kTuning = R"({
  weapon_infos: [
    {beam_type: 5, damage: 30.0, sound: 41},
    {beam_type: 3, strike_type: 2, particle_def: 10, damage: 25.0, sound: 7},
    {strike_type: 1, damage: 60.0, sound: 35},
    {strike_type: 1, damage: 40.0},
    {beam_type: 20, strike_type: 3, particle_def: 27, damage: 15.0, sound: 43},
    {beam_type: 21, particle_def: 12, damage: 12.0, sound: 44},
    {beam_type: -1, damage: 99.0, sound: 99},
    {strike_type: 4, damage: 99.0, sound: 99},
    {strike_type: -2, damage: 99.0, sound: 99},
    {particle_def: 28, damage: 99.0},
    {particle_def: -1, damage: 99.0}]
})";

class WeaponTableTest : public ::testing::Test {
protected:
    // The folder loadTuning writes the tuning into.
    TempFolder m_folder;

    // The options of the normal game: every damage as the table gives it.
    const Zelmo::GameOptions m_normal;

    // Asserted so that no lookup runs on a table that failed to load.
    void SetUp() override { ASSERT_TRUE(loadTuning(m_folder, kTuning)); }
};

TEST_F(WeaponTableTest, DamagesScaleByTheirOwnDifficultyOption) {
    // The shipped options' values.
    const float kFactor[] = {1.0f, 0.5f, 0.0f, 2.0f};
    // Indexes into kFactor for each option; mixed rows show each damage follows only its own
    // option, e.g. {3, 0, 1} gives beam 5 a damage of 60, strike 2 one of 25 and particle 10 one
    // of 12.5.
    struct Case {
        int beam;
        int strike;
        int particle;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {3, 0, 1}, {2, 3, 0}, {0, 1, 3}};
    for (const Case& c : cases) {
        Zelmo::GameOptions options;
        options.beamDamage = kFactor[c.beam];
        options.strikeDamage = kFactor[c.strike];
        options.particleDamage = kFactor[c.particle];
        const std::string where = "beam option " + std::to_string(c.beam) + ", strike option " +
                                  std::to_string(c.strike) + ", particle option " + std::to_string(c.particle);
        EXPECT_FLOAT_EQ(Zelmo::beamDamage(options, 5), 30.0f * kFactor[c.beam]) << where;
        EXPECT_FLOAT_EQ(Zelmo::beamDamage(options, 3), 25.0f * kFactor[c.beam]) << where;
        EXPECT_FLOAT_EQ(Zelmo::strikeDamage(options, 2), 25.0f * kFactor[c.strike]) << where;
        EXPECT_FLOAT_EQ(Zelmo::strikeDamage(options, 1), 40.0f * kFactor[c.strike]) << where;
        EXPECT_FLOAT_EQ(Zelmo::particleDamage(options, 10), 25.0f * kFactor[c.particle]) << where;
        EXPECT_FLOAT_EQ(Zelmo::particleDamage(options, 27), 15.0f * kFactor[c.particle]) << where;
        // Beam 6 is named by no entry, so it stays 0 under any factor.
        EXPECT_EQ(Zelmo::beamDamage(options, 6), 0.0f) << where;
        // Sounds do not depend on the difficulty.
        EXPECT_EQ(Zelmo::beamSound(5), 41) << where;
    }
}

// The entry naming beam 3, strike 2 and particle 10 gives 25 and sound 7 under each of them.
TEST_F(WeaponTableTest, OneEntryServesEveryTableItNames) {
    EXPECT_FLOAT_EQ(Zelmo::beamDamage(m_normal, 3), 25.0f);
    EXPECT_EQ(Zelmo::beamSound(3), 7);
    EXPECT_FLOAT_EQ(Zelmo::strikeDamage(m_normal, 2), 25.0f);
    EXPECT_EQ(Zelmo::strikeSound(2), 7);
    EXPECT_FLOAT_EQ(Zelmo::particleDamage(m_normal, 10), 25.0f);
    // The highest type of each table.
    EXPECT_FLOAT_EQ(Zelmo::beamDamage(m_normal, 20), 15.0f);
    EXPECT_EQ(Zelmo::beamSound(20), 43);
    EXPECT_FLOAT_EQ(Zelmo::strikeDamage(m_normal, 3), 15.0f);
    EXPECT_EQ(Zelmo::strikeSound(3), 43);
    EXPECT_FLOAT_EQ(Zelmo::particleDamage(m_normal, 27), 15.0f);
}

// Strike 1 is named twice; the later entry has damage 40 and no sound, so the lookup gives sound 0
// rather than keeping the earlier 35.
TEST_F(WeaponTableTest, ALaterEntryReplacesTheWholeEarlierOne) {
    EXPECT_FLOAT_EQ(Zelmo::strikeDamage(m_normal, 1), 40.0f);
    EXPECT_EQ(Zelmo::strikeSound(1), 0);
}

// Types inside a table that no entry names give damage 0 and sound 0.
TEST_F(WeaponTableTest, TypesNoEntryNamesAreHarmlessAndSilent) {
    for (int type : {0, 1, 6, 19}) {
        EXPECT_EQ(Zelmo::beamDamage(m_normal, type), 0.0f) << "beam " << type;
        EXPECT_EQ(Zelmo::beamSound(type), 0) << "beam " << type;
    }
    EXPECT_EQ(Zelmo::strikeDamage(m_normal, 0), 0.0f);
    EXPECT_EQ(Zelmo::strikeSound(0), 0);
    for (int definition : {0, 9, 11}) EXPECT_EQ(Zelmo::particleDamage(m_normal, definition), 0.0f) << definition;
}

TEST_F(WeaponTableTest, TypesOutsideTheTablesAreIgnoredAndLookUpAsNothing) {
    // The entry naming beam 21 still gives its particle definition a damage.
    EXPECT_FLOAT_EQ(Zelmo::particleDamage(m_normal, 12), 12.0f);
    // -1 and 21 are named by entries yet dropped, and 1000 and -1000 are never named; each looks
    // up as 0.
    for (int type : {-1, 21, 1000, -1000}) {
        EXPECT_EQ(Zelmo::beamDamage(m_normal, type), 0.0f) << "beam " << type;
        EXPECT_EQ(Zelmo::beamSound(type), 0) << "beam " << type;
    }
    // Strikes -2 and 4 are named by entries and dropped like those never named.
    for (int type : {-2, -1, 4, 1000}) {
        EXPECT_EQ(Zelmo::strikeDamage(m_normal, type), 0.0f) << "strike " << type;
        EXPECT_EQ(Zelmo::strikeSound(type), 0) << "strike " << type;
    }
    // Definitions -1 and 28 are named by entries and dropped.
    for (int definition : {-1, 28, 1000}) EXPECT_EQ(Zelmo::particleDamage(m_normal, definition), 0.0f) << definition;
}

}  // namespace
