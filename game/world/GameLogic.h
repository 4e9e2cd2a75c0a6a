#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/Events_generated.h"
#include "engine/ecs/World.h"
#include "engine/events/EventReceiver.h"
#include "engine/map/IMapRenderer.h"
#include "engine/map/MapView.h"
#include "engine/shell/LogicState.h"
#include "engine/util/Random.h"
#include "game/input/ActionReceiver.h"
#include "game/world/GameSystems.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/level/Level.h"
#include "game/world/level/WallProbe.h"
#include "game/world/player/PlayerEntity.h"
#include "game/world/render/GameView.h"
#include "game/world/render/IGameViewRenderer.h"
#include "game/world/robots/RobotEntities.h"
#include "game/world/robots/RobotHit.h"
#include "game/world/rules/GameRules.h"
#include "game/world/services/GameServices.h"
#include "game/world/services/GameSounds.h"
#include "game/world/services/LevelProgress.h"
#include "game/world/systems/ProfileTimer.h"

class AppContext;

namespace Zelmo {

// The running game: owns everything a level is made of and the systems that run it. Entering
// builds a level (or resumes one after the pause); each update runs the systems and returns the
// command that ends the level ("DEAD", "LOST", "NEXTLEVEL", "WON") or that the player chose
// ("PAUSE", "QUIT"). Runs without a window: every random choice comes from its own generator.
//
// It is the front of the game world: the level (level/), the factories (factories/, robots/,
// player/), the rules (rules/) and the systems (GameSystems.h) do the work, and reach each other
// through the services (services/); its named operations below hand on to them.
class GameLogic : public Game::ILogicState, public EVT::EventReceiver<LogicReturnEvent>, public IActionReceiver {
public:
    // The map view draws the level's tiles through the renderer (tests pass one without a GPU).
    // Without a view renderer the level is drawn through the window's renderer layer; the
    // headless world passes a stand-in that draws nothing.
    explicit GameLogic(AppContext& context, Map::IMapRenderer& mapRenderer = Map::gfxMapRenderer(),
                       std::unique_ptr<IGameViewRenderer> viewRenderer = nullptr);
    ~GameLogic() override;

    void enter(const Game::LogicEntry& previous, const std::string& command) override;
    std::string update(float dt) override;
    void leave(const std::string& reason) override;
    // Builds a level (clamped to the level list) with the lives kept; enter calls it after
    // choosing the level.
    void startLevel(int level);
    // Stored whether or not the state is current; the next update returns it.
    void receive(const LogicReturnEvent& event) override;
    // Its own controller, and the player's walks and buttons.
    std::vector<std::string> shownInputs() const override;
    std::optional<std::string> actionFault(const Input::ActionId& action,
                                           const std::vector<std::string>& areas) const override;

    void loseLife() { m_rules.loseLife(); }
    void checkLevelEnd() { m_rules.checkLevelEnd(); }
    // "ECS" names the world's refresh, the others the systems of the update order; any other
    // name is a fatal stop.
    ProfileTimer& timer(const std::string& name);

    // The level and its maze.
    void buildMaze() { m_level.build(m_levelIndex); }
    void rebuildCorridors() { m_level.rebuildCorridors(); }
    void cellToWorld(int& x, int& y, float fx, float fy) const { m_level.cellToWorld(x, y, fx, fy); }
    void worldToCell(int& x, int& y) const { m_level.worldToCell(x, y); }
    void worldToCellFloat(float& x, float& y) const { m_level.worldToCellFloat(x, y); }
    IntBox mazeBounds() const { return m_level.mazeBounds(); }
    bool isFreeCell(int x, int y) const { return m_level.isFreeCell(x, y); }
    void randomFreeCell(int& x, int& y) { m_level.randomFreeCell(x, y); }
    int exitsAt(int x, int y) const { return m_level.exitsAt(x, y); }
    int exitCount(int x, int y) const { return m_level.exitCount(x, y); }
    CorridorNode* corridorAt(int x, int y, int direction) const { return m_level.corridorAt(x, y, direction); }
    const CorridorLookup& corridors() const { return m_level.corridors(); }
    int followCorridor(int& x, int& y, int directionBit) const { return m_level.followCorridor(x, y, directionBit); }
    std::vector<std::pair<int, int>> corridorsFrom(int x, int y, int direction) const {
        return m_level.corridorsFrom(x, y, direction);
    }
    int chooseDirection(int cx, int cy, int tx, int ty, bool allowDeadEnds, int excluded) const {
        return m_level.chooseDirection(cx, cy, tx, ty, allowDeadEnds, excluded);
    }

    // The entities every level starts with.
    ecs::Entity createPlayer(float x, float y) { return Zelmo::createPlayer(m_services, x, y); }
    ecs::Entity createPrisoner(int cellX, int cellY) { return m_rules.createPrisoner(cellX, cellY); }
    ecs::Entity createBossNode(int cellX, int cellY) { return m_rules.createBossNode(cellX, cellY); }
    ecs::Entity createRobot(RobotKind kind, int x, int y) { return Zelmo::createRobot(m_services, kind, x, y); }
    ecs::Entity createLift() { return m_rules.createLift(); }

    // Entities made during play.
    ecs::Entity createEntity() { return m_make.createEntity(); }
    ecs::Entity createAnimatedEntity(int animation, bool withBoxes) {
        return m_make.createAnimatedEntity(animation, withBoxes);
    }
    ecs::Entity createFish(int x, int y) { return Zelmo::createFish(m_services, x, y); }
    ecs::Entity createMapNode(int x, int y, int animation) { return m_make.createMapNode(x, y, animation); }
    ecs::Entity createText(float xPercent, float yPercent, const std::string& text, uint32_t colour, bool centre,
                           float scale, float lifetime, bool filled, bool scroll) {
        return m_make.createText(xPercent, yPercent, text, colour, centre, scale, lifetime, filled, scroll);
    }
    ecs::Entity createDoorPiece(int x, int y, int heading, float finalAngle) {
        return m_make.createDoorPiece(x, y, heading, finalAngle);
    }
    void addBeam(int type, ecs::Entity entity, float originX, float originY, float aimX, float aimY, float growthStep,
                 bool trace) {
        m_make.addBeam(type, entity, originX, originY, aimX, aimY, growthStep, trace);
    }
    ecs::Entity createBeamEffect(int type, float x, float y, float targetX, float targetY, float growthStep,
                                 bool trace) {
        return m_make.createBeamEffect(type, x, y, targetX, targetY, growthStep, trace);
    }
    int fireParticles(float x, float y, int definition, float ox, float oy, float tx, float ty) {
        return m_make.fireParticles(x, y, definition, ox, oy, tx, ty);
    }
    void aimEmitter(int id, float fromX, float fromY, float toX, float toY) {
        m_make.aimEmitter(id, fromX, fromY, toX, toY);
    }
    ecs::Entity fireBossBullet(int x, int y) { return Zelmo::fireBossBullet(m_services, x, y); }
    ecs::Entity createLightning(int strikeType, int boltCount, int passCount, float x0, float y0, float x1, float y1,
                                bool withComponent) {
        return m_make.createLightning(strikeType, boltCount, passCount, x0, y0, x1, y1, withComponent);
    }
    ecs::Entity createLinkedLightning(const ecs::Entity& source, int dx, int dy, int strikeType, int boltCount,
                                      int passCount, float x0, float y0, float x1, float y1) {
        return m_make.createLinkedLightning(source, dx, dy, strikeType, boltCount, passCount, x0, y0, x1, y1);
    }
    void linkPVA(const ecs::Entity& source, const ecs::Entity& follower, int dx, int dy) {
        m_make.linkPVA(source, follower, dx, dy);
    }

    // Game events.
    void breakDoor(int x, int y, int heading) { m_make.breakDoor(x, y, heading); }
    std::vector<ecs::Entity> shatter(int shape, int x, int y, float fadeMs, int heading, float speed, float scale,
                                     bool filled) {
        return m_make.shatter(shape, x, y, fadeMs, heading, speed, scale, filled);
    }
    std::vector<ecs::Entity> killEntity(const ecs::Entity& robot, float fadeMs, bool filled) {
        return Zelmo::killEntity(m_services, robot, fadeMs, filled);
    }
    void rescuePrisoner(ecs::Entity prisoner) { m_rules.rescuePrisoner(prisoner); }
    void onBossNodeTouched(const ecs::Entity& node) { m_rules.onBossNodeTouched(node); }

    // What the systems, factories and rules are given.
    GameServices& services() { return m_services; }
    const GameServices& services() const { return m_services; }
    const std::string& command() const { return m_progress.command; }
    ecs::World& world() { return *m_world; }
    ecs::Entity player() const { return m_services.player; }
    CollisionSys& collisionSys() { return m_systems.collision; }
    Util::Random& random() { return m_random; }
    float elapsed() const { return m_services.elapsed; }
    int lives() const { return m_progress.lives; }
    int level() const { return m_levelIndex; }
    const Maze::LevelParams& params() const { return m_level.params(); }
    const LevelEntry& levelEntry() const { return m_level.entry(); }
    Map::TileMap& tileMap() { return m_level.tileMap(); }
    Map::TileCollisionMap& collisionMap() { return m_level.collisionMap(); }
    Map::MapView& mapView() { return *m_mapView; }
    GameView& view() { return m_view; }
    IGameViewRenderer& viewRenderer() { return *m_viewRenderer; }
    float zoom() const { return m_services.options.gameZoom; }
    const Maze::MazeData& mazeData() const { return m_level.mazeData(); }
    int prisonersLeft() const { return m_progress.prisonersLeft; }
    void setPrisonersLeft(int count) { m_progress.prisonersLeft = count; }
    int bossNodesLeft() const { return m_progress.bossNodesLeft; }
    bool bossDefeated() const { return m_progress.bossDefeated; }
    void setBossDefeated(bool defeated) { m_progress.bossDefeated = defeated; }
    MazeMapSys& mazeMapSys() { return m_systems.mazeMap; }
    // The game's renderer draws the minimap with it at the end of each frame.
    MazeMapDisplaySys& mazeMapDisplaySys() { return m_systems.mazeMapDisplay; }
    TextInfoSys& textInfoSys() { return m_systems.textInfo; }

private:
    // Lets go of every control and of the player's walk, shield and charge.
    void letGo();
    void letGoWhenUnfocused();
    // On resuming: the looping sounds that the world still calls for play again.
    void restartLoopingSounds();
    int chooseLevel(const Game::LogicEntry& previous, const std::string& command) const;
    void seedRandom();
    void buildWorld();
    void buildMapView(int startX, int startY);
    // Each system is given the services and what its part of the level needs.
    void initSystems();

    // Whether the window had the focus at the last update.
    bool m_focused = true;
    AppContext& m_context;
    GameView m_view;
    std::unique_ptr<IGameViewRenderer> m_viewRenderer;
    // The game's generators, one stream per purpose, all seeded as each level starts from the
    // robots' seed: the world's, the beams', and the one the particle systems are seeded from.
    Util::Random m_random{0};
    Util::Random m_beamRandom{0};
    Util::Random m_particleRandom{0};
    int m_levelIndex = 0;
    LevelProgress m_progress;
    GameSounds m_sounds;
    GameServices m_services;
    Level m_level{m_random};
    WallProbe m_walls;
    EntityFactory m_make{m_services};
    GameRules m_rules{m_services};
    Map::IMapRenderer& m_mapRenderer;
    std::unique_ptr<Map::MapView> m_mapView;
    std::unique_ptr<ecs::World> m_world;
    GameSystems m_systems;
    // "ECS" (the world refresh), then one per system in update order.
    std::vector<std::pair<std::string, ProfileTimer>> m_timers;
};

}  // namespace Zelmo
