#pragma once
#include <string>

namespace Input {

// How far, in percent of the window's height, a pointer resting to choose may wander and still
// rest (0: any move counts). A quarter of the window is far more than any tremor, and more would
// keep a pointer from ever reaching the next choice.
constexpr int kMostDwellTolerance = 25;

// Why the tolerance cannot be the pointer's; empty when it can.
inline std::string dwellToleranceFault(float percent) {
    if (percent >= 0.0f && percent <= float(kMostDwellTolerance)) return "";
    return "must be 0 to " + std::to_string(kMostDwellTolerance) + " percent of the window's height";
}

}  // namespace Input
