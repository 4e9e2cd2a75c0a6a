#pragma once
#include "engine/ecs/Entity.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {

// Makes the level's player at world (x, y) and points the services' player at it.
ecs::Entity createPlayer(GameServices& game, float x, float y);

}  // namespace Zelmo
