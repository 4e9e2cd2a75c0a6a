#include "game/world/GameLogic.h"

#include <algorithm>
#include <cstdlib>

#include "engine/input/InputControllers.h"
#include "engine/shell/AppContext.h"
#include "engine/util/Fatal.h"
#include "engine/util/FlatText.h"
#include "engine/vector/GameVectors.h"
#include "game/config/ControllerNames.h"
#include "game/config/GameOptions.h"
#include "game/config/SoundCatalogue.h"
#include "game/config/TuningTable.h"
#include "game/effects/ParticleSystems.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/render/GameViewRenderer.h"
#include "game/world/systems/HostileParticles.h"

namespace Zelmo {

GameLogic::GameLogic(AppContext& context, Map::IMapRenderer& mapRenderer,
                     std::unique_ptr<IGameViewRenderer> viewRenderer)
    : m_context(context),
      m_viewRenderer(std::move(viewRenderer)),
      m_sounds(context.soundController()),
      m_mapRenderer(mapRenderer) {
    m_services.app = &context;
    m_services.level = &m_level;
    m_services.make = &m_make;
    m_services.rules = &m_rules;
    m_services.progress = &m_progress;
    m_services.sounds = &m_sounds;
    m_services.random = &m_random;
    m_services.beamRandom = &m_beamRandom;
    m_services.view = &m_view;
    m_services.texts = &m_systems.textInfo;
    m_services.minimap = &m_systems.mazeMapDisplay;
    m_services.bodies = &m_systems.collision.gridA();
    m_services.hits = &m_systems.collision.gridB();
    m_services.walls = &m_walls;
    m_services.tuning = &tuningValues();
    if (!m_viewRenderer) m_viewRenderer = std::make_unique<GameViewRenderer>(m_services, m_view);
    m_timers.reserve(kUpdateOrder.size() + 1);
    m_timers.emplace_back("ECS", ProfileTimer());
    for (const SystemStep& step : kUpdateOrder) m_timers.emplace_back(step.name, ProfileTimer());
}

// The world goes first: its systems and components point into what follows; then the picture's
// resources, while the map view they draw still stands.
GameLogic::~GameLogic() {
    m_world.reset();
    m_viewRenderer.reset();
}

void GameLogic::receive(const LogicReturnEvent& event) { m_progress.command = Util::toStdString(event.command()); }

std::vector<std::string> GameLogic::shownInputs() const { return {Controllers::kGame}; }

// The player-input system acts on them while the game runs.
std::optional<std::string> GameLogic::actionFault(const Input::ActionId& action,
                                                  const std::vector<std::string>&) const {
    const std::string& name = action.getName();
    if (name == "START_MOVE" || name == "STOP_MOVE" || name == "START_ACTION" || name == "STOP_ACTION") return "";
    return std::nullopt;
}

void GameLogic::enter(const Game::LogicEntry& previous, const std::string& command) {
    m_progress.command.clear();
    m_context.setRenderer(m_viewRenderer.get());
    m_context.inputControllers().setCurrent(Controllers::kGame);
    m_context.soundController().stopAll();
    const bool resuming = previous.name == "PAUSE";
    if (resuming) restartLoopingSounds();
    // Coming back from the pause or another screen, whatever was held was let go of there; a new
    // life, a level started again and the next level start standing still, whatever the
    // controls held as the last one ended.
    letGo();
    if (resuming) return;

    // The options screen is reached between games only: the values hold for the level.
    m_services.options = readGameOptions();
    const int level = chooseLevel(previous, command);
    if (command != "DEAD") m_progress.lives = int(m_services.options.playerLives);
    startLevel(level);
}

void GameLogic::startLevel(int level) {
    m_progress.prisonersLeft = 0;
    m_progress.bossNodesLeft = 0;
    m_progress.bossDefeated = false;
    m_levelIndex = std::clamp(level, 0, std::max(levelCount() - 1, 0));
    seedRandom();
    buildWorld();
}

int GameLogic::chooseLevel(const Game::LogicEntry& previous, const std::string& command) const {
    if (command == "DEAD") return m_levelIndex;
    if (previous.name == "RUNNING") return m_levelIndex - 1;
    return int(m_services.options.startLevel);
}

namespace {

// Tells the streams of the game's purposes apart. Never 0: a stream of 0 stands for the clock.
constexpr uint64_t kBeamStream = 0x9e3779b97f4a7c15ull;
constexpr uint64_t kParticleStream = 0xbf58476d1ce4e5b9ull;

uint64_t purposeStream(uint64_t stream, uint64_t purpose) {
    const uint64_t mixed = stream ^ purpose;
    return mixed != 0 ? mixed : purpose;
}

uint64_t draw64(Util::Random& random) { return uint64_t(random.next()) << 32 | random.next(); }

}  // namespace

void GameLogic::seedRandom() {
    const std::vector<GameSeedHalves>& seeds = m_services.tuning->gameSeeds;
    const auto index = static_cast<uint32_t>(m_services.options.gameSeed);
    const GameSeedHalves* seed = index < seeds.size() ? &seeds[index] : nullptr;
    uint64_t state = 1234;
    uint64_t stream = 0;
    if (!seed || (seed->low == 0 && seed->high == 0)) {
        stream = uint64_t(std::rand());
        state = uint64_t(std::rand());
    } else {
        stream = uint64_t(seed->low) | uint64_t(seed->high) << 32;
    }
    m_random.seed(state, stream);
    m_beamRandom.seed(state, purposeStream(stream, kBeamStream));
    m_particleRandom.seed(state, purposeStream(stream, kParticleStream));
}

void GameLogic::buildWorld() {
    // The old world's entities point into the old maps: it goes before them.
    m_world.reset();
    m_mapView.reset();
    for (int system = 0; system < kParticleSystemCount; ++system) clearParticleSystem(system, draw64(m_particleRandom));
    setParticleSpeed(m_services.options.particleSpeed);

    m_level.build(m_levelIndex);
    const LevelEntry& entry = m_level.entry();
    int viewX = entry.specialCells.front().x;
    int viewY = entry.specialCells.front().y;
    m_level.cellToWorld(viewX, viewY, 0.0f, 0.0f);
    buildMapView(viewX, viewY);
    m_services.mapView = m_mapView.get();

    m_world = std::make_unique<ecs::World>();
    m_services.world = m_world.get();
    for (const SystemStep& step : kUpdateOrder) m_world->addSystem(step.system(m_systems));

    int startX = entry.specialCells.front().x;
    int startY = entry.specialCells.front().y;
    m_progress.lastBossNodeCell = {startX, startY};
    m_level.cellToWorld(startX, startY, 0.0f, 0.0f);
    createPlayer(float(startX), float(startY));
    for (size_t i = 1; i < entry.specialCells.size(); ++i) {
        const CellPos& cell = entry.specialCells[i];
        if (m_levelIndex == 0) {
            m_rules.createBossNode(cell.x, cell.y);
        } else {
            m_rules.createPrisoner(cell.x, cell.y);
        }
    }
    spawnRobots(m_services);
    m_rules.createLift();

    initSystems();
    m_view.startLevel(m_context.geometry(), m_services.options.gameZoom, *m_mapView);
    m_viewRenderer->init(m_context, *m_mapView, m_levelIndex);
    m_systems.textInfo.showLevelStart(m_levelIndex, levelCount() - 1);
    // The level's entities join their systems now: a control pressed before the first update
    // reaches the player.
    m_world->refresh();
}

void GameLogic::initSystems() {
    const LevelEntry& entry = m_level.entry();
    GameSystems& s = m_systems;
    s.kill.init(m_services);
    s.timer.init(m_services);
    s.playerInput.init(m_services, m_services.tuning->playerSpeed, m_services.tuning->punchSpeed);
    s.powerUp.init(m_services);
    s.robot.init(m_services);
    m_walls.init(m_level.collisionMap());
    s.movement.init(m_services);
    s.collision.init(m_services, GameVectors::instance().gridShift());
    s.footstep.init(m_services);
    s.mazeMapDisplay.init(m_services);
    s.mazeMap.init(m_services, entry.minimapRegionsX, entry.minimapRegionsY, entry.minimapTerminalOffset);
    s.textInfo.init(m_services);
    s.vectorText.init(m_services);
    s.vectorDisplay.init(m_services);
    s.polyDisplay.init(m_services);
    EntityGrid& hits = s.collision.gridB();
    s.beam.init(
        m_services, [&hits](const IntBox& box) { return hits.findOverlap(box); }, PlayerComp::takeDamage);
    s.lightning.init(m_services, PlayerComp::takeDamage);
    s.zapped.init(m_services);
    s.camera.init(m_services);
}

void GameLogic::buildMapView(int startX, int startY) {
    const GameTable game = readGameTable();
    Map::MapViewParams view;
    view.width = int(float(game.mapViewWidth) * m_services.options.gameZoom - float(1 << m_level.params().tileShiftX));
    view.height =
        int(float(game.mapViewHeight) * m_services.options.gameZoom - float(1 << m_level.params().tileShiftY));
    // The screen shows the design's size at the zoom: the camera can bring the map's edges there.
    const float shownZoom = std::max(m_services.options.gameZoom, 1.0f);
    view.shownWidth = int(float(m_context.geometry().designWidth) * shownZoom);
    view.shownHeight = int(float(m_context.geometry().designHeight) * shownZoom);
    view.x = startX - view.width / 2;
    view.y = startY - view.height / 2;
    view.atlasName = "data/" + m_level.entry().tileAtlas;
    m_mapView = std::make_unique<Map::MapView>(m_level.tileMap(), view, m_mapRenderer);
}

// The controls start again from their neutral area, so that a control held as the game stopped
// (by a key, a switch or a resting pointer) holds nothing on.
void GameLogic::letGo() {
    Input::InputController* controls = m_context.inputControllers().getCurrent();
    if (controls) controls->gotoArea("ANYWHERE");
    m_systems.playerInput.releaseAll();
}

// A window that loses focus hears no more of the keys, buttons and pointer that hold the
// player's controls: the player lets go of them, so that a pointer resting on a control does not
// hold it on unseen.
void GameLogic::letGoWhenUnfocused() {
    const bool focused = m_context.pointerState().focused;
    if (m_focused && !focused) letGo();
    m_focused = focused;
}

// Every voice was stopped while the game was away: their handles go, so that the looping sounds
// of what is on screen start again at the next update, and the armour hums again while it lasts.
void GameLogic::restartLoopingSounds() {
    m_systems.vectorDisplay.forgetVoices();
    const ecs::Entity& entity = m_services.player;
    if (!entity.isValid() || !entity.has<PlayerComp>()) return;
    PlayerComp& player = entity.get<PlayerComp>();
    player.voice = 0;
    player.armourVoice = 0;
    if (player.armour.isValid() && player.armour.isActivated())
        player.armourVoice = m_sounds.play(soundId(SoundCue::ArmourHum));
}

// One step of the game: the main loop runs as many as the real time calls for and draws what
// the last of them queued, once or, when a frame comes before the next step, again.
std::string GameLogic::update(float dt) {
    letGoWhenUnfocused();
    // Each step queues the picture afresh; what the last one queued was drawn or never will be.
    m_view.clearDraws();
    ProfileTimer& refreshTimer = timer("ECS");
    refreshTimer.start();
    m_world->refresh();
    refreshTimer.stop();

    for (size_t step = 0; step < kUpdateOrder.size(); ++step) {
        ProfileTimer& systemTimer = m_timers[step + 1].second;
        systemTimer.start();
        kUpdateOrder[step].update(m_systems, dt);
        systemTimer.stop();
    }

    for (int system = 0; system < 4; ++system) particleSystem(system)->update(dt);
    // Shots are tested where each step leaves them, not where a drawn frame finds them: a frame
    // rate that drew fewer frames than there are steps would let them pass through walls and the
    // player.
    collideHostileParticles(m_services);
    m_services.elapsed += dt;
    if (!m_progress.command.empty()) {
        leave("THIS");
    }
    return m_progress.command;
}

void GameLogic::leave(const std::string&) { m_context.setRenderer(nullptr); }

ProfileTimer& GameLogic::timer(const std::string& name) {
    for (auto& [timerName, profileTimer] : m_timers) {
        if (timerName == name) return profileTimer;
    }
    Util::fatal("Timer " + name + " not found");
}

}  // namespace Zelmo
