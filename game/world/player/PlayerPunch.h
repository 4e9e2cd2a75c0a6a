#pragma once
#include "engine/ecs/Entity.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/PlayerComps.h"

namespace PSys {
class ParticleEmitter;
}

namespace Zelmo {

struct GameServices;

// The punch of the player `entity`: the crouch and charge with their glow and hum, the lunge, the
// power punch, and the after-images they leave. `glow` is the player's glow emitter, or null when
// it has gone.

// Whatever the lunge hits ends it: the player stands, the buttons are up, the charge hum stops.
void endLunge(GameServices& game, const ecs::Entity& entity);
// The punch let go: the lunge starts, a power punch if the power punch button armed it. True for a
// power punch.
bool throwPunch(GameServices& game, const ecs::Entity& entity, float punchSpeed, PSys::ParticleEmitter* glow);
// The glow grows with the charge and flares along the punch; `powerStart` is a power punch
// thrown this step.
void showPunchGlow(GameServices& game, const ecs::Entity& entity, PSys::ParticleEmitter* glow, bool powerStart,
                   float punchSpeed);
// A power punch that plays out ends its charge, or the next ordinary punch would hit with its damage.
void endPlayedOutPowerPunch(PlayerComp& player, const PVAComp& pva);
// The player did not let go of the punch: nothing is thrown, the player stands again. `game` is
// null before the system is given its services.
void dropCharge(GameServices* game, const ecs::Entity& entity);
// One fading after-image per 100 ms of punching.
void leaveAfterImage(GameServices& game, const ecs::Entity& entity, float dt);

}  // namespace Zelmo
