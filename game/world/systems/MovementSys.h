#pragma once
#include "engine/ecs/System.h"
#include "game/world/components/MotionComps.h"
#include "game/world/level/WallProbe.h"

namespace Zelmo {

struct GameServices;

// Walks every moving entity along its heading in sub-steps of one collision sub-cell against the
// tile collision grid, sliding along walls where its probes allow. Entities with a collision box
// only get a proposed next position; the collision system decides whether they reach it.
class MovementSys : public ecs::System {
public:
    MovementSys() : System(ecs::componentMask<PVAComp>()) {}

    void init(GameServices& game);
    void update(float dt);

private:
    void follow(const ecs::Entity& entity, PVAComp& pva);
    void move(const ecs::Entity& entity, PVAComp& pva);
    // One sub-step of length d with the probes; false when it did not move.
    bool probedStep(const ecs::Entity& entity, PVAComp& pva, float d, WallProbe::Point& candidate);
    void hitWall(const ecs::Entity& entity, PVAComp& pva);

    GameServices* m_game = nullptr;
    WallProbe* m_walls = nullptr;
    int m_subStep = 1;
};

}  // namespace Zelmo
