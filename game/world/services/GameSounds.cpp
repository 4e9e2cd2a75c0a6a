/*
 * Forwards each sound to the controller at volume 100 and pan 0, returning the voice.
 */
#include "game/world/services/GameSounds.h"

#include "engine/sound/SoundController.h"

namespace Zelmo {

int GameSounds::play(int id) { return m_sounds.play(id, 100, 0.0f); }

void GameSounds::stop(int voice) { m_sounds.stop(voice); }

}  // namespace Zelmo
