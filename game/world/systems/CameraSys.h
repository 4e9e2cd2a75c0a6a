#pragma once
#include "engine/ecs/System.h"
#include "engine/map/MapView.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/MotionComps.h"

namespace Zelmo {

struct GameServices;

// Keeps the map view centred on the entity with the camera (the player), the point held
// inside the map.
class CameraSys : public ecs::System {
public:
    CameraSys() : System(ecs::componentMask<CameraComp, PVAComp>()) {}
    void init(GameServices& game);
    void update(float dt);

private:
    Map::MapView* m_view = nullptr;
};

}  // namespace Zelmo
