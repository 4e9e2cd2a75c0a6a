#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The tuning table's numbers and lists as the game world plays with them: speeds in pixels a step,
// times in milliseconds (killBossTime in seconds), damages and healths in the player's units.
namespace Zelmo {

// The weapon list's name; the weapon table (game/effects/WeaponTable) reads the list itself.
constexpr char kWeaponInfosName[] = "WEAPONINFOS";

// What a power-up box may hold: a drawing id, drawn weight times out of the bag.
struct PowerUpDropEntry {
    uint32_t drawing = 0;
    int weight = 0;
};

// One row of the glow display's settings, chosen by the "VECTOR_SETTINGS" option.
struct DisplaySettingRow {
    int thickness = 0;
    float brightness = 0.0f;
    float decayStart = 0.0f;
    int decaySteps = 0;
};

// A stream for the game's generator, in 32-bit halves; (0, 0) means a fresh one each game.
struct GameSeedHalves {
    uint32_t low = 0;
    uint32_t high = 0;
};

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
    // The punch's knock-back by its charge level, the last the strongest.
    std::vector<float> knockBackValues;
    std::vector<PowerUpDropEntry> powerUpDrops;
    std::vector<DisplaySettingRow> displaySettings;
    // By the "GAME_SEED" option's value.
    std::vector<GameSeedHalves> gameSeeds;
};

// The record of the loaded table, each value and list by its name in tuningFieldSlots, the lists
// in the table's order; a name the table lacks reads as 0 or an empty list (tuningValueNames lets
// a check find it first).
TuningValues readTuningValues();

// The names readTuningValues reads the values and lists by, and kWeaponInfosName.
std::vector<std::string> tuningValueNames();

}  // namespace Zelmo
