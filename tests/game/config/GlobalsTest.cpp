/*
 * Tests a reader that finds fields of a FlatBuffers tuning table by name. The fixture's loadTuning
 * writes JSON into a temporary folder and loads it against the schema, using the name-to-slot map
 * from tuningFieldSlots; Globals' static getters then look fields up by name. The tests cover
 * scalars, vectors, lists of tables and lists of structs. They also cover defaults for unknown
 * names, absent fields and slots past the data's layout, an emptied table after a failed parse,
 * binary data written by Game::Info, copying into TuningValues, the slot map against the schema,
 * and exiting when files are missing. Every read is static, so each test loads its own data first.
 */
#include <flatbuffers/idl.h>
#include <gtest/gtest.h>

#include <vector>

#include "data/Globals_generated.h"
#include "engine/data/Info.h"
#include "game/config/TuningTable.h"
#include "game/config/TuningValues.h"
#include "tests/game/config/GlobalsFixture.h"

namespace {

// JSON in FlatBuffers' relaxed syntax, with unquoted keys. It holds a negative int, a float
// vector, table entries that each set a different subset of fields, and a struct value of
// 4000000000, above the int32 range, to check that unsigned fields read whole.
const char* const kTuning = R"({
  player_speed: 3.5, kill_boss_time: 10, punch_damage_base: -5,
  knockback_values: [1.0, 2.5],
  weapon_infos: [{beam_type: 5, damage: 30.0}, {strike_type: 1, sound: 7}],
  game_seeds: [{low: 0, high: 0}, {low: 4000000000, high: 2}]
})";

class GlobalsTest : public ::testing::Test {
protected:
    TempFolder m_folder;
};

TEST_F(GlobalsTest, ReadsFieldsByName) {
    ASSERT_TRUE(loadTuning(m_folder, kTuning));
    // Names are the schema's field names in upper case without underscores: player_speed becomes
    // PLAYERSPEED.
    EXPECT_FLOAT_EQ(Globals::getFloat("PLAYERSPEED"), 3.5f);
    EXPECT_EQ(Globals::getInt("KILLBOSSTIME"), 10);
    EXPECT_EQ(Globals::getInt("PUNCHDAMAGEBASE"), -5);

    const auto* knockback = Globals::vectorField<float>("KNOCKBACKVALUES");
    ASSERT_NE(knockback, nullptr);
    ASSERT_EQ(knockback->size(), 2u);
    EXPECT_FLOAT_EQ(knockback->Get(1), 2.5f);

    // The typed overload yields one table pointer per list entry; the untyped call below must give
    // the same count.
    const auto weapons = Globals::tables<Zelmo::WeaponInfo>("WEAPONINFOS");
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons[0]->beam_type(), 5);
    EXPECT_FLOAT_EQ(weapons[0]->damage(), 30.0f);
    EXPECT_EQ(weapons[1]->sound(), 7);
    EXPECT_EQ(Globals::tables("WEAPONINFOS").size(), 2u);

    // The struct entries are read by pointer from the vector, so each Get gives a struct with its
    // own low and high.
    const auto* seeds = Globals::vectorField<const Zelmo::GameSeed*>("GAMESEEDS");
    ASSERT_NE(seeds, nullptr);
    EXPECT_EQ(seeds->Get(1)->low(), 4000000000u);
    EXPECT_EQ(seeds->Get(1)->high(), 2u);
}

TEST_F(GlobalsTest, UnknownNamesAndMissingFieldsReadAsDefaults) {
    ASSERT_TRUE(loadTuning(m_folder, kTuning));
    // Lookup is by exact name: an unknown name or a lower-case spelling reads as 0 rather than
    // failing.
    EXPECT_EQ(Globals::getInt("NOSUCHNAME"), 0);
    EXPECT_FLOAT_EQ(Globals::getFloat("playerspeed"), 0.0f);
    // BEAMSPEED is a known name that kTuning leaves out, so it reads as the schema's default.
    EXPECT_FLOAT_EQ(Globals::getFloat("BEAMSPEED"), 0.0f);
    EXPECT_EQ(Globals::getInt("DMGBOSSMULT"), 0);
    EXPECT_TRUE(Globals::tables("POWUPDROPS").empty());
    EXPECT_TRUE(Globals::tables("NOSUCHNAME").empty());
    EXPECT_EQ(Globals::vectorField<float>("NOSUCHNAME"), nullptr);
    EXPECT_EQ(Globals::vectorField<const Zelmo::GameSeed*>("OPTIONVALUES"), nullptr);
}

TEST_F(GlobalsTest, SlotsBeyondTheDataLayoutReadAsDefaults) {
    // Data written with only the first field has a layout too short for the later ones.
    ASSERT_TRUE(loadTuning(m_folder, "{option_values: []}"));
    EXPECT_FLOAT_EQ(Globals::getFloat("HEALTHPERSEC"), 0.0f);
    // An absent vector reads as nullptr, not as an empty vector.
    EXPECT_EQ(Globals::vectorField<const Zelmo::GameSeed*>("GAMESEEDS"), nullptr);
}

TEST_F(GlobalsTest, DataThatDoesNotParseLeavesTheTableEmpty) {
    ASSERT_TRUE(loadTuning(m_folder, kTuning));
    // A string for a float field fails to parse, and the earlier good table is dropped rather than
    // kept, so root is null and every read gives defaults.
    EXPECT_FALSE(loadTuning(m_folder, "{player_speed: \"fast\"}"));
    EXPECT_EQ(Globals::root(), nullptr);
    EXPECT_FLOAT_EQ(Globals::getFloat("PLAYERSPEED"), 0.0f);
    EXPECT_TRUE(Globals::tables("WEAPONINFOS").empty());
}

TEST_F(GlobalsTest, SchemaThatDoesNotParseLeavesTheTableEmpty) {
    ASSERT_TRUE(loadTuning(m_folder, kTuning));
    // The data path still names the good globals file, so the failure comes from the malformed
    // schema alone.
    EXPECT_FALSE(
        Globals::loadFiles(m_folder.write("bad.fbs", "table {"), m_folder.path("globals"), Zelmo::tuningFieldSlots()));
    EXPECT_EQ(Globals::getInt("KILLBOSSTIME"), 0);
}

TEST_F(GlobalsTest, EncodedDataIsRead) {
    Game::Info encoder;
    ASSERT_TRUE(encoder.loadSchema("data/Globals.fbs"));
    ASSERT_NE(encoder.storeData("{player_speed: 9.0}", false), nullptr);
    // The bytes are copied with an explicit size because the binary buffer may hold zero bytes
    // that would cut a C string short.
    m_folder.write("globals.fb", std::string(reinterpret_cast<const char*>(encoder.data()), encoder.dataSize()));
    // The base name takes an extension when loaded; the death test's message shows it tries .fb or
    // .json.
    ASSERT_TRUE(Globals::loadFiles("data/Globals.fbs", m_folder.path("globals"), Zelmo::tuningFieldSlots()));
    EXPECT_FLOAT_EQ(Globals::getFloat("PLAYERSPEED"), 9.0f);
}

// The game plays with the record, so each list must come over whole, in the table's order and with
// each field in its own member.
TEST_F(GlobalsTest, TheRecordHoldsTheListsInTheTablesOrder) {
    ASSERT_TRUE(loadTuning(m_folder, R"({
      knockback_values: [4.0, 2.5, 8.0],
      powup_drops: [{drawing: 51, weight: 3}, {drawing: 7, weight: 0}, {drawing: 60, weight: -1}],
      vd_settings: [{thickness: 6, brightness: 1.5, decay_start: 0.04, decay_steps: 5},
                    {thickness: 2, brightness: 0.5, decay_start: 0.5, decay_steps: 9}],
      game_seeds: [{low: 0, high: 0}, {low: 4000000000, high: 2}]
    })"));
    // readTuningValues copies from whichever table was loaded last.
    const Zelmo::TuningValues tuning = Zelmo::readTuningValues();
    EXPECT_EQ(tuning.knockBackValues, (std::vector<float>{4.0f, 2.5f, 8.0f}));
    ASSERT_EQ(tuning.powerUpDrops.size(), 3u);
    EXPECT_EQ(tuning.powerUpDrops[0].drawing, 51u);
    EXPECT_EQ(tuning.powerUpDrops[0].weight, 3);
    EXPECT_EQ(tuning.powerUpDrops[1].drawing, 7u);
    // A weight of 0 or -1 is kept as written; nothing is filtered out.
    EXPECT_EQ(tuning.powerUpDrops[2].weight, -1);
    ASSERT_EQ(tuning.displaySettings.size(), 2u);
    EXPECT_EQ(tuning.displaySettings[1].thickness, 2);
    EXPECT_EQ(tuning.displaySettings[1].brightness, 0.5f);
    EXPECT_EQ(tuning.displaySettings[1].decayStart, 0.5f);
    EXPECT_EQ(tuning.displaySettings[1].decaySteps, 9);
    ASSERT_EQ(tuning.gameSeeds.size(), 2u);
    EXPECT_EQ(tuning.gameSeeds[1].low, 4000000000u);
    EXPECT_EQ(tuning.gameSeeds[1].high, 2u);

    ASSERT_TRUE(loadTuning(m_folder, "{player_speed: 3.0}"));
    // Lists absent from the data come over as empty vectors, not as errors.
    const Zelmo::TuningValues bare = Zelmo::readTuningValues();
    EXPECT_TRUE(bare.knockBackValues.empty() && bare.powerUpDrops.empty() && bare.displaySettings.empty() &&
                bare.gameSeeds.empty());
}

// Readers elsewhere know the fields by these names only, so each name must sit on the schema
// field it stands for (the schema's name in upper case without underscores).
TEST(GlobalsSlots, NameTheSchemaFieldsInOrder) {
    Game::Info info;
    ASSERT_TRUE(info.loadSchema("data/Globals.fbs"));
    const flatbuffers::StructDef* root = info.getParser()->root_struct_def_;
    ASSERT_NE(root, nullptr);
    const Globals::SlotMap slots = Zelmo::tuningFieldSlots();
    // Equal counts mean every schema field has a name.
    ASSERT_EQ(slots.size(), 25u);
    ASSERT_EQ(root->fields.vec.size(), 25u);
    for (const auto& [name, slot] : slots) {
        // A field's vtable offset is 4 + 2 × its index, because the first two entries hold the
        // vtable and table sizes; slot 4 is field 0 and slot 10 is field 3.
        const flatbuffers::FieldDef* field = root->fields.vec[size_t((slot - 4) / 2)];
        std::string fieldName;
        for (char c : field->name) {
            if (c != '_') fieldName += char(std::toupper(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(fieldName, name);
        // The parser's own offset is checked as well, so the arithmetic above cannot hide a
        // mismatch.
        EXPECT_EQ(field->value.offset, slot) << name;
    }
}

TEST(GlobalsDeathTest, MissingDataStops) {
    TempFolder folder;
    const std::string name = folder.path("globals");
    // EXPECT_EXIT runs the load in a child process; the anchored pattern requires the whole stderr
    // output to be exactly this one line.
    EXPECT_EXIT(Globals::loadFiles("data/Globals.fbs", name, Zelmo::tuningFieldSlots()), ::testing::ExitedWithCode(1),
                "^Failed to load: " + name + ".fb or " + name + ".json: missing\n$");
}

TEST(GlobalsDeathTest, MissingSchemaStops) {
    EXPECT_EXIT(Globals::loadFiles("data/NoSuch.fbs", "data/globals", Zelmo::tuningFieldSlots()),
                ::testing::ExitedWithCode(1), "^Failed to load schema:data/NoSuch.fbs: missing\n$");
}

}  // namespace
