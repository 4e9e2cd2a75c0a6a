/*
 * Maps held directions and player animations onto poses. kAnimGroups holds each facing's six
 * animations, and findAnimGroup finds the row of any of them, so indices such as kCrouch give that
 * pose in the current facing. The direction tables map a 4-bit direction mask to a heading and to
 * the animations that already count as showing it. followButton uses them to turn a button's
 * press, hold and release into animation changes, and tells its caller when a punch is let go.
 */
#include "game/world/player/PlayerPoses.h"

#include <algorithm>
#include <string>

#include "data/VectorGraphics_generated.h"
#include "engine/util/Fatal.h"
#include "engine/vector/GameVectors.h"
#include "game/vector/AnimId.h"

namespace Zelmo {
namespace {

using namespace AnimIds;

// Per facing (up, down, left, right): stand, run, shield, crouch, charge, punch.
constexpr std::array<std::array<uint32_t, 6>, 4> kAnimGroups = {{
    {KROMB_UP, KROMB_UP_RUN, KROMB_UP_SHIELD, KROMB_UP_CROUCH, KROMB_UP_CHARGE, KROMB_UP_PUNCH},
    {KROMB_DN, KROMB_DN_RUN, KROMB_DN_SHIELD, KROMB_DN_CROUCH, KROMB_DN_CHARGE, KROMB_DN_PUNCH},
    {KROMB_LF, KROMB_LF_RUN, KROMB_LF_SHIELD, KROMB_LF_CROUCH, KROMB_LF_CHARGE, KROMB_LF_PUNCH},
    {KROMB_RT, KROMB_RT_RUN, KROMB_RT_SHIELD, KROMB_RT_CROUCH, KROMB_RT_CHARGE, KROMB_RT_PUNCH},
}};

// Heading per direction mask: 1 is 0, 2 is 180, 4 is 270, 8 is 90, and the corners 5, 6, 9 and 10
// are 315, 225, 45 and 135. -1 marks no bits or opposing bits, such as 3 or 12.
constexpr std::array<int, 16> kHeadings = {-1, 0, 180, -1, 270, 315, 225, -1, 90, 45, 135, -1, -1, -1, -1, -1};

DirectionTable directionTable(const std::array<std::vector<uint32_t>, 16>& lists) {
    DirectionTable table;
    // Pairs each mask's heading with the list of animations accepted for it.
    for (size_t i = 0; i < table.size(); ++i) table[i] = {kHeadings[i], lists[i]};
    return table;
}

}  // namespace

bool DirectionRow::holds(uint32_t anim) const { return std::find(anims.begin(), anims.end(), anim) != anims.end(); }

const DirectionTable& runDirectionTable() {
    // Built once on first call. A diagonal row lists both runs it lies between, e.g. row 5 (1 and
    // 4) holds the left and up runs; most rows without a heading hold the down stand.
    static const DirectionTable s_table = directionTable({{
        {KROMB_DN},
        {KROMB_UP_RUN},
        {KROMB_DN_RUN},
        {KROMB_DN},
        {KROMB_LF_RUN},
        {KROMB_LF_RUN, KROMB_UP_RUN},
        {KROMB_LF_RUN, KROMB_DN_RUN},
        {KROMB_DN},
        {KROMB_RT_RUN},
        {KROMB_RT_RUN, KROMB_UP_RUN},
        {KROMB_RT_RUN, KROMB_DN_RUN},
        {KROMB_RT},
        {KROMB_DN},
        {KROMB_UP},
        {KROMB_DN},
        {KROMB_DN},
    }});
    return s_table;
}

const DirectionTable& punchDirectionTable() {
    // Each row accepts crouch and charge, so a button already charging in that facing counts as
    // showing it; the first entry, a crouch, is what a new press shows.
    static const DirectionTable s_table = directionTable({{
        {KROMB_DN_CROUCH, KROMB_DN_CHARGE},
        {KROMB_UP_CROUCH, KROMB_UP_CHARGE},
        {KROMB_DN_CROUCH, KROMB_DN_CHARGE},
        {KROMB_DN_CROUCH, KROMB_DN_CHARGE},
        {KROMB_LF_CROUCH, KROMB_LF_CHARGE},
        {KROMB_LF_CROUCH, KROMB_UP_CROUCH, KROMB_LF_CHARGE, KROMB_UP_CHARGE},
        {KROMB_LF_CROUCH, KROMB_DN_CROUCH, KROMB_LF_CHARGE, KROMB_DN_CHARGE},
        {KROMB_DN_CROUCH, KROMB_DN_CHARGE},
        {KROMB_RT_CROUCH, KROMB_RT_CHARGE},
        {KROMB_RT_CROUCH, KROMB_UP_CROUCH, KROMB_RT_CHARGE, KROMB_UP_CHARGE},
        {KROMB_RT_CROUCH, KROMB_DN_CROUCH, KROMB_RT_CHARGE, KROMB_DN_CHARGE},
        {KROMB_DN_CROUCH, KROMB_DN_CHARGE},
        {KROMB_DN_CROUCH, KROMB_DN_CHARGE},
        {KROMB_UP_CROUCH, KROMB_UP_CHARGE},
        {KROMB_DN_CROUCH, KROMB_DN_CHARGE},
        {KROMB_DN_CROUCH, KROMB_DN_CHARGE},
    }});
    return s_table;
}

const DirectionTable& shieldDirectionTable() {
    // Diagonals take the side facing: row 9 (8 and 1) shows the right shield.
    static const DirectionTable s_table = directionTable({{
        {KROMB_DN_SHIELD},
        {KROMB_UP_SHIELD},
        {KROMB_DN_SHIELD},
        {KROMB_DN_SHIELD},
        {KROMB_LF_SHIELD},
        {KROMB_LF_SHIELD},
        {KROMB_LF_SHIELD},
        {KROMB_DN_SHIELD},
        {KROMB_RT_SHIELD},
        {KROMB_RT_SHIELD},
        {KROMB_RT_SHIELD},
        {KROMB_RT_SHIELD},
        {KROMB_DN_SHIELD},
        {KROMB_UP_SHIELD},
        {KROMB_DN_SHIELD},
        {KROMB_DN_SHIELD},
    }});
    return s_table;
}

// An animation in none of the groups is reported through Util::fatal with its name.
const std::array<uint32_t, 6>& findAnimGroup(uint32_t anim) {
    for (const auto& group : kAnimGroups) {
        if (std::find(group.begin(), group.end(), anim) != group.end()) return group;
    }
    Util::fatal("EEK AnimId AnimGroup not found: " + animationName(anim));
}

bool isCrouchChargeOrPunch(uint32_t anim) {
    const auto& group = findAnimGroup(anim);
    return anim == group[kCrouch] || anim == group[kCharge] || anim == group[kPunch];
}

uint32_t followOn(uint32_t anim) {
    const Vector::AnimationDef* def = GameVectors::instance().animation(anim);
    // 0 when the animation has no definition; otherwise the definition's next animation.
    return def ? def->next() : 0;
}

int lastFrame(uint32_t anim) {
    const Vector::AnimationDef* def = GameVectors::instance().animation(anim);
    // Index of the last frame; 0 when there is no definition or no frame list.
    return def && def->frames() ? int(def->frames()->size()) - 1 : 0;
}

// Restarts from frame 0 even when anim is already showing, which is why the callers below check
// holds first.
void showAnim(AnimationComp& animation, uint32_t anim, float speed) {
    animation.animation = int32_t(anim);
    animation.frame = 0;
    animation.frameTime = 0;
    animation.speed = speed;
}

// Zeroes only the speed ramp; position and the other motion fields keep their values.
void stand(PVAComp& pva) {
    pva.speed.from = 0.0f;
    pva.speed.to = 0.0f;
    pva.speed.elapsed = 0.0f;
}

PVAComp stillCopy(const PVAComp& pva) {
    PVAComp copy = pva;
    stand(copy);
    return copy;
}

ButtonStep followButton(size_t button, int32_t direction, const std::array<uint32_t, 6>& group, FireComp& fire,
                        PlayerComp& player, AnimationComp& animation, PVAComp& pva, float crouchSpeed) {
    auto anim = [&animation] { return uint32_t(animation.animation); };
    // Only the low four bits of direction pick the row.
    const DirectionRow& choice = (button == 0 ? punchDirectionTable() : shieldDirectionTable())[size_t(direction & 15)];
    const bool down = fire.isDown[button];
    const bool wasDown = fire.wasDown[button];
    fire.wasDown[button] = down;
    // While held, turning to a direction this pose does not fit switches to that row's first pose
    // and records the facing.
    if (down && wasDown) {
        if (!choice.holds(anim())) {
            player.lastDirection = direction;
            showAnim(animation, choice.anims.front());
        }
    } else if (down) {
        // A fresh press stops the walk; with no heading, or a pose that already fits, the pose is
        // kept.
        stand(pva);
        if (choice.heading == -1 || choice.holds(anim())) return ButtonStep::Pressed;
        player.lastDirection = direction;
        const uint32_t next = choice.anims.front();
        // A crouch plays at crouchSpeed and any other pose at 1.
        showAnim(animation, next, next == findAnimGroup(next)[kCrouch] ? crouchSpeed : 1.0f);
        return ButtonStep::Pressed;
    } else if (wasDown) {
        // Letting go during the crouch is too early: no punch.
        const uint32_t next = anim() == group[kCrouch] ? group[kStand] : followOn(anim());
        // Any other release plays the animation's follow-on; 0 or the same animation leaves the
        // pose as it is.
        if (next != 0 && next != anim()) showAnim(animation, next);
        // A follow-on that is its group's punch reports PunchLetGo, and the caller then throws the
        // punch.
        if (next == findAnimGroup(next)[kPunch]) return ButtonStep::PunchLetGo;
    }
    return ButtonStep::Other;
}

}  // namespace Zelmo
