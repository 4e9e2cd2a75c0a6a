/*
 * Runs the game logic headless for world tests: the constructor loads the configuration, tuning
 * table, options and the once-per-process shapes and robot kinds, then builds the context,
 * recording sound and logic that the destructor tears down in reverse. Tests start a level, send
 * actions and step fixed updates, while the temporary PlacedEntities system lets the harness find
 * every entity with a position. digest() folds the game counters, the generator's next value and
 * each placed entity's position, heading, timers and effect chain counts into one order-dependent
 * hash, so two runs can be compared.
 */
#include "tests/game/world/WorldHarness.h"

#include <cstring>

#include "engine/shell/LogicController.h"
#include "game/config/Config.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/config/TuningTable.h"
#include "game/input/InputAction.h"
#include "game/vector/ShapeLibrary.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/MotionComps.h"
#include "game/world/robots/RobotFactory.h"
#include "tests/game/world/HeadlessViewRenderer.h"

namespace WorldTest {
namespace {

// Folds value into hash with shifts of the hash itself, so the result depends on the order in
// which values are mixed.
void mix(uint64_t& hash, uint64_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); }

// Hashes the float's exact bits, so values that compare equal but differ in bits, such as 0.0 and
// -0.0, give different digests.
uint64_t bitsOf(float value) {
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Only the name is set; the logic's enter() gets an entry with every other field at its default.
Game::LogicEntry entryNamed(const std::string& name) {
    Game::LogicEntry entry;
    entry.name = name;
    return entry;
}

}  // namespace

bool loadShippedShapes() {
    // Both statics live for the process, so the library loads on the first call only and later
    // calls repeat the first load's result and error.
    static std::string s_error;
    static const bool s_shapesLoaded = Zelmo::loadShapeLibrary(
        GameVectors::instance(), Zelmo::ShapePolygons::instance(), "data", "data/shapes", "data/vectorfont", s_error);
    EXPECT_EQ(s_error, "");
    return s_shapesLoaded;
}

WorldHarness::WorldHarness(const std::string& configName, int seedOption, Picture picture) {
    // Options are reset to their defaults before the seed preference is set, so the seed overrides
    // the default rather than the reverse.
    Zelmo::loadConfig(configName, "no-preferences-for-the-world-harness.cfg");
    Zelmo::loadTuningTable();
    Zelmo::setDefaultOptions();
    Zelmo::setPref(Zelmo::Setting::kOptionPrefix + "GAME_SEED", std::to_string(seedOption));
    // The shipped shapes, whatever configuration the level comes from.
    EXPECT_TRUE(loadShippedShapes()) << "data/shapes or data/vectorfont";
    // The shipped robot kinds, whatever configuration the level comes from.
    static const bool s_robotsLoaded = Zelmo::RobotFactory::instance().load("data/robots");
    // Shapes are loaded first because robot kinds are checked against the shape library.
    EXPECT_TRUE(s_robotsLoaded) << Zelmo::RobotFactory::instance().error();
    m_context = std::make_unique<AppContext>(false, 640, 480, false, 60, 0);
    auto sound = std::make_unique<RecordingSound>();
    // The raw pointer is taken before ownership moves into the context, which then keeps the sound
    // alive for the harness's lifetime.
    m_sound = sound.get();
    m_context->setSoundController(std::move(sound));
    // As many whole tiles as the shipped atlas holds at the levels' largest tile size.
    m_mapRenderer.setAtlas(8, 4, 32, 32);
    // Drawn uses the logic's own renderer; Headless gives it the fake map renderer and a view
    // renderer that draws nothing.
    if (picture == Picture::Drawn) {
        m_logic = std::make_unique<Zelmo::GameLogic>(*m_context);
    } else {
        m_logic =
            std::make_unique<Zelmo::GameLogic>(*m_context, m_mapRenderer, std::make_unique<HeadlessViewRenderer>());
    }
    m_actions = std::make_unique<Zelmo::InputActionHandler>(m_context.get());
}

WorldHarness::~WorldHarness() {
    // The action handler and the logic are built on the context, so they go first; the
    // configuration and settings are then cleared so the next harness starts from nothing.
    m_actions.reset();
    m_logic.reset();
    m_context.reset();
    Zelmo::unloadConfig();
    Zelmo::settings().clear();
}

void WorldHarness::startLevel(int level) {
    m_logic->enter(entryNamed("TITLE"), "NEWGAME");
    // A new game may already be on the requested level, in which case it is not started again.
    if (m_logic->level() != level) m_logic->startLevel(level);
}

void WorldHarness::reenter(const std::string& previousState, const std::string& command) {
    m_logic->enter(entryNamed(previousState), command);
}

std::string WorldHarness::step(int count) {
    for (int i = 0; i < count; ++i) {
        const std::string command = m_logic->update(kStepMs);
        // Stops at the first update that returns a command, so fewer than count updates may run.
        if (!command.empty()) return command;
    }
    return "";
}

void WorldHarness::send(const std::string& action, const std::string& param) {
    m_actions->handleAction(Zelmo::readAction(action, param));
}

void WorldHarness::leavePlayerAlone() {
    m_logic->world().addSystem(m_placed);
    // Walks a copy of the list, so the loop does not rest on whether kill changes the system's own
    // list.
    for (ecs::Entity entity : std::vector<ecs::Entity>(m_placed.entities())) {
        if (entity != m_logic->player()) entity.kill();
    }
    m_logic->world().removeSystem(m_placed);
    // One update lets the systems take in the kills.
    step();
}

uint64_t WorldHarness::digest() {
    Zelmo::GameLogic& logic = *m_logic;
    logic.world().addSystem(m_placed);
    // The entity count seeds the hash before the game's counters are mixed in.
    uint64_t hash = logic.world().entityCount();
    mix(hash, uint64_t(logic.lives()));
    mix(hash, uint64_t(logic.level()));
    mix(hash, bitsOf(logic.elapsed()));
    Util::Random generator = logic.random();
    // Mixing the generator's next value makes the digest depend on the generator's state.
    mix(hash, generator.next());
    for (const ecs::Entity& entity : m_placed.entities()) {
        const Zelmo::PVAComp& pva = entity.get<Zelmo::PVAComp>();
        mix(hash, entity.index());
        mix(hash, bitsOf(pva.x));
        mix(hash, bitsOf(pva.y));
        mix(hash, uint64_t(pva.heading));
        if (entity.has<Zelmo::TimerComp>()) {
            for (float time : entity.get<Zelmo::TimerComp>().times) mix(hash, bitsOf(time));
        }
        if (entity.has<Zelmo::FXsComp>()) {
            const Zelmo::FXsComp& effects = entity.get<Zelmo::FXsComp>();
            // Packs the three chain counts with weights 1, 8 and 64; for example 2 int chains and
            // 1 float chain give 10, and the packing stays distinct while each count is under 8.
            mix(hash, effects.intChains.size() + 8 * effects.floatChains.size() + 64 * effects.colourChains.size());
        }
    }
    return hash;
}

}  // namespace WorldTest
