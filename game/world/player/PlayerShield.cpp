/*
 * Places the player's shield entity on each call. Outside the shield pose the shield is
 * deactivated. In it, the shield takes a still copy of the player's place and the player's look,
 * keeping its own colour and angle. It gets the current facing's held-shield shape and boxes
 * fitted to that shape, then is activated.
 */
#include "game/world/player/PlayerShield.h"

#include "game/vector/ShapeIds.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/player/PlayerPoses.h"

namespace Zelmo {

void holdShield(const ecs::Entity& entity) {
    PlayerComp& player = entity.get<PlayerComp>();
    ecs::Entity& shield = player.shield;
    if (player.state().pose() != PlayerPose::Shield) {
        shield.deactivate();
        return;
    }
    shield.get<PVAComp>() = stillCopy(entity.get<PVAComp>());
    VectorComp& look = shield.get<VectorComp>();
    const uint32_t colour = look.colour;
    const float angle = look.angle;
    look = entity.get<VectorComp>();
    look.colour = colour;
    look.angle = angle;
    look.shape = ShapeIds::kHeldShields[player.state().facingIndex()];
    addShapeBoxes(shield, look.shape, look.scale);
    shield.activate();
}

}  // namespace Zelmo
