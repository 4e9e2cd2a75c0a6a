#pragma once
#include <string>

#include "engine/tween/Penner.h"

namespace Tween {

// An easing function f(t, b, c, d); null means "no easing" to the callers that accept one.
using EaseFn = float (*)(float t, float b, float c, float d);

struct EaserEntry {
    const char* name;
    EaseFn fn;
};

// The 45 named easers: for each curve "in", "out", "inOut", "outIn", then "Rand".
extern const EaserEntry easerTable[45];

// Whether the table holds an easer of the name (case-sensitive).
bool isEaserName(const std::string& name);
// Null for an empty name; a name not in the table is the fatal stop "Easer <name> unknown".
EaseFn findEaser(const std::string& name);

// A value between b and b + c scattered by t: the same t gives the same value, neighbouring
// times values far apart; d unused. It keeps no generator: a particle property with this easer
// is drawn from its emitter's own generator instead (PSys::PropertyRange).
float easeRand(float t, float b, float c, float d);

}  // namespace Tween
