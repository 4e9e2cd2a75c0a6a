/*
 * Links each game option's setting name to its GameOptions field through one table of member
 * pointers, so the name list, the full read and the single-option read all share one order.
 * readGameOptions fills every field from getOptionValue. readGameOption finds one field by its
 * member pointer. The table's order is the order in which options are named and set.
 */
#include "game/config/GameOptions.h"

#include <iterator>

#include "game/config/Settings.h"

namespace Zelmo {
namespace {

// `value` is a pointer to a member, so `options.*value` reads or writes that one float field of
// any GameOptions.
struct OptionField {
    const char* name;
    float GameOptions::*value;
};

// In the order the options are set.
constexpr OptionField kOptionFields[] = {
    {"START_LEVEL", &GameOptions::startLevel},
    {"PUNCH_DMG", &GameOptions::punchDamage},
    {"PUNCH_KBK", &GameOptions::punchKnockBack},
    {"PUNCH_DELAY", &GameOptions::punchDelay},
    {"DBZ_DMG", &GameOptions::dbzDamage},
    {"DBZ_TIME", &GameOptions::dbzTime},
    {"PLAYER_LIVES", &GameOptions::playerLives},
    {"PLAYER_HEALTH", &GameOptions::playerHealth},
    {"RECHARGE_DELAY", &GameOptions::rechargeDelay},
    {"RECHARGE_SPEED", &GameOptions::rechargeSpeed},
    {"NUM_DBZ_POWS", &GameOptions::numDbzPows},
    {"ARMOUR_DURATION", &GameOptions::armourDuration},
    {"ROBOT_SPEED", &GameOptions::robotSpeed},
    {"BEAM_DMG", &GameOptions::beamDamage},
    {"STRIKE_DMG", &GameOptions::strikeDamage},
    {"PARTICLE_DMG", &GameOptions::particleDamage},
    {"PARTICLE_SPEED", &GameOptions::particleSpeed},
    {"CLAWER_DMG", &GameOptions::clawerDamage},
    {"SPINNER_DMG", &GameOptions::spinnerDamage},
    {"GAME_SEED", &GameOptions::gameSeed},
    {"GAME_ZOOM", &GameOptions::gameZoom},
    {"VECTOR_MENUS", &GameOptions::vectorMenus},
    {"VECTOR_SETTINGS", &GameOptions::vectorSettings},
    {"MAP_OPACITY", &GameOptions::mapOpacity},
    {"FLOOR_ON", &GameOptions::floorOn},
};
// If an option is added to the count but not to the table, or to the table but not the count,
// compilation stops here.
static_assert(std::size(kOptionFields) == kGameOptionCount, "each game option has its field");

}  // namespace

const std::array<std::string, kGameOptionCount>& gameOptionNames() {
    // Built once, on the first call. Index i holds kOptionFields[i].name, so a name's position
    // matches its row in the table.
    static const std::array<std::string, kGameOptionCount> s_names = [] {
        std::array<std::string, kGameOptionCount> names;
        for (size_t i = 0; i < names.size(); ++i) names[i] = kOptionFields[i].name;
        return names;
    }();
    return s_names;
}

GameOptions readGameOptions() {
    GameOptions options;
    for (const OptionField& field : kOptionFields) options.*field.value = getOptionValue(field.name);
    return options;
}

// Pointers to members are compared by identity, so this needs the exact field and not a copy of
// its value.
float readGameOption(float GameOptions::*option) {
    for (const OptionField& field : kOptionFields) {
        if (field.value == option) return getOptionValue(field.name);
    }
    // A member pointer with no row in the table reads as 1.0, the same as the struct's defaults.
    return 1.0f;
}

}  // namespace Zelmo
