/*
 * Maps the named animation ids to their names for messages. The Names table is indexed by id, and
 * animationName falls back to the decimal number for any id past the table.
 */
#include "game/vector/AnimId.h"

namespace {

// Position here is the id, so the entries keep the enum's order: entry 23 is "LIFT_NODE" and entry
// 59 is "FACE", giving NamedCount entries.
const char* const Names[AnimIds::NamedCount] = {
    "NONE",
    "ROBOT0",
    "BEZERK_STAND",
    "BEZERK_MOVE",
    "TRON",
    "SCANNER",
    "SECURITY",
    "TOWER",
    "TOWER_PAD",
    "TOWER_RISE",
    "TOWER_LOWER",
    "TOWER_RISEN",
    "SPINNER_CW",
    "SPINNER_CCW",
    "VINCENT_STAND",
    "VINCENT_MOVE",
    "MAXIMILLIAN",
    "CLAWER",
    "POWUP_BOX",
    "MAP_NODE_N",
    "MAP_NODE_S",
    "MAP_NODE_E",
    "MAP_NODE_W",
    "LIFT_NODE",
    "KROMB_UP",
    "KROMB_DN",
    "KROMB_LF",
    "KROMB_RT",
    "KROMB_UP_RUN",
    "KROMB_DN_RUN",
    "KROMB_LF_RUN",
    "KROMB_RT_RUN",
    "KROMB_LF_SHIELD",
    "KROMB_RT_SHIELD",
    "KROMB_UP_SHIELD",
    "KROMB_DN_SHIELD",
    "KROMB_LF_CROUCH",
    "KROMB_RT_CROUCH",
    "KROMB_UP_CROUCH",
    "KROMB_DN_CROUCH",
    "KROMB_LF_CHARGE",
    "KROMB_RT_CHARGE",
    "KROMB_UP_CHARGE",
    "KROMB_DN_CHARGE",
    "KROMB_LF_PUNCH",
    "KROMB_RT_PUNCH",
    "KROMB_UP_PUNCH",
    "KROMB_DN_PUNCH",
    "KROMB_CHAINED",
    "ARMOUR_POWUP",
    "FIST_POWUP",
    "FISH_POWUP",
    "FISH_W",
    "FISH_E",
    "FISH_N",
    "FISH_S",
    "PLAYER_ARMOUR",
    "OCTO_BULLET",
    "BOSS_NODE",
    "FACE",
};

}  // namespace

const char* animIdName(uint32_t id) { return id < AnimIds::NamedCount ? Names[id] : nullptr; }

std::string animationName(uint32_t id) {
    const char* name = animIdName(id);
    // For 23 this gives "LIFT_NODE"; for 200 it gives the text "200".
    return name ? name : std::to_string(id);
}
