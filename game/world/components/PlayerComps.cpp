/*
 * Gives the player component its behaviour: it maps animation ids to packed state codes, switches
 * state, steers the per-direction charge particle emitters, applies damage and death, and keeps
 * the ring of recent footsteps. Emitter ids in chargeEmitters are looked up in the charge particle
 * system on every call, and ids that no longer resolve are skipped. chargeEmittersOn records
 * whether a charge was started, so stopChargeEmitters can return at once when none was.
 */
#include "game/world/components/PlayerComps.h"

#include <array>
#include <string>

#include "engine/util/Fatal.h"
#include "game/effects/ParticleSystems.h"
#include "game/vector/AnimId.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/MotionComps.h"

namespace Zelmo {
namespace {

constexpr float kDeathToLifeLostMs = 3000.0f;
constexpr int kChargeRate = 200;
// Each emitter j of the facing direction is pre-run by (j % 8) * 70 ms, so emitters 0 to 7 start 0
// to 490 ms into their output and emitters 8 to 15 repeat that spread.
constexpr float kChargeStaggerMs = 70.0f;

// The states of the player's drawings, from KROMB_UP on in id order: four each of the stand, the
// run, the shield, the crouch, the charge and the punch.
constexpr std::array<PlayerState, 24> kPlayerStates = {{
    {PlayerFacing::Up, PlayerPose::Stand},
    {PlayerFacing::Down, PlayerPose::Stand},
    {PlayerFacing::Left, PlayerPose::Stand},
    {PlayerFacing::Right, PlayerPose::Stand},
    {PlayerFacing::Up, PlayerPose::Run},
    {PlayerFacing::Down, PlayerPose::Run},
    {PlayerFacing::Left, PlayerPose::Run},
    {PlayerFacing::Right, PlayerPose::Run},
    {PlayerFacing::Left, PlayerPose::Shield},
    {PlayerFacing::Right, PlayerPose::Shield},
    {PlayerFacing::Up, PlayerPose::Shield},
    {PlayerFacing::Down, PlayerPose::Shield},
    {PlayerFacing::Left, PlayerPose::CrouchOrCharge},
    {PlayerFacing::Right, PlayerPose::CrouchOrCharge},
    {PlayerFacing::Up, PlayerPose::CrouchOrCharge},
    {PlayerFacing::Down, PlayerPose::CrouchOrCharge},
    {PlayerFacing::Left, PlayerPose::CrouchOrCharge},
    {PlayerFacing::Right, PlayerPose::CrouchOrCharge},
    {PlayerFacing::Up, PlayerPose::CrouchOrCharge},
    {PlayerFacing::Down, PlayerPose::CrouchOrCharge},
    {PlayerFacing::Left, PlayerPose::Punch},
    {PlayerFacing::Right, PlayerPose::Punch},
    {PlayerFacing::Up, PlayerPose::Punch},
    {PlayerFacing::Down, PlayerPose::Punch},
}};

}  // namespace

int32_t PlayerComp::stateFromAnim(uint32_t animation) {
    // The subtraction is unsigned, so an id below KROMB_UP wraps to a huge index, and the range
    // check catches both cases. For example, KROMB_UP + 9 gives index 9, which is right-facing
    // Shield with code 64 | 2 = 66.
    const uint32_t index = animation - AnimIds::KROMB_UP;
    if (animation < AnimIds::KROMB_UP || index >= kPlayerStates.size()) {
        const char* name = animIdName(animation);
        Util::fatal("EEK! Player Ani no mapped to state: " + std::string(name ? name : std::to_string(animation)));
    }
    return kPlayerStates[index].code();
}

void PlayerComp::setState(uint32_t animation) {
    // This is read before the state changes, so the dash is cleared only on the change that leaves
    // the punch pose.
    const bool wasPunching = state().pose() == PlayerPose::Punch;
    stateCode = stateFromAnim(animation);
    if (wasPunching && state().pose() != PlayerPose::Punch) dashTime = 0.0f;
}

void PlayerComp::placeChargeEmitters(float x, float y, int mode) {
    const size_t facing = state().facingIndex();
    PSys::System* system = particleSystem(kChargeSystem);
    for (size_t i = 0; i < chargeEmitters.size(); ++i) {
        for (size_t j = 0; j < chargeEmitters[i].size(); ++j) {
            PSys::ParticleEmitter* emitter = system->findEmitter(chargeEmitters[i][j]);
            if (!emitter) continue;
            // The other directions are emptied whatever the mode, even when mode 0 only moves the
            // facing one.
            if (i != facing) {
                emitter->liveCount = 0;
                emitter->def.rate = 0;
                continue;
            }
            emitter->x = int32_t(x);
            emitter->y = int32_t(y);
            if (mode > 0) {
                emitter->def.rate = kChargeRate;
                emitter->update(float(j % 8) * kChargeStaggerMs);
            } else if (mode < 0) {
                emitter->def.rate = 0;
            }
        }
    }
    for (size_t i = 0; i < directionEntities.size(); ++i) {
        if (mode > 0 && i == facing) {
            directionEntities[i].activate();
        } else if (mode != 0) {
            directionEntities[i].deactivate();
        }
    }
    if (mode > 0) chargeEmittersOn = true;
    if (mode < 0) chargeEmittersOn = false;
}

void PlayerComp::stopChargeEmitters() {
    if (!chargeEmittersOn) return;
    PSys::System* system = particleSystem(kChargeSystem);
    for (const auto& direction : chargeEmitters) {
        for (int32_t id : direction) {
            if (PSys::ParticleEmitter* emitter = system->findEmitter(id)) {
                emitter->def.rate = 0;
                emitter->liveCount = 0;
            }
        }
    }
    for (ecs::Entity& entity : directionEntities) entity.deactivate();
    chargeEmittersOn = false;
}

void PlayerComp::takeDamage(const ecs::Entity& player, float damage) {
    PlayerComp& state = player.get<PlayerComp>();
    if (state.state().pose() == PlayerPose::Punch || state.health <= 0.0f) return;
    state.health -= damage;
    // Every landed hit restarts the recharge delay, not just the killing hit.
    state.rechargeTimer = 0.0f;
    // For example, health 300 and damage 500 leave -200, so the death path below runs; any later
    // hit returns at the health check above.
    if (state.health > 0.0f) return;
    state.heldDirections = 0;
    // Code 0 reads as facing None with the Stand pose.
    state.stateCode = 0;
    state.dashTime = 0.0f;
    state.stopChargeEmitters();
    scheduleAction(player, kActionLoseLife, kDeathToLifeLostMs);
    PVAComp& pva = player.get<PVAComp>();
    // Clearing the speed ease's start, end and progress stops the player at once rather than
    // letting it ease down.
    pva.speed.from = 0.0f;
    pva.speed.to = 0.0f;
    pva.speed.elapsed = 0.0f;
}

void FootstepsComp::record(const Step& step) {
    for (Step& held : steps) {
        if (held.cellX == step.cellX && held.cellY == step.cellY) {
            // A revisited cell is updated in place without moving next, so it takes no new slot.
            held = step;
            return;
        }
    }
    steps[size_t(next)] = step;
    // The write position wraps: with 50 slots, writing slot 49 sets next back to 0.
    next = (next + 1) % int32_t(steps.size());
}

const FootstepsComp::Step* FootstepsComp::find(int32_t x, int32_t y) const {
    for (const Step& held : steps) {
        // The pointer goes into the ring, so a later record can overwrite the entry it points to.
        if (held.cellX == x && held.cellY == y) return &held;
    }
    return nullptr;
}

}  // namespace Zelmo
