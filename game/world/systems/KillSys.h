#pragma once
#include "engine/ecs/System.h"
#include "game/world/components/LifeComps.h"

namespace Zelmo {

struct GameServices;

// Removes the entities marked with a KillComp, first thing in an update, stopping their sound.
class KillSys : public ecs::System {
public:
    KillSys() : System(ecs::componentMask<KillComp>()) {}
    void init(GameServices& game) { m_game = &game; }
    void update(float dt);

private:
    GameServices* m_game = nullptr;
};

}  // namespace Zelmo
