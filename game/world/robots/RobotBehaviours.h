#pragma once
#include "engine/ecs/Entity.h"

namespace Zelmo {

struct GameServices;

// Walk behaviours: each picks the robot's next heading when it reaches the cell it was heading
// for or is stuck. corridor: the robot stands in a cell with exactly two exits.
void mazeWalk(GameServices& game, const ecs::Entity& robot, bool corridor);
void edgeWalk(GameServices& game, const ecs::Entity& robot, bool corridor);
void randomWalk(GameServices& game, const ecs::Entity& robot, bool corridor);
void stationaryWalk(GameServices& game, const ecs::Entity& robot, bool corridor);
void standFollowWalk(GameServices& game, const ecs::Entity& robot, bool corridor);
void footAndStarWalk(GameServices& game, const ecs::Entity& robot, bool corridor);
void starWalk(GameServices& game, const ecs::Entity& robot, bool corridor);
void fishWalk(GameServices& game, const ecs::Entity& robot, bool corridor);
void wallBounce(GameServices& game, const ecs::Entity& robot, bool corridor);
void bossBulletWalk(GameServices& game, const ecs::Entity& robot, bool corridor);

// Scan behaviours: each looks for its target and fires; with fire set, a beam already out is
// re-aimed instead.
void nsewScan(GameServices& game, const ecs::Entity& robot, bool fire);
void fullDirScan(GameServices& game, const ecs::Entity& robot, bool fire);
void nsewTowerScan(GameServices& game, const ecs::Entity& robot, bool fire);
void fullDirTowerScan(GameServices& game, const ecs::Entity& robot, bool fire);
void fishScan(GameServices& game, const ecs::Entity& robot, bool fire);
void bossScan(GameServices& game, const ecs::Entity& robot, bool fire);

// Turns the robot's beam towards a world point at the kind's turn rate.
void aimBeam(GameServices& game, const ecs::Entity& robot, float x, float y);

}  // namespace Zelmo
