#include "engine/tween/Easing.h"

#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/util/Fatal.h"
#include "engine/util/Random.h"

namespace Tween {

#define ZELMO_EASER_FORMS(Curve)                                                         \
    {"in" #Curve, Penner::Curve::easeIn}, {"out" #Curve, Penner::Curve::easeOut},        \
        {"inOut" #Curve, Penner::Curve::easeInOut}, {                                    \
        "outIn" #Curve, Penner::easeOutIn<Penner::Curve::easeOut, Penner::Curve::easeIn> \
    }

const EaserEntry easerTable[45] = {
    ZELMO_EASER_FORMS(Back),
    ZELMO_EASER_FORMS(Bounce),
    ZELMO_EASER_FORMS(Circ),
    ZELMO_EASER_FORMS(Cubic),
    ZELMO_EASER_FORMS(Elastic),
    ZELMO_EASER_FORMS(Expo),  // One function serves the three plain linear forms.
    {"inLinear", Penner::Linear::easeIn},
    {"outLinear", Penner::Linear::easeIn},
    {"inOutLinear", Penner::Linear::easeIn},
    {"outInLinear", Penner::easeOutIn<Penner::Linear::easeIn, Penner::Linear::easeIn>},
    ZELMO_EASER_FORMS(Quad),
    ZELMO_EASER_FORMS(Quart),
    ZELMO_EASER_FORMS(Quint),
    ZELMO_EASER_FORMS(Sine),
    {"Rand", easeRand},
};

#undef ZELMO_EASER_FORMS

bool isEaserName(const std::string& name) {
    for (const auto& entry : easerTable) {
        if (name == entry.name) return true;
    }
    return false;
}

EaseFn findEaser(const std::string& name) {
    if (name.empty()) return nullptr;
    for (const auto& entry : easerTable) {
        if (name == entry.name) return entry.fn;
    }
    Util::fatal("Easer " + name + " unknown");
}

float easeRand(float t, float b, float c, float) {
    if (c == 0.0f) return b;
    // Scattered by the time rather than drawn from a generator kept between calls: what an
    // animation shows must not depend on what was eased before it in the process.
    uint32_t bits = 0;
    std::memcpy(&bits, &t, sizeof bits);
    Util::Random scatter(1);
    scatter.seed(bits, 1);
    return scatter.nextFloat() * ((b + c) - b) + b;
}

}  // namespace Tween
