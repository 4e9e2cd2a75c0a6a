/*
 * Each update clamps every camera entity's position into the map's pixel extent, stores it in its
 * CameraComp and scrolls the map view there; nothing happens until init has taken the view.
 */
#include "game/world/systems/CameraSys.h"

#include <algorithm>

#include "game/world/services/GameServices.h"

namespace Zelmo {

void CameraSys::init(GameServices& game) { m_view = game.mapView; }

void CameraSys::update(float) {
    if (!m_view) return;
    const Map::TileMap& map = m_view->getMap();
    // The pixel size is the tile count shifted by the tile shift: 64 tiles with shift 5 give 2048.
    const float width = float(map.getWidth() << map.getTileShiftX());
    const float height = float(map.getHeight() << map.getTileShiftY());
    for (const ecs::Entity& entity : std::vector<ecs::Entity>(entities())) {
        const PVAComp& pva = entity.get<PVAComp>();
        // A negative coordinate becomes 0; a coordinate past the edge becomes the edge.
        const float x = pva.x < 0.0f ? 0.0f : std::min(pva.x, width);
        const float y = pva.y < 0.0f ? 0.0f : std::min(pva.y, height);
        CameraComp& camera = entity.get<CameraComp>();
        camera.x = int(x);
        camera.y = int(y);
        m_view->scrollTo(camera.x, camera.y, true);
    }
}

}  // namespace Zelmo
