#pragma once
#include "engine/ecs/System.h"
#include "game/vector/PolyComp.h"
#include "game/world/components/MotionComps.h"
#include "game/world/render/GameView.h"

namespace Zelmo {

struct GameServices;

// Counts down the lives of polygon entities, removing the spent ones at once, and queues the
// ones the camera sees on the game view.
class PolyDisplaySys : public ecs::System {
public:
    PolyDisplaySys() : System(ecs::componentMask<PVAComp, PolyComp, BBoxComp>()) {}
    void init(GameServices& game) { m_game = &game; }
    void update(float dt);

private:
    GameServices* m_game = nullptr;
};

}  // namespace Zelmo
