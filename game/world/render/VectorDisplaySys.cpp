/*
 * Each update, shape entities count down their lifetime, and those the camera sees get screen
 * coordinates and are queued on the game view. An entity's off-screen time grows while it is
 * hidden and is reset when it is seen. Its voice starts on a visible update and is stopped once
 * the off-screen time passes its stop delay.
 */
#include "game/world/render/VectorDisplaySys.h"

#include "game/world/components/LifeComps.h"
#include "game/world/render/OnScreen.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {

void VectorDisplaySys::init(GameServices& game) {
    // Either pointer may be null: update does nothing without a view, and sound calls are skipped
    // without sounds.
    m_view = game.view;
    m_sound = game.sounds;
}

void VectorDisplaySys::update(float dt) {
    if (!m_view) return;
    m_camera = m_view->cameraRect();
    const std::vector<ecs::Entity> shown = entities();
    for (ecs::Entity entity : shown) {
        PVAComp& pva = entity.get<PVAComp>();
        VectorComp& vector = entity.get<VectorComp>();
        if (vector.lifetime != 0.0f) {
            vector.lifetime -= dt;
            if (vector.lifetime <= 0.0f) {
                // An expired entity is not killed here: it gets a KillComp (at most one) and is
                // reactivated. It also counts as off screen, so its voice can still be stopped.
                if (!entity.has<KillComp>()) entity.add<KillComp>();
                entity.activate();
                offScreen(entity, pva, dt);
                continue;
            }
        }
        const int x = int(pva.x), y = int(pva.y);
        if (!onScreen(m_camera, x, y, entity.get<BBoxComp>())) {
            offScreen(entity, pva, dt);
            continue;
        }
        m_view->worldToScreen(x, y, vector.screenX, vector.screenY);
        m_view->addVectorDraw(vector);
        // Any visible update restarts the off-screen count from 0.
        pva.offScreenTime = 0.0f;
        if (entity.has<SoundComp>() && m_sound) {
            SoundComp& sound = entity.get<SoundComp>();
            // Voice 0 means no voice is held, so a sound starts only once while it stays playing.
            if (sound.voice == 0 && sound.sound != 0) sound.voice = m_sound->play(sound.sound);
        }
    }
}

// Only the handles are cleared, without stop calls, so the next update restarts the sounds of
// visible entities.
void VectorDisplaySys::forgetVoices() {
    for (const ecs::Entity& entity : entities()) {
        if (entity.has<SoundComp>()) entity.get<SoundComp>().voice = 0;
    }
}

void VectorDisplaySys::offScreen(const ecs::Entity& entity, PVAComp& pva, float dt) {
    pva.offScreenTime += dt;
    if (!entity.has<SoundComp>()) return;
    SoundComp& sound = entity.get<SoundComp>();
    // The comparison is strict: with stopDelay 0.5 and dt 0.25, the voice stops on the third
    // hidden update (0.75 > 0.5).
    if (sound.voice != 0 && pva.offScreenTime > sound.stopDelay) {
        if (m_sound) m_sound->stop(sound.voice);
        sound.voice = 0;
    }
}

}  // namespace Zelmo
