#pragma once
#include "engine/ecs/Entity.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {

// The game's rules over the level's progress: lives lost, the level's goal and its end, freeing
// the prisoners and draining the boss nodes, and the goal entities a level starts with.
class GameRules {
public:
    explicit GameRules(GameServices& game) : m_game(game) {}

    // One life less: "DEAD" while some are left, else "LOST".
    void loseLife();
    // The player stands in the lift facing out: leaves the level when its goal is met.
    void checkLevelEnd();
    void rescuePrisoner(ecs::Entity prisoner);
    void onBossNodeTouched(const ecs::Entity& node);

    ecs::Entity createPrisoner(int cellX, int cellY);
    ecs::Entity createBossNode(int cellX, int cellY);
    ecs::Entity createLift();

private:
    GameServices& m_game;
};

}  // namespace Zelmo
