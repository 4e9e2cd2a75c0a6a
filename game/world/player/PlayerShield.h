#pragma once
#include "engine/ecs/Entity.h"

namespace Zelmo {

// The shield entity is shown on the player `entity` while the shield pose lasts.
void holdShield(const ecs::Entity& entity);

}  // namespace Zelmo
