/*
 * Each update, polygon entities count their lifetime down by dt and are killed once it runs out.
 * Those whose bounding box meets the camera get their screen position written into their PolyComp
 * and are queued on the game view.
 */
#include "game/world/render/PolyDisplaySys.h"

#include "game/world/render/GameView.h"
#include "game/world/render/OnScreen.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {

void PolyDisplaySys::update(float dt) {
    GameView* view = m_game ? m_game->view : nullptr;
    if (!view) return;
    const IntBox camera = view->cameraRect();
    // Iterates a local vector, so killing entities inside the loop leaves the iteration alone.
    const std::vector<ecs::Entity> shown = entities();
    for (ecs::Entity entity : shown) {
        PolyComp& poly = entity.get<PolyComp>();
        // A lifetime of 0 means the polygon never expires.
        if (poly.lifetime != 0.0f) {
            poly.lifetime -= dt;
            if (poly.lifetime <= 0.0f) {
                entity.kill();
                continue;
            }
        }
        const PVAComp& pva = entity.get<PVAComp>();
        const int x = int(pva.x), y = int(pva.y);
        if (!onScreen(camera, x, y, entity.get<BBoxComp>())) continue;
        view->worldToScreen(x, y, poly.x, poly.y);
        view->addPolyDraw(poly);
    }
}

}  // namespace Zelmo
