#include "game/config/TuningValues.h"

#include "engine/data/Globals.h"

namespace Zelmo {
namespace {

struct RealValue {
    const char* name;
    float TuningValues::*value;
};

struct WholeValue {
    const char* name;
    int TuningValues::*value;
};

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

}  // namespace

TuningValues readTuningValues() {
    TuningValues values;
    for (const RealValue& real : kRealValues) values.*real.value = Globals::getFloat(real.name);
    for (const WholeValue& whole : kWholeValues) values.*whole.value = Globals::getInt(whole.name);
    return values;
}

std::vector<std::string> tuningValueNames() {
    std::vector<std::string> names;
    for (const RealValue& real : kRealValues) names.push_back(real.name);
    for (const WholeValue& whole : kWholeValues) names.push_back(whole.name);
    return names;
}

}  // namespace Zelmo
