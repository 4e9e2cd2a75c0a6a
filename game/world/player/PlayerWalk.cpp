/*
 * Turns the held directions into a heading, a constant speed (from equals to) and the run drawing
 * for that way.
 */
#include "game/world/player/PlayerWalk.h"

#include <cmath>

#include "game/world/player/PlayerPoses.h"

namespace Zelmo {

void walk(PlayerComp& player, PVAComp& pva, AnimationComp& animation, float speed) {
    auto anim = [&animation] { return uint32_t(animation.animation); };
    // Only the low four bits of heldDirections index the 16-row table.
    const DirectionRow& run = runDirectionTable()[size_t(player.heldDirections & 15)];
    if (run.heading == -1) {
        stand(pva);
        const uint32_t next = followOn(anim());
        if (next != 0 && next != anim()) showAnim(animation, next);
        return;
    }
    const int lastHeading = runDirectionTable()[size_t(player.lastDirection & 15)].heading;
    // Turned means the same way is held as on the last call, which set the heading from it, yet
    // the heading now differs.
    const bool turned = pva.moved && lastHeading != -1 && lastHeading != pva.heading && lastHeading == run.heading;
    const int previousHeading = pva.heading;
    player.lastDirection = player.heldDirections;
    pva.heading = run.heading;
    pva.speed.from = speed;
    pva.speed.to = speed;
    pva.speed.elapsed = 0.0f;
    if (!run.holds(anim())) {
        showAnim(animation, run.anims.front());
    } else if (turned) {
        // The walls turned the player: show the run of the way it actually goes.
        const int actual = (int(std::nearbyint(previousHeading / 90.0)) * 90 % 360 + 360) % 360;
        // The previous heading rounds to a multiple of 90 (ties to even) wrapped into 0..359: 135
        // gives 180 and -90 gives 270. The first row with that heading not already showing the
        // drawing gives its first drawing.
        for (const DirectionRow& other : runDirectionTable()) {
            if (other.heading == actual && !other.holds(anim())) {
                showAnim(animation, other.anims.front());
                break;
            }
        }
    }
}

}  // namespace Zelmo
