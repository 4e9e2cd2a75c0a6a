#pragma once
#include <string>
#include <vector>

// The tuning table's numbers as the game world plays with them: speeds in pixels a step, times in
// milliseconds (killBossTime in seconds), damages and healths in the player's units.
namespace Zelmo {

struct TuningValues {
    float playerSpeed = 0.0f;
    float punchSpeed = 0.0f;
    float punchSpeedMult = 0.0f;
    float punchSpeedMaxTime = 0.0f;
    float powerPunchTime = 0.0f;
    int punchDamageBase = 0;
    int punchDamageMult = 0;
    float punchDamageDiv = 0.0f;
    int dmgBossMult = 0;
    int killBossTime = 0;
    float clawerDamage = 0.0f;
    float clawerExpTime = 0.0f;
    float spinnerDamage = 0.0f;
    float bossBullet = 0.0f;
    float beamSpeed = 0.0f;
    float armourPowDuration = 0.0f;
    float playerHealth = 0.0f;
    float rechargeTime = 0.0f;
    float healthPerSec = 0.0f;
};

// The record of the loaded table, each value by its name in tuningFieldSlots; a name the table
// lacks reads as 0 (tuningValueNames lets a check find it first).
TuningValues readTuningValues();

// The names readTuningValues reads the values by.
std::vector<std::string> tuningValueNames();

}  // namespace Zelmo
