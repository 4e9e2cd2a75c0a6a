#pragma once
#include <vector>

#include "engine/ecs/Entity.h"

namespace Zelmo {

struct GameServices;

// How a robot takes a blow and how it dies, whatever dealt the blow: a punch, a beam, lightning,
// a wall it was knocked into or a clawer's burst all end here, so that every death is the same
// one.

// A hit from heading degrees at the world point (x, y): knock-back divided by the robot's mass,
// damage, sparks and the kind's reaction; a robot whose health runs out is destroyed. A robot
// already dead is left alone.
void robotHit(GameServices& game, const ecs::Entity& robot, int heading, float x, float y, float knockBack,
              float damage);
// Emitters stopped, an explosion, the robot shattered and what it leaves behind; once only,
// however many blows land in one update.
void robotDestroyed(GameServices& game, const ecs::Entity& robot);
// The robot's death: marked for removal and broken into pieces. A robot already dying is left
// alone and gives no pieces.
std::vector<ecs::Entity> killEntity(GameServices& game, const ecs::Entity& robot, float fadeMs, bool filled);

}  // namespace Zelmo
