/*
 * Builds the goal entities a level starts with, as GameRules methods, each placed at the world
 * point of a maze cell. createPrisoner and createBossNode raise the matching LevelProgress
 * counter, which rescuePrisoner and onBossNodeTouched later lower; createLift changes no counter.
 * Prisoner and node scales read the player's PlayerComp, so the player entity must exist first.
 */
#include "engine/ecs/World.h"
#include "game/vector/AnimId.h"
#include "game/vector/ShapeIds.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/ShapeEntity.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/level/Level.h"
#include "game/world/rules/GameRules.h"
#include "game/world/services/LevelProgress.h"

// The level's goals as it starts: the prisoners to free, or on the boss level the boss nodes, and
// the lift that leaves the level.
namespace Zelmo {
namespace {

constexpr int kPrisonerShape = ShapeIds::kPrisoner;
constexpr int kChainBeam = 19;
constexpr int kWideChainBeam = 20;
constexpr int kBossNodeShape = ShapeIds::kBossNode;
constexpr int kLiftShape = ShapeIds::kLift;

}  // namespace

ecs::Entity GameRules::createPrisoner(int cellX, int cellY) {
    ecs::Entity prisoner = m_game.world->createEntity();
    PVAComp& pva = prisoner.add<PVAComp>();
    prisoner.add<AnimationComp>();
    prisoner.add<VectorComp>();
    prisoner.add<MazeMapDisplayComp>();
    // Mazes whose cells are 16 tiles wide take the wider chain beam; any other width takes the
    // narrow one.
    m_game.make->addBeam(m_game.level->params().cellWidthTiles == 16 ? kWideChainBeam : kChainBeam, prisoner, 0.0f,
                         50.0f, -70.0f, 100.0f, 1.0f, false);
    prisoner.add<FXsComp>();
    int x = cellX, y = cellY;
    m_game.level->cellToWorld(x, y, 0.0f, 0.0f);
    pva.x = float(x);
    pva.y = float(y);
    setShape(prisoner, kPrisonerShape, AnimIds::KROMB_CHAINED, m_game.player.get<PlayerComp>().drawScale);
    // activate is called only after every component is added and the shape is set.
    prisoner.activate();
    m_game.progress->prisonersLeft += 1;
    return prisoner;
}

ecs::Entity GameRules::createBossNode(int cellX, int cellY) {
    ecs::Entity node = m_game.world->createEntity();
    PVAComp& pva = node.add<PVAComp>();
    node.add<AnimationComp>();
    node.add<VectorComp>();
    node.add<MazeMapDisplayComp>();
    node.add<FXsComp>();
    int x = cellX, y = cellY;
    m_game.level->cellToWorld(x, y, 0.0f, 0.0f);
    pva.x = float(x);
    pva.y = float(y);
    // Boss nodes are drawn at four times the player's draw scale; the lift below uses a fixed
    // scale of 1.
    setShape(node, kBossNodeShape, AnimIds::BOSS_NODE, 4.0f * m_game.player.get<PlayerComp>().drawScale);
    node.activate();
    m_game.progress->bossNodesLeft += 1;
    // Each new node's cell becomes the place a revived node returns to, until a touch overwrites
    // it.
    m_game.progress->lastBossNodeCell = {cellX, cellY};
    return node;
}

ecs::Entity GameRules::createLift() {
    int x = m_game.level->entry().specialCells.front().x, y = m_game.level->entry().specialCells.front().y;
    // Prisoners and nodes are placed with offsets 0, 0, but the lift takes offsets -0.5 and -0.25
    // from the first of entry().specialCells, which must not be empty.
    m_game.level->cellToWorld(x, y, -0.5f, -0.25f);
    ecs::Entity lift = m_game.world->createEntity();
    PVAComp& pva = lift.add<PVAComp>();
    pva.x = float(x);
    pva.y = float(y);
    lift.add<AnimationComp>();
    lift.add<VectorComp>();
    lift.add<MazeMapDisplayComp>();
    setShape(lift, kLiftShape, AnimIds::LIFT_NODE, 1.0f);
    lift.activate();
    return lift;
}

}  // namespace Zelmo
