/*
 * Drives the player from input: move events build a bitmask of held directions, action events set
 * the fire buttons, and update runs control on each player entity every step. control settles the
 * punch and shield buttons through followButton, walks when nothing blocks movement, then updates
 * glow, body emitters, pose state, after-image, shield, zap shake, attached entities and recharge
 * in that order. The held mask lives in the system and is copied into each PlayerComp every step,
 * gated on health.
 */
#include "game/world/player/PlayerInputSys.h"

#include <algorithm>
#include <vector>

#include "engine/psys/ParticleEmitter.h"
#include "game/effects/ParticleSystems.h"
#include "game/world/player/PlayerPoses.h"
#include "game/world/player/PlayerPunch.h"
#include "game/world/player/PlayerShield.h"
#include "game/world/player/PlayerWalk.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {
namespace {

// Zap time per pending strike, 10 x 16.666666 ms, about 167 ms.
constexpr float kStrikeZapMs = 10.0f * 16.666666f;

void carryBodyEmitters(const PlayerComp& player, const PVAComp& pva) {
    for (int32_t id : player.bodyEmitters) {
        if (PSys::ParticleEmitter* body = particleSystem(kEffectsSystem)->findEmitter(id)) {
            body->x = int32_t(pva.x);
            body->y = int32_t(pva.y);
        }
    }
}

// Lightning that struck since the last step shows the player zapped, the longer and stronger the
// more bolts.
void shakeForStrikes(const ecs::Entity& entity, PlayerComp& player) {
    if (player.pendingStrikes > 0 && entity.has<ZappedComp>()) {
        ZappedComp& zapped = entity.get<ZappedComp>();
        // Never shortens a zap already running; three strikes give 500 ms and a factor of 3 / 5 +
        // 1 = 1.6.
        zapped.remaining = std::max(zapped.remaining, float(player.pendingStrikes) * kStrikeZapMs);
        zapped.factorFrom = 1.0f;
        zapped.factorTo = float(player.pendingStrikes) / 5.0f + 1.0f;
    }
    // Cleared even without a ZappedComp, so strikes do not pile up across steps.
    player.pendingStrikes = 0;
}

void keepAtSide(PlayerComp& player, const PVAComp& pva) {
    if (player.chargeEmittersOn) {
        // Facing entities follow only while the charge emitters are on; the armour follows
        // whenever it has a position. The copies have their speed zeroed.
        for (ecs::Entity& side : player.directionEntities) side.get<PVAComp>() = stillCopy(pva);
    }
    if (player.armour.has<PVAComp>()) player.armour.get<PVAComp>() = stillCopy(pva);
}

void recharge(PlayerComp& player, float dt) {
    player.rechargeTimer += dt;
    // Recharge starts once the timer passes the delay, and never for the dead or at full health.
    // dt is in milliseconds against a per second rate: 10 per second over 16 ms adds 0.16, capped
    // at maxHealth.
    if (player.rechargeTimer > player.rechargeDelay && player.health > 0.0f && player.maxHealth > player.health) {
        player.health = std::min(player.health + dt / 1000.0f * player.rechargeSpeed, player.maxHealth);
    }
}

}  // namespace

void PlayerInputSys::init(GameServices& game, float playerSpeed, float punchSpeed) {
    m_game = &game;
    m_playerSpeed = playerSpeed;
    m_punchSpeed = punchSpeed;
}

void PlayerInputSys::onMove(const MoveEvent& event) {
    if (event.pressed()) {
        // Directions are bits, so several can be held at once, and a release clears only its own
        // bit.
        m_heldDirections |= event.direction();
    } else {
        m_heldDirections &= ~int32_t(event.direction());
    }
    // Pushed to each player at once, not only at the next update.
    for (const ecs::Entity& entity : entities()) takeUpHeldDirections(entity.get<PlayerComp>());
}

// The dead walk nowhere, whatever is held.
void PlayerInputSys::takeUpHeldDirections(PlayerComp& player) const {
    player.heldDirections = player.health > 0.0f ? m_heldDirections : 0;
}

void PlayerInputSys::onAction(const ActionEvent& event) {
    const int action = event.action();
    if (action < 0 || action > 2) return;
    for (const ecs::Entity& entity : entities()) {
        FireComp& fire = entity.get<FireComp>();
        if (action == 2) {
            // With no power punches left the power button does nothing; otherwise it drives the
            // punch button and sets power on release, so the punch let go is a power punch.
            if (entity.get<PlayerComp>().powerPunches <= 0) continue;
            fire.isDown[0] = event.pressed();
            fire.power = !event.pressed();
        } else {
            fire.isDown[size_t(action)] = event.pressed();
            fire.power = false;
        }
    }
}

void PlayerInputSys::releaseAll() {
    m_heldDirections = 0;
    for (const ecs::Entity& entity : entities()) {
        entity.get<PlayerComp>().heldDirections = 0;
        entity.get<FireComp>().isDown = {false, false};
        dropCharge(m_game, entity);
    }
}

void PlayerInputSys::update(float dt) {
    // Loops over a copy of the entity list, so changes to the system's entities during control do
    // not disturb the loop.
    for (const ecs::Entity& entity : std::vector<ecs::Entity>(entities())) control(entity, dt);
}

void PlayerInputSys::control(const ecs::Entity& entity, float dt) {
    AnimationComp& animation = entity.get<AnimationComp>();
    PVAComp& pva = entity.get<PVAComp>();
    FireComp& fire = entity.get<FireComp>();
    PlayerComp& player = entity.get<PlayerComp>();
    takeUpHeldDirections(player);
    auto anim = [&animation] { return uint32_t(animation.animation); };
    const auto& group = findAnimGroup(anim());
    PSys::ParticleEmitter* glow = particleSystem(kEffectsSystem)->findEmitter(player.glowEmitter);

    // Walking is blocked mid crouch, charge or punch, while either button was down last step, or
    // when dead.
    bool canMove = !isCrouchChargeOrPunch(anim()) && !fire.wasDown[0] && !fire.wasDown[1] && player.health > 0.0f;
    // With nothing held, the last facing is kept.
    const int32_t direction = player.heldDirections != 0 ? player.heldDirections : player.lastDirection;

    // A crouch, charge or punch that met something ends the lunge; otherwise a punch already
    // playing, or death, lets go of both buttons.
    if (pva.collisionValue != 0 && isCrouchChargeOrPunch(anim())) {
        endLunge(*m_game, entity);
    } else if (anim() == group[kPunch] || player.health <= 0.0f) {
        fire.isDown = {false, false};
    }

    bool powerStart = false;
    // Punch (0) runs before shield (1), so the shield sees the animation the punch button left.
    // punchDelay is passed as the crouch speed.
    for (size_t button = 0; button < 2; ++button) {
        const ButtonStep step =
            followButton(button, direction, group, fire, player, animation, pva, m_game->options.punchDelay);
        if (step == ButtonStep::Pressed) canMove = false;
        if (step == ButtonStep::PunchLetGo && throwPunch(*m_game, entity, m_punchSpeed, glow)) powerStart = true;
    }

    if (canMove) walk(player, pva, animation, m_playerSpeed);
    showPunchGlow(*m_game, entity, glow, powerStart, m_punchSpeed);
    carryBodyEmitters(player, pva);
    // Reads the animation after buttons and walk have changed it.
    player.setState(anim());
    endPlayedOutPowerPunch(player, pva);
    leaveAfterImage(*m_game, entity, dt);
    holdShield(entity);
    shakeForStrikes(entity, player);
    keepAtSide(player, pva);
    recharge(player, dt);
}

}  // namespace Zelmo
