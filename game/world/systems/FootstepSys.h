#pragma once
#include "engine/ecs/System.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/PlayerComps.h"

namespace Zelmo {

struct GameServices;

// Records which way the player left each cell that is not a plain corridor (a dead end, a
// junction, or no maze node), time-stamped, so following robots can take the same way.
class FootstepSys : public ecs::System {
public:
    FootstepSys() : System(ecs::componentMask<PVAComp, FootstepsComp>()) {}
    void init(GameServices& game) { m_game = &game; }
    void update(float dt);

private:
    GameServices* m_game = nullptr;
};

}  // namespace Zelmo
