/*
 * Registers the tuning table's field names with their flatbuffers vtable slots, loads schema and
 * data through Globals, and caches the decoded TuningValues in a function-local static.
 * tuningValues returns that cache by reference, so it holds all-zero values and empty lists until
 * loadTuningTable has run.
 */
#include "game/config/TuningTable.h"

#include <iterator>

namespace Zelmo {

Globals::SlotMap tuningFieldSlots() {
    // Position in this array decides the slot, so it must follow the field order of
    // data/Globals.fbs; inserting a name shifts the slot of every later field.
    static const char* const s_names[] = {
        "OPTIONVALUES",   "PLAYERSPEED",     "PUNCHSPEED",        "PUNCHSPEEDMULT", "PUNCHSPEEDMAXTIME",
        "POWERPUNCHTIME", "PUNCHDAMAGEBASE", "PUNCHDAMAGEMULT",   "PUNCHDAMAGEDIV", "DMGBOSSMULT",
        "KILLBOSSTIME",   "KNOCKBACKVALUES", "CLAWERDAMAGE",      "CLAWEREXPTIME",  "SPINNERDAMAGE",
        "BOSSBULLET",     "BEAMSPEED",       "ARMOURPOWDURATION", "WEAPONINFOS",    "POWUPDROPS",
        "VDSETTINGS",     "PLAYERHEALTH",    "RECHARGETIME",      "HEALTHPERSEC",   "GAMESEEDS"};
    Globals::SlotMap slots;
    for (int field = 0; field < int(std::size(s_names)); ++field) {
        // Field i sits at voffset 4 + 2·i, after the vtable's two size entries; PLAYERSPEED (i =
        // 1) gets 6 and GAMESEEDS (i = 24) gets 52.
        slots[s_names[field]] = flatbuffers::voffset_t(4 + 2 * field);
    }
    return slots;
}

namespace {

TuningValues& loadedValues() {
    // A function-local static is built on first use, so no order of static initialisation between
    // files can reach it unbuilt.
    static TuningValues s_values;
    return s_values;
}

}  // namespace

bool loadTuningTable() {
    const bool loaded = Globals::loadFiles("data/Globals.fbs", "data/globals", tuningFieldSlots());
    // Runs whether or not loadFiles succeeded, so every call replaces the cached values; the
    // returned flag reports only the load.
    loadedValues() = readTuningValues();
    return loaded;
}

const TuningValues& tuningValues() { return loadedValues(); }

}  // namespace Zelmo
