#pragma once
#include "engine/ecs/System.h"
#include "game/world/components/LifeComps.h"

namespace Zelmo {

struct GameServices;

// Counts down every timed action and runs those that expire, last thing in an update.
class TimerSys : public ecs::System {
public:
    TimerSys() : System(ecs::componentMask<TimerComp>()) {}
    void init(GameServices& game) { m_game = &game; }
    void update(float dt);
    static void runAction(GameServices& game, ecs::Entity entity, int32_t code);

private:
    GameServices* m_game = nullptr;
};

}  // namespace Zelmo
