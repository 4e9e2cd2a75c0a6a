/*
 * Answers the weapon lookups of WeaponTable.h from tables built out of the tuning data's weapon
 * entries. readWeaponInfos fills every array in one pass over the entries. weaponTables keeps the
 * result in a function-local static built on the first lookup. Each public lookup reads an entry
 * through lookUp, and the damage lookups multiply it by the matching difficulty option.
 */
#include "game/effects/WeaponTable.h"

#include <array>
#include <cstddef>

#include "data/Globals_generated.h"
#include "engine/data/Globals.h"
#include "game/config/GameOptions.h"
#include "game/config/TuningValues.h"
#include "game/effects/ParticleDefs.h"

namespace Zelmo {
namespace {

// Each array has one entry per type and starts value-initialised to 0, so a type that no entry
// names reads as no damage and sound 0.
struct WeaponTables {
    std::array<float, kWeaponBeamTypes> beamDamage{};
    std::array<int, kWeaponBeamTypes> beamSound{};
    std::array<float, kWeaponStrikeTypes> strikeDamage{};
    std::array<int, kWeaponStrikeTypes> strikeSound{};
    std::array<float, kParticleDefCount> particleDamage{};
};

// Rejects negatives before the unsigned compare, so -1 never wraps into a huge valid-looking
// index.
template <typename T, size_t N>
bool covers(const std::array<T, N>&, int type) {
    return type >= 0 && static_cast<size_t>(type) < N;
}

// The entry's value for a type, or 0 for a type outside the table.
template <typename T, size_t N>
T lookUp(const std::array<T, N>& table, int type) {
    return covers(table, type) ? table[static_cast<size_t>(type)] : T();
}

// Later entries for a type replace earlier ones.
WeaponTables readWeaponInfos() {
    WeaponTables tables;
    for (const WeaponInfo* entry : Globals::tables<WeaponInfo>(kWeaponInfosName)) {
        const int beam = entry->beam_type();
        // Type 0 is skipped, so index 0 of every array stays 0. One entry may fill a beam, a
        // strike and a particle slot at once, all with its single damage and sound.
        if (beam != 0 && covers(tables.beamDamage, beam)) {
            tables.beamDamage[static_cast<size_t>(beam)] = entry->damage();
            tables.beamSound[static_cast<size_t>(beam)] = entry->sound();
        }
        const int strike = entry->strike_type();
        if (strike != 0 && covers(tables.strikeDamage, strike)) {
            tables.strikeDamage[static_cast<size_t>(strike)] = entry->damage();
            tables.strikeSound[static_cast<size_t>(strike)] = entry->sound();
        }
        const int particle = entry->particle_def();
        if (particle != 0 && covers(tables.particleDamage, particle)) {
            tables.particleDamage[static_cast<size_t>(particle)] = entry->damage();
        }
    }
    return tables;
}

const WeaponTables& weaponTables() {
    // C++ runs this initialisation once, even when the first lookups come from several threads
    // together.
    static const WeaponTables s_tables = readWeaponInfos();
    return s_tables;
}

}  // namespace

float beamDamage(const GameOptions& options, int beamType) {
    // For example, an option of 1.5 and a table damage of 4 give 6. An unknown type gives 0
    // whatever the option.
    return options.beamDamage * lookUp(weaponTables().beamDamage, beamType);
}

int beamSound(int beamType) { return lookUp(weaponTables().beamSound, beamType); }

float strikeDamage(const GameOptions& options, int strikeType) {
    return options.strikeDamage * lookUp(weaponTables().strikeDamage, strikeType);
}

int strikeSound(int strikeType) { return lookUp(weaponTables().strikeSound, strikeType); }

float particleDamage(const GameOptions& options, int definitionId) {
    return options.particleDamage * lookUp(weaponTables().particleDamage, definitionId);
}

}  // namespace Zelmo
