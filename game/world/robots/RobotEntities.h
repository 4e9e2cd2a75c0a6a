#pragma once
#include "engine/ecs/Entity.h"
#include "game/world/components/RobotKind.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {

// A robot of the kind at world (x, y), or at a random free cell when either is negative. A kind
// the robot data does not have leaves a bare position that no robot system touches.
ecs::Entity createRobot(GameServices& game, RobotKind kind, int x, int y);
// The robots of the level entry's spawn list.
void spawnRobots(GameServices& game);
// A fish swims off upward from a freed prisoner's cell.
ecs::Entity createFish(GameServices& game, int x, int y);
// A boss bullet, aimed at the player, with its trails.
ecs::Entity fireBossBullet(GameServices& game, int x, int y);

}  // namespace Zelmo
