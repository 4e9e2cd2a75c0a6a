/*
 * Each update, text entities are placed by percent of the window. They count down their lifetime
 * and are marked with a KillComp once it runs out. Living texts are queued on the game view, with
 * their sweep when they have a VectorScopeComp, and that sweep is then stepped once.
 */
#include "game/world/render/VectorTextSys.h"

#include "game/world/components/LifeComps.h"
#include "game/world/render/GameView.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {

void VectorTextSys::update(float dt) {
    GameView* view = m_game ? m_game->view : nullptr;
    if (!view) return;
    const std::vector<ecs::Entity> texts = entities();
    for (ecs::Entity entity : texts) {
        const TextComp& text = entity.get<TextComp>();
        VectorComp& vector = entity.get<VectorComp>();
        // Positions are set before the lifetime check, so even an expiring text gets them; for
        // example, x = 50 in an 800-pixel-wide window gives 400.
        vector.screenX = int(float(double(text.x) * view->windowWidth() / 100.0));
        vector.screenY = int(float(double(text.y) * view->windowHeight() / 100.0));
        if (vector.lifetime != 0.0f) {
            vector.lifetime -= dt;
            if (vector.lifetime <= 0.0f) {
                if (!entity.has<KillComp>()) entity.add<KillComp>();
                entity.activate();
                continue;
            }
        }
        if (entity.has<VectorScopeComp>()) {
            VectorScopeComp& scope = entity.get<VectorScopeComp>();
            // The view gets the sweep before this update's step moves it.
            view->addTextDraw(vector, text.text, &scope.sweep);
            moveSweep(scope);
        } else {
            view->addTextDraw(vector, text.text, nullptr);
        }
    }
}

// Moves sweepX right, and once it passes the box's right edge, wraps it back by the box width and
// shifts sweepY by -sweepSpeedY into the band. For example, with box x 0, w 100, y 0, h 50,
// sweepSpeedY -10, sweepX 95 plus a speed of 10 gives 105, which wraps to 5, while sweepY 40
// becomes 50 and wraps to 0.
void VectorTextSys::moveSweep(VectorScopeComp& scope) {
    ScopeSweep& sweep = scope.sweep;
    const IntBox& box = scope.box;
    sweep.sweepX += scope.sweepSpeedX;
    if (sweep.sweepX <= float(box.x + box.w)) return;
    sweep.sweepX -= float(box.w);
    sweep.sweepY -= scope.sweepSpeedY;
    // A box without height has no band to wrap into.
    if (box.h <= 0) return;
    const float bandTop = float(box.y + box.h);
    if (sweep.sweepY >= bandTop) {
        while (sweep.sweepY >= bandTop) sweep.sweepY -= float(box.h);
        return;
    }
    while (sweep.sweepY <= float(box.y)) sweep.sweepY += float(box.h);
    if (sweep.sweepY >= bandTop) sweep.sweepY -= float(box.h);
}

}  // namespace Zelmo
