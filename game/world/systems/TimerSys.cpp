/*
 * Counts down each entity's timed actions, which are kept as two parallel lists of times and
 * action codes, and runs an action once its time reaches zero or below. The entry is removed
 * before its action runs. runAction sends codes to adding hit boxes, ending armour, bursting a
 * latched clawer or losing a life, and ignores any other code.
 */
#include "game/world/systems/TimerSys.h"

#include "engine/psys/System.h"
#include "game/effects/ParticleSystems.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/robots/RobotHit.h"
#include "game/world/rules/GameRules.h"
#include "game/world/services/GameServices.h"
#include "game/world/services/GameSounds.h"

namespace Zelmo {
namespace {

void endArmour(GameServices& game, const ecs::Entity& player) {
    PlayerComp& state = player.get<PlayerComp>();
    // Body emitters that still exist get a rate of 0; an id whose emitter is gone is passed over.
    for (int32_t id : state.bodyEmitters) {
        if (PSys::ParticleEmitter* emitter = particleSystem(kEffectsSystem)->findEmitter(id)) emitter->def.rate = 0;
    }
    state.armour.deactivate();
    // A voice of 0 means nothing is playing; resetting it to 0 keeps a second call from stopping
    // it again.
    if (state.armourVoice != 0) {
        game.sounds->stop(state.armourVoice);
        state.armourVoice = 0;
    }
}

// A latched clawer's time is up: it bursts, hurting the player it clings to, and its pieces fly
// the way the player runs.
void burstClawer(GameServices& game, const ecs::Entity& clawer) {
    if (!clawer.has<LinkedPVAComp>() || !clawer.has<RobotBrain>()) return;
    const ecs::Entity player = clawer.get<LinkedPVAComp>().source;
    if (!player.isValid() || !player.has<PlayerComp>()) return;
    const PVAComp& pva = player.get<PVAComp>();
    RobotBrain& state = clawer.get<RobotBrain>();
    // Set before robotDestroyed so the destroyed clawer already carries the player's heading and
    // speed.
    state.knockBackAngle = pva.heading;
    state.knockBackSpeed = tweenStepValue(pva.speed);
    robotDestroyed(game, clawer);
    PlayerComp& target = player.get<PlayerComp>();
    // A player who is already dead takes no damage. Only the hit that brings health to 0 or below
    // shatters the player's shape and starts a beam effect marked to kill its owner.
    if (target.health <= 0.0f) return;
    PlayerComp::takeDamage(player, game.tuning->clawerDamage * game.options.clawerDamage);
    if (target.health > 0.0f) return;
    game.make->shatter(player.get<VectorComp>().shape, int(pva.x), int(pva.y), 1000.0f, target.lastDirection, 0.0f,
                       target.drawScale, true);
    const ecs::Entity burst = game.make->createBeamEffect(12, pva.x, pva.y, 0.0f, 100.0f, 0.0f, false);
    burst.get<BeamComp>().killOwner = true;
}

}  // namespace

void TimerSys::update(float dt) {
    GameServices* game = m_game;
    for (const ecs::Entity& entity : std::vector<ecs::Entity>(entities())) {
        // Checked again because the list is a copy taken before any action of this update ran.
        if (!entity.has<TimerComp>()) continue;
        TimerComp& timers = entity.get<TimerComp>();
        size_t i = 0;
        while (i < timers.times.size()) {
            // A time of exactly 0 is never counted down or run.
            if (timers.times[i] == 0.0f) {
                ++i;
                continue;
            }
            timers.times[i] -= dt;
            if (timers.times[i] > 0.0f) {
                ++i;
                continue;
            }
            const int32_t code = timers.codes[i];
            // Erasing both lists at i keeps codes matched to times and leaves i on the next entry,
            // so i is not advanced. Without game services, expired entries are still dropped.
            timers.times.erase(timers.times.begin() + long(i));
            timers.codes.erase(timers.codes.begin() + long(i));
            if (game) runAction(*game, entity, code);
        }
    }
}

void TimerSys::runAction(GameServices& game, ecs::Entity entity, int32_t code) {
    switch (code) {
        case kActionGiveBoxes: {
            const VectorComp& vector = entity.get<VectorComp>();
            addHitBoxes(entity, vector.shape, vector.scale);
            entity.activate();
            break;
        }
        case kActionArmourOff:
            endArmour(game, entity);
            break;
        case kActionClawerBurst:
            burstClawer(game, entity);
            break;
        case kActionLoseLife:
            game.rules->loseLife();
            break;
        default:
            break;
    }
}

}  // namespace Zelmo
