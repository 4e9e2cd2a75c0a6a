#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/world/components/DisplayComps.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/PlayerComps.h"

namespace Zelmo {

// The columns of a facing's group of drawings.
enum PoseColumn { kStand, kRun, kShield, kCrouch, kCharge, kPunch };

// A heading for a held-direction value (-1: no move) and the drawings that may show while it is
// held, the first chosen when the current one is not among them.
struct DirectionRow {
    int heading;
    std::vector<uint32_t> anims;
    bool holds(uint32_t anim) const;
};
using DirectionTable = std::array<DirectionRow, 16>;

const DirectionTable& runDirectionTable();
const DirectionTable& punchDirectionTable();
const DirectionTable& shieldDirectionTable();

// The drawings of the facing that `anim` belongs to, by `PoseColumn`; a drawing that is not the
// player's is a fatal stop.
const std::array<uint32_t, 6>& findAnimGroup(uint32_t anim);
bool isCrouchChargeOrPunch(uint32_t anim);
// The drawing that follows `anim` when it has played out, 0 for none.
uint32_t followOn(uint32_t anim);
int lastFrame(uint32_t anim);
void showAnim(AnimationComp& animation, uint32_t anim, float speed = 1.0f);
void stand(PVAComp& pva);
// The player's place and heading for an entity kept at its side, which must not move on its own.
PVAComp stillCopy(const PVAComp& pva);

// What a fire button did to the pose this step.
enum class ButtonStep {
    Other,
    // The button went down: the player stands for it.
    Pressed,
    // The button let go of a charge: the punch shows and is to be thrown.
    PunchLetGo,
};

// Button 0 crouches and charges the punch, button 1 holds up the shield, each facing `direction`
// (a held-direction value). `group` is the group of the drawing shown as the step began: a
// release tells the crouch by it even after the other button changed the drawing. The crouch
// plays at crouchSpeed, the option "PUNCH_DELAY".
ButtonStep followButton(size_t button, int32_t direction, const std::array<uint32_t, 6>& group, FireComp& fire,
                        PlayerComp& player, AnimationComp& animation, PVAComp& pva, float crouchSpeed);

}  // namespace Zelmo
