#pragma once
#include "game/world/components/DisplayComps.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/PlayerComps.h"

namespace Zelmo {

// Walks the way the held directions point at `speed`, showing the run of that way; with none
// held the player stands and its drawing plays on to the next.
void walk(PlayerComp& player, PVAComp& pva, AnimationComp& animation, float speed);

}  // namespace Zelmo
