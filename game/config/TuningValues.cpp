/*
 * Copies the tuning table that Globals has loaded into a TuningValues record. The scalar fields
 * come from two tables of name and pointer-to-member pairs, one per type, so one loop each fills
 * them and tuningValueNames reports the same names. The four lists are read by hand in readLists.
 * loadTuningTable calls readTuningValues after Globals has loaded the files.
 */
#include "game/config/TuningValues.h"

#include "data/Globals_generated.h"
#include "engine/data/Globals.h"

namespace Zelmo {
namespace {

struct RealValue {
    const char* name;
    // A pointer to member lets one loop assign whichever float field the entry names through
    // values.*value.
    float TuningValues::*value;
};

struct WholeValue {
    const char* name;
    int TuningValues::*value;
};

// Adding a float field here covers it in both readTuningValues and tuningValueNames; no other code
// needs to change.
constexpr RealValue kRealValues[] = {
    {"PLAYERSPEED", &TuningValues::playerSpeed},       {"PUNCHSPEED", &TuningValues::punchSpeed},
    {"PUNCHSPEEDMULT", &TuningValues::punchSpeedMult}, {"PUNCHSPEEDMAXTIME", &TuningValues::punchSpeedMaxTime},
    {"POWERPUNCHTIME", &TuningValues::powerPunchTime}, {"PUNCHDAMAGEDIV", &TuningValues::punchDamageDiv},
    {"CLAWERDAMAGE", &TuningValues::clawerDamage},     {"CLAWEREXPTIME", &TuningValues::clawerExpTime},
    {"SPINNERDAMAGE", &TuningValues::spinnerDamage},   {"BOSSBULLET", &TuningValues::bossBullet},
    {"BEAMSPEED", &TuningValues::beamSpeed},           {"ARMOURPOWDURATION", &TuningValues::armourPowDuration},
    {"PLAYERHEALTH", &TuningValues::playerHealth},     {"RECHARGETIME", &TuningValues::rechargeTime},
    {"HEALTHPERSEC", &TuningValues::healthPerSec},
};

constexpr WholeValue kWholeValues[] = {
    {"PUNCHDAMAGEBASE", &TuningValues::punchDamageBase},
    {"PUNCHDAMAGEMULT", &TuningValues::punchDamageMult},
    {"DMGBOSSMULT", &TuningValues::dmgBossMult},
    {"KILLBOSSTIME", &TuningValues::killBossTime},
};

constexpr char kKnockBackValuesName[] = "KNOCKBACKVALUES";
constexpr char kPowerUpDropsName[] = "POWUPDROPS";
constexpr char kDisplaySettingsName[] = "VDSETTINGS";
constexpr char kGameSeedsName[] = "GAMESEEDS";

void readLists(TuningValues& values) {
    // A null result leaves knockBackValues empty instead of failing.
    if (const auto* knockBacks = Globals::vectorField<float>(kKnockBackValuesName)) {
        values.knockBackValues.assign(knockBacks->begin(), knockBacks->end());
    }
    // Appends, so the record must start empty; readTuningValues passes a freshly built one each
    // time.
    for (const PowerUpDrop* drop : Globals::tables<PowerUpDrop>(kPowerUpDropsName)) {
        values.powerUpDrops.push_back({drop->drawing(), drop->weight()});
    }
    for (const DisplaySetting* row : Globals::tables<DisplaySetting>(kDisplaySettingsName)) {
        values.displaySettings.push_back({row->thickness(), row->brightness(), row->decay_start(), row->decay_steps()});
    }
    // Same null check as the knock-backs; without the vector, gameSeeds stays empty.
    if (const auto* seeds = Globals::vectorField<const GameSeed*>(kGameSeedsName)) {
        for (const GameSeed* seed : *seeds) values.gameSeeds.push_back({seed->low(), seed->high()});
    }
}

}  // namespace

TuningValues readTuningValues() {
    TuningValues values;
    // Reads each name in table order, so the fields are filled in the order of kRealValues, not of
    // the struct.
    for (const RealValue& real : kRealValues) values.*real.value = Globals::getFloat(real.name);
    for (const WholeValue& whole : kWholeValues) values.*whole.value = Globals::getInt(whole.name);
    readLists(values);
    return values;
}

std::vector<std::string> tuningValueNames() {
    std::vector<std::string> names;
    for (const RealValue& real : kRealValues) names.push_back(real.name);
    for (const WholeValue& whole : kWholeValues) names.push_back(whole.name);
    // kWeaponInfosName is listed even though readTuningValues does not read it, so a name check
    // also covers the weapon list.
    for (const char* list :
         {kKnockBackValuesName, kPowerUpDropsName, kDisplaySettingsName, kGameSeedsName, kWeaponInfosName}) {
        names.push_back(list);
    }
    return names;
}

}  // namespace Zelmo
