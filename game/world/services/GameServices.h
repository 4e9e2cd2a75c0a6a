#pragma once
#include "engine/ecs/Entity.h"
#include "game/config/GameOptions.h"
#include "game/config/TuningValues.h"

class AppContext;
namespace ecs {
class World;
}
namespace Map {
class MapView;
}
namespace Util {
class Random;
}

namespace Zelmo {

class EntityFactory;
class EntityGrid;
class GameRules;
class GameSounds;
class GameView;
class Level;
class MazeMapDisplaySys;
class TextInfoSys;
class WallProbe;
struct LevelProgress;

// The one way into the running game for everything that runs in it: each system, factory and rule
// is given this in its init and reaches every collaborator through it, never the game logic
// state itself. GameLogic owns what these point at and sets them as a level starts; the world,
// the maps and the player are the current level's.
struct GameServices {
    AppContext* app = nullptr;
    ecs::World* world = nullptr;
    // The player of the level, once it is made.
    ecs::Entity player;
    Level* level = nullptr;
    // The entities made during play: effects, pieces, texts, beams and lightning.
    EntityFactory* make = nullptr;
    GameRules* rules = nullptr;
    LevelProgress* progress = nullptr;
    GameSounds* sounds = nullptr;
    // Every random choice of the game world comes from this generator, but for the beams' own.
    Util::Random* random = nullptr;
    // The beams' lightning draws on this one: effects on screen never shift what the robots do.
    Util::Random* beamRandom = nullptr;
    // The picture's queues, which the display systems fill each step, and the camera.
    GameView* view = nullptr;
    Map::MapView* mapView = nullptr;
    TextInfoSys* texts = nullptr;
    MazeMapDisplaySys* minimap = nullptr;
    // Solid boxes and hit boxes of the step, as the collision system filed them.
    EntityGrid* bodies = nullptr;
    EntityGrid* hits = nullptr;
    // The walls a step meets, one probe for the movement and the robots alike.
    WallProbe* walls = nullptr;
    // Game time run in the level so far, ms; footsteps are stamped with it.
    float elapsed = 0.0f;
    // The tuning table's values, read as it loaded.
    const TuningValues* tuning = nullptr;
    // The game options, read as the level started.
    GameOptions options;
};

}  // namespace Zelmo
