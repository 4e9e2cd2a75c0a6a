#pragma once
#include <array>
#include <cstddef>
#include <string>

// The game options as the game uses them: each the value its setting picks from the option's
// values in the tuning table's "OPTIONVALUES". Only the options screen changes them, between
// games, so the running game reads them as a level starts.
namespace Zelmo {

struct GameOptions {
    float startLevel = 1.0f;
    float punchDamage = 1.0f;
    float punchKnockBack = 1.0f;
    float punchDelay = 1.0f;  // the crouch's animation speed
    float dbzDamage = 1.0f;
    float dbzTime = 1.0f;
    float playerLives = 1.0f;
    float playerHealth = 1.0f;
    float rechargeDelay = 1.0f;
    float rechargeSpeed = 1.0f;
    float numDbzPows = 1.0f;
    float armourDuration = 1.0f;
    float robotSpeed = 1.0f;
    float beamDamage = 1.0f;
    float strikeDamage = 1.0f;
    float particleDamage = 1.0f;
    float particleSpeed = 1.0f;
    float clawerDamage = 1.0f;
    float spinnerDamage = 1.0f;
    float gameSeed = 1.0f;
    float gameZoom = 1.0f;
    float vectorMenus = 1.0f;
    float vectorSettings = 1.0f;
    float mapOpacity = 1.0f;
    float floorOn = 1.0f;
};

constexpr size_t kGameOptionCount = 25;

// The game options' names, in the order they are set; each setting Setting::kOptionPrefix + name
// holds the index of the option's current value in the tuning table's "OPTIONVALUES".
const std::array<std::string, kGameOptionCount>& gameOptionNames();

// Every option's current value, by getOptionValue.
GameOptions readGameOptions();

// One option's current value, for what reads it outside the running game.
float readGameOption(float GameOptions::*option);

}  // namespace Zelmo
