/*
 * Checks the loaded tuning table and reports the first value the game could not play with, as a
 * one-line fault naming the file and field path. tuningDataError runs the checks in a fixed order
 * and stops at the first non-empty result, and each check returns at its own first fault. Ranges
 * come from NumberRange: scalar tuning values are checked against a per-field list, option values
 * against a per-option map, and the weapon, drop, seed and display lists against bounds written
 * into their checks.
 */
#include "game/world/tuning/TuningCheck.h"

#include <map>
#include <set>
#include <vector>

#include "data/Globals_generated.h"
#include "engine/data/Globals.h"
#include "engine/util/FlatText.h"
#include "engine/util/Text.h"
#include "engine/vector/VectorDisplay.h"
#include "game/config/ConfigReaders.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/config/TuningValues.h"
#include "game/effects/ParticleDefs.h"
#include "game/effects/WeaponTable.h"
#include "game/world/tuning/NumberRange.h"

namespace Zelmo {
namespace {

// The game's glow display starts ViewIds::kGameDisplayPerSetting views higher per setting and must
// end below ViewIds::kScreenBase: from its first view at the highest setting it takes the scene,
// 8 views per unit of brightness for the glow and 2 composites.
constexpr int kMaxVectorSetting = 3;
// Upper bound of a display row's brightness. The fault message in displayDataError spells it out
// as 5, so the two must change together.
constexpr float kMaxBrightness = 5.0f;
// Pixels of the glow display's lines; a line wider than this covers the maze it is drawn over.
constexpr int kMostLineThickness = 64;

// Speeds are in pixels a step and must stay below a tile's 32, which the walls are made of; times
// are in milliseconds; damages and healths in the player's units, the player starting with
// player_health. Each by its field name in the schema.
struct ScalarField {
    const char* field;
    // Integer tuning values are converted to float, so the whole-number ranges test the converted
    // value.
    float value;
    NumberRange range;
};

// Built anew from the given values on each call; scalarsError reports the first failing field in
// this order. For example, above(16) rejects 0 and 16.5 but holds 16, and no range holds NaN or
// infinity.
std::vector<ScalarField> scalarFields(const TuningValues& tuning) {
    return {
        {"player_speed", tuning.playerSpeed, above(16)},
        {"punch_speed", tuning.punchSpeed, above(16)},
        {"punch_speed_mult", tuning.punchSpeedMult, above(4)},
        {"punch_speed_max_time", tuning.punchSpeedMaxTime, from(0, 60000)},
        {"power_punch_time", tuning.powerPunchTime, above(60000)},
        {"punch_damage_base", float(tuning.punchDamageBase), whole(0, 100000)},
        {"punch_damage_mult", float(tuning.punchDamageMult), whole(0, 100000)},
        {"punch_damage_div", tuning.punchDamageDiv, above(1e6)},  // the punch divides its charge by it
        {"dmg_boss_mult", float(tuning.dmgBossMult), whole(1, 1000)},
        {"kill_boss_time", float(tuning.killBossTime), whole(1, 600)},  // seconds
        {"clawer_damage", tuning.clawerDamage, from(0, 100000)},
        {"clawer_exp_time", tuning.clawerExpTime, from(0, 60000)},
        {"spinner_damage", tuning.spinnerDamage, from(0, 100000)},
        {"boss_bullet", tuning.bossBullet, from(0, 100000)},
        {"beam_speed", tuning.beamSpeed, above(100)},
        {"armour_pow_duration", tuning.armourPowDuration, above(600000)},
        {"player_health", tuning.playerHealth, above(1e6)},  // at 0 the player is dead from the start
        {"recharge_time", tuning.rechargeTime, from(0, 600000)},
        {"health_per_sec", tuning.healthPerSec, from(0, 1e6)},
    };
}

// Each option's values: multipliers of what the game does, counts, indexes and switches.
const std::map<std::string, NumberRange>& optionRanges() {
    // Built once, on the first call, and shared by every lookup in optionsError.
    static const std::map<std::string, NumberRange> s_ranges = {
        {"START_LEVEL", whole(0, 9999)},  // past the last level: the first level played
        {"PUNCH_DMG", above(100)},        // a punch that hurts nothing wins no level
        {"PUNCH_KBK", from(0, 100)},
        {"PUNCH_DELAY", above(10)},  // the crouch's animation speed
        {"DBZ_DMG", above(100)},
        {"DBZ_TIME", above(10)},
        {"PLAYER_LIVES", whole(1, 99)},
        {"PLAYER_HEALTH", above(100)},
        {"RECHARGE_DELAY", from(0, 100)},
        {"RECHARGE_SPEED", from(0, 100)},
        {"NUM_DBZ_POWS", whole(0, 99)},
        {"ARMOUR_DURATION", from(0, 100)},
        {"ROBOT_SPEED", from(0, 4)},
        {"BEAM_DMG", from(0, 100)},
        {"STRIKE_DMG", from(0, 100)},
        {"PARTICLE_DMG", from(0, 100)},
        {"PARTICLE_SPEED", above(10)},  // particles' lives are divided by it
        {"CLAWER_DMG", from(0, 100)},
        {"SPINNER_DMG", from(0, 100)},
        {"GAME_SEED", whole(0, 9999)},  // an entry of game_seeds (seedDataError)
        {"GAME_ZOOM", whole(1, kMaxZoom)},
        {"VECTOR_MENUS", whole(0, 1)},
        {"VECTOR_SETTINGS", whole(0, kMaxVectorSetting)},  // a row of vd_settings (displayDataError)
        {"MAP_OPACITY", from(0, 100)},
        {"FLOOR_ON", whole(0, 1)},
    };
    return s_ranges;
}

std::string fault(const std::string& field, const std::string& why) {
    return Globals::fileName() + ": field " + field + ": " + why;
}

std::string scalarsError() {
    const TuningValues tuning = readTuningValues();
    for (const ScalarField& scalar : scalarFields(tuning)) {
        if (!scalar.range.holds(scalar.value)) return fault(scalar.field, scalar.range.text());
    }
    const std::vector<float>& knockBacks = tuning.knockBackValues;
    // An empty knockback list is a fault of its own. After that, each entry must lie in 0 to 64,
    // both ends included.
    if (knockBacks.empty()) return fault("knockback_values", "the list is empty");
    for (size_t i = 0; i < knockBacks.size(); ++i) {
        if (!from(0, 64).holds(knockBacks[i])) {
            return fault("knockback_values[" + std::to_string(i) + "]", from(0, 64).text());
        }
    }
    return "";
}

std::string optionsError() {
    std::map<std::string, int> seen;
    const std::vector<const OptionTable*> options = Globals::tables<OptionTable>("OPTIONVALUES");
    for (size_t i = 0; i < options.size(); ++i) {
        const std::string field = "option_values[" + std::to_string(i) + "]";
        const std::string setting = Util::toStdString(options[i]->name());
        // The part of the setting past the prefix's length is the key into optionRanges. The entry
        // fails unless that key is found and the setting really starts with the prefix.
        const std::string name = Util::tail(setting, Setting::kOptionPrefix.size());
        const auto range = optionRanges().find(name);
        if (setting.compare(0, Setting::kOptionPrefix.size(), Setting::kOptionPrefix) != 0 ||
            range == optionRanges().end()) {
            return fault(field + ".name", "\"" + setting + "\" is no game option");
        }
        // seen[name]++ yields 0 the first time and nonzero after that, so the second entry of a
        // name is the one reported.
        if (seen[name]++) return fault(field + ".name", setting + " is given twice");
        const auto* values = options[i]->values();
        if (!values || values->size() == 0) return fault(field + ".values", "an option needs a value");
        for (flatbuffers::uoffset_t k = 0; k < values->size(); ++k) {
            const std::string valueField = field + ".values[" + std::to_string(k) + "]";
            if (!range->second.holds(values->Get(k)->value())) {
                return fault(valueField + ".value", name + " " + range->second.text());
            }
            if (Util::toStdString(values->Get(k)->label()).empty()) return fault(valueField + ".label", "missing");
        }
    }
    // A missing option is reported only after every listed entry has passed, by checking that each
    // name from gameOptionNames has an entry.
    return lackedOptionError({gameOptionNames().begin(), gameOptionNames().end()});
}

std::string weaponsError() {
    // Ids of every sound the configuration lists. A weapon's sound of 0 means none and skips this
    // lookup.
    std::set<int> soundIds;
    for (const SoundEntry& sound : readSounds()) soundIds.insert(sound.id);
    const std::vector<const WeaponInfo*> weapons = Globals::tables<WeaponInfo>(kWeaponInfosName);
    for (size_t i = 0; i < weapons.size(); ++i) {
        const WeaponInfo* weapon = weapons[i];
        const std::string field = "weapon_infos[" + std::to_string(i) + "].";
        // The weapon table ignores an entry of a type it does not have.
        if (!whole(0, kWeaponBeamTypes - 1).holds(float(weapon->beam_type()))) {
            return fault(field + "beam_type", "must be 0 (none) to " + std::to_string(kWeaponBeamTypes - 1));
        }
        if (!whole(0, kWeaponStrikeTypes - 1).holds(float(weapon->strike_type()))) {
            return fault(field + "strike_type", "must be 0 (none) to " + std::to_string(kWeaponStrikeTypes - 1));
        }
        if (!whole(0, kParticleDefCount - 1).holds(float(weapon->particle_def()))) {
            return fault(field + "particle_def", "must be 0 (none) to " + std::to_string(kParticleDefCount - 1));
        }
        // A weapon with all three types at 0 would do nothing, so at least one must be set; the
        // fault is filed under beam_type.
        if (weapon->beam_type() == 0 && weapon->strike_type() == 0 && weapon->particle_def() == 0) {
            return fault(field + "beam_type", "the entry names no beam, strike or particle");
        }
        if (!from(0, 100000).holds(weapon->damage())) return fault(field + "damage", from(0, 100000).text());
        // A sound the configuration does not list would play nothing.
        if (weapon->sound() != 0 && !soundIds.count(weapon->sound())) {
            return fault(field + "sound", std::to_string(weapon->sound()) + " is no sound of " + configFileName());
        }
    }
    bool anyDrop = false;
    const std::vector<PowerUpDropEntry> drops = readTuningValues().powerUpDrops;
    for (size_t i = 0; i < drops.size(); ++i) {
        // A negative weight fails outright, and the list needs one weight of 1 or more, so weights
        // of only 0, or an empty list, fail.
        if (drops[i].weight < 0) return fault("powup_drops[" + std::to_string(i) + "].weight", "must be 0 or more");
        anyDrop = anyDrop || drops[i].weight >= 1;
    }
    if (!anyDrop) return fault("powup_drops", "needs an entry of weight 1 or more");
    return "";
}

}  // namespace

std::string lackedValueError(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // A slot of 0 from Globals::slotOf counts as no value of that name.
        if (Globals::slotOf(name) == 0) return fault(name, "no value of that name in data/Globals.fbs");
    }
    return "";
}

std::string lackedOptionError(const std::vector<std::string>& names) {
    // Full setting names, prefix included, of every OPTIONVALUES entry; each wanted name is looked
    // up with the prefix added.
    std::set<std::string> settings;
    for (const OptionTable* option : Globals::tables<OptionTable>("OPTIONVALUES")) {
        settings.insert(Util::toStdString(option->name()));
    }
    for (const std::string& name : names) {
        if (!settings.count(Setting::kOptionPrefix + name)) {
            return fault("option_values", "no entry for " + Setting::kOptionPrefix + name);
        }
    }
    return "";
}

std::string tuningDataError() {
    // The unary + turns the capture-less lambda into a plain function pointer, so all six checks
    // share one type in the initializer list. Names are checked first, before any later check
    // reads values by those names.
    for (const auto& check : {+[] { return lackedValueError(tuningValueNames()); }, scalarsError, optionsError,
                              weaponsError, seedDataError, displayDataError}) {
        const std::string error = check();
        if (!error.empty()) return error;
    }
    return "";
}

std::string seedDataError() {
    const size_t seedCount = readTuningValues().gameSeeds.size();
    if (seedCount == 0) return fault("game_seeds", "the seed list is empty");
    for (const OptionTable* option : Globals::tables<OptionTable>("OPTIONVALUES")) {
        // Only the entry named OPT_GAME_SEED is checked. With 3 seeds, its values 0 to 2 pass,
        // while 3 or any negative value fails.
        if (!option->name() || option->name()->str() != "OPT_GAME_SEED" || !option->values()) continue;
        for (const OptionValue* value : *option->values()) {
            if (value->value() < 0.0f || size_t(value->value()) >= seedCount) {
                return fault("game_seeds", "no seed for GAME_SEED value " + std::to_string(int(value->value())));
            }
        }
    }
    return "";
}

std::string displayDataError() {
    const std::vector<DisplaySettingRow> rows = readTuningValues().displaySettings;
    for (size_t i = 0; i < rows.size(); ++i) {
        const DisplaySettingRow& row = rows[i];
        const std::string field = "vd_settings[" + std::to_string(i) + "].";
        // Thickness must lie in 1 to kMostLineThickness, both ends included.
        if (row.thickness < 1 || row.thickness > kMostLineThickness) {
            return fault(field + "thickness", "must be 1 to " + std::to_string(kMostLineThickness));
        }
        // These are written as negated range tests so that a NaN brightness or decay_start fails
        // as well; decay_start may be 0 but must stay below 1.
        if (!(row.brightness >= 0.0f && row.brightness <= kMaxBrightness)) {
            return fault(field + "brightness", "must be 0 to 5");
        }
        if (!(row.decayStart >= 0.0f && row.decayStart < 1.0f)) {
            return fault(field + "decay_start", "must be 0 to below 1");
        }
        if (row.decaySteps < 1 || row.decaySteps > VectorDisplay::kMaxDecaySteps) {
            return fault(field + "decay_steps", "must be 1 to " + std::to_string(VectorDisplay::kMaxDecaySteps));
        }
    }
    for (const OptionTable* option : Globals::tables<OptionTable>("OPTIONVALUES")) {
        if (Util::toStdString(option->name()) != "OPT_VECTOR_SETTINGS" || !option->values()) continue;
        for (const OptionValue* entry : *option->values()) {
            // Whole numbers 0 to kMaxVectorSetting by the option's own range.
            if (entry->value() >= 0.0f && size_t(entry->value()) >= rows.size()) {
                return fault("option_values", "VECTOR_SETTINGS value " + std::to_string(int(entry->value())) +
                                                  " names no row of vd_settings");
            }
        }
    }
    return "";
}

}  // namespace Zelmo
