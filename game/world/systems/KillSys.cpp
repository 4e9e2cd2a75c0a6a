/*
 * Each update, kills every entity with a KillComp, first stopping any voice its SoundComp is
 * playing when the game services are known, then refreshes the world once after all kills.
 */
#include "game/world/systems/KillSys.h"

#include "game/world/services/GameServices.h"
#include "game/world/services/GameSounds.h"

namespace Zelmo {

void KillSys::update(float) {
    const std::vector<ecs::Entity> doomed = entities();
    if (doomed.empty()) return;
    GameServices* game = m_game;
    for (ecs::Entity entity : doomed) {
        if (entity.has<SoundComp>()) {
            SoundComp& sound = entity.get<SoundComp>();
            if (sound.voice != 0 && game) game->sounds->stop(sound.voice);
            sound.voice = 0;
        }
        entity.kill();
    }
    world().refresh();
}

}  // namespace Zelmo
