/*
 * Builds the entities a level starts with, as GameLogic methods: the player with its facing,
 * shield and armour entities, then prisoners, boss nodes, robots and the lift. Each creator makes
 * an entity in m_world, adds its components, places it in world pixels (converting maze cells with
 * cellToWorld where it is given cells) and activates it. Prisoners and boss nodes scale their
 * shapes by the player's drawScale, so createPlayer must run before them. The player's four facing
 * outlines are built from the spline paths of its charge emitters, so those emitters are spawned
 * before each outline is shaped.
 */
#include <cmath>

#include "engine/data/Globals.h"
#include "engine/psys/SplinePath.h"
#include "engine/vector/ShapeGeometry.h"
#include "game/config/Settings.h"
#include "game/effects/ParticleSystems.h"
#include "game/vector/ShapeIds.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/GameLogic.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComp.h"
#include "game/world/robots/RobotFactory.h"

// The entities every level starts with: the player, the prisoners or boss nodes, the robots of
// the spawn list and the lift.
namespace Zelmo {
namespace {

constexpr int kPlayerShape = ShapeIds::kPlayer;
constexpr int kPlayerAnimation = 26;
constexpr int kPlayerStartState = 48;
constexpr int kPlayerStartDirection = 4;
constexpr int kPrisonerShape = ShapeIds::kPrisoner;
constexpr int kPrisonerAnimation = 48;
constexpr int kChainBeam = 19;
constexpr int kWideChainBeam = 20;
constexpr int kBossNodeShape = ShapeIds::kBossNode;
constexpr int kBossNodeAnimation = 58;
constexpr int kLiftShape = ShapeIds::kLift;
constexpr int kLiftAnimation = 23;
constexpr int kArmourShape = ShapeIds::kArmour;
constexpr uint32_t kDirectionColour = 0xdfff7f00;
constexpr float kDirectionThickness = 10.0f;
constexpr size_t kMirroredChargeEmitter = 8;

// Puts one shape on every view of the entity: the animation, the filled vector drawing at the
// given scale, the boxes derived from that shape and scale, and the maze map symbol. The entity
// must already carry AnimationComp, VectorComp and MazeMapDisplayComp, since they are fetched with
// get, not added.
void setShape(const ecs::Entity& entity, int shape, int animation, float scale) {
    entity.get<AnimationComp>().animation = animation;
    VectorComp& vector = entity.get<VectorComp>();
    vector.shape = shape;
    vector.filled = true;
    vector.scale = scale;
    addShapeBoxes(entity, shape, scale);
    entity.get<MazeMapDisplayComp>().shape = shape;
}

// The points of the spline path that a charge emitter's particles are born along (its spread
// point; its path stays at the origin), in order or taken backwards.
void appendChargePath(int emitterId, bool backwards, std::vector<float>& points) {
    PSys::ParticleEmitter* emitter = particleSystem(kChargeSystem)->findEmitter(emitterId);
    const auto* path = emitter ? dynamic_cast<const Tween::SplinePath*>(emitter->def.spread) : nullptr;
    // An id that finds no emitter, or a spread that is not a spline path, appends nothing.
    if (!path) return;
    const std::vector<CatmullRomSpline::Point>& along = path->getControlPoints();
    for (size_t i = 0; i < along.size(); ++i) {
        // With 4 control points, backwards takes index 3 when i = 0 and index 0 when i = 3, so a
        // second curve can be joined tip to tail.
        const CatmullRomSpline::Point& point = along[backwards ? along.size() - 1 - i : i];
        // Points go in as flat x, y pairs, the layout that pointListBounds and the poly's point
        // lists are given here.
        points.insert(points.end(), {point.x, point.y});
    }
}

// A facing's outline runs out along the first of its two charge curves and back along the
// mirrored one, centred on its box as the movement and drawing systems take boxes. It is filled
// though it is not convex (the curves pinch in toward the tail): fills fan out from the first
// point, the far end of the curves, and every point of the outline can be seen from there, so
// the fan covers the outline exactly.
void shapeDirectionOutline(const std::array<int32_t, PlayerComp::kChargeEmittersPerDirection>& emitters, PolyComp& poly,
                           BBoxComp& box, CollisionPointsComp& probes) {
    std::vector<float> points;
    appendChargePath(emitters[0], false, points);
    appendChargePath(emitters[kMirroredChargeEmitter], true, points);
    // With neither curve found, the poly, box and probes keep the values they were created with.
    if (points.empty()) return;
    const FloatBox bounds = pointListBounds(points);
    const auto nearest = [](float value) { return int(std::nearbyint(value)); };
    // Rounded bounds drive both the box and the centring offset below, so the box and the shifted
    // points agree.
    const IntBox whole{nearest(bounds.x), nearest(bounds.y), nearest(bounds.w), nearest(bounds.h)};
    // Edge probes come from the unrounded bounds and are then shifted together with the outline.
    for (int side = 0; side < 4; ++side) makeEdgeProbes(side, bounds, probes.probes[size_t(side)]);
    // Offset that puts the box centre at the origin, using integer halves: bounds x = 10, w = 40
    // give dx = -(20 + 10) = -30, so x = 10 moves to -20, the box's left edge.
    const float dx = float(-(whole.w / 2 + whole.x));
    const float dy = float(-(whole.h / 2 + whole.y));
    for (std::vector<float>* list :
         {&points, &probes.probes[0], &probes.probes[1], &probes.probes[2], &probes.probes[3]}) {
        // The i + 1 bound stops at the last full pair, so an odd trailing value is left as it is.
        for (size_t i = 0; i + 1 < list->size(); i += 2) {
            (*list)[i] += dx;
            (*list)[i + 1] += dy;
        }
    }
    probes.slide = false;
    poly.pointLists = {std::move(points)};
    // Writes through the IntBox base, so BBoxComp members outside it are untouched.
    static_cast<IntBox&>(box) = IntBox{-whole.w / 2, -whole.h / 2, whole.w, whole.h};
}

}  // namespace

ecs::Entity GameLogic::createPlayer(float x, float y) {
    // The reference below aliases m_player, so every component goes on the stored player itself.
    m_player = m_world->createEntity();
    ecs::Entity& player = m_player;
    player.add<FireComp>();
    player.add<TimerComp>();
    PVAComp& pva = player.add<PVAComp>();
    player.add<AnimationComp>();
    player.add<VectorComp>();
    player.add<BBoxComp>();
    player.add<CBoxComp>();
    player.add<HBoxComp>();
    CameraComp& camera = player.add<CameraComp>();
    FootstepsComp& footsteps = player.add<FootstepsComp>(50);
    PlayerComp& state = player.add<PlayerComp>();
    ZappedComp& zapped = player.add<ZappedComp>();
    player.add<MazeMapDisplayComp>();
    player.add<FXsComp>();

    pva.x = x;
    pva.y = y;
    // The start point is truncated to whole pixels before worldToCell turns it into a cell in
    // place.
    int cellX = int(x), cellY = int(y);
    worldToCell(cellX, cellY);
    footsteps.cellX = cellX;
    footsteps.cellY = cellY;

    state.lastDirection = kPlayerStartDirection;
    state.stateCode = kPlayerStartState;
    // Health and recharge values are each global base times its option multiplier; health starts
    // full.
    state.powerPunches = int(getOptionValue("NUM_DBZ_POWS"));
    state.maxHealth = Globals::getFloat("PLAYERHEALTH") * getOptionValue("PLAYER_HEALTH");
    state.health = state.maxHealth;
    state.rechargeDelay = Globals::getFloat("RECHARGETIME") * getOptionValue("RECHARGE_DELAY");
    state.rechargeSpeed = Globals::getFloat("HEALTHPERSEC") * getOptionValue("RECHARGE_SPEED");
    // The same drawScale later sizes the prisoners and boss nodes.
    setShape(player, kPlayerShape, kPlayerAnimation, state.drawScale);
    player.add<CollisionPointsComp>(kPlayerShape, state.drawScale);
    camera.x = int(x);
    camera.y = int(y);

    state.glowEmitter = spawnParticles(int(x), int(y), 0, 1, 0.0f);
    state.bodyEmitters = {spawnParticles(int(x), int(y), 0, 18, 0.0f), spawnParticles(int(x), int(y), 0, 19, 0.0f)};
    zapped.kind = 3;
    zapped.factorFrom = 1.0f;
    zapped.factorTo = 1.2f;

    for (int d = 0; d < 4; ++d) {
        for (int i = 0; i < PlayerComp::kChargeEmittersPerDirection; ++i) {
            // Emitters 0 to 7 of facing d use definition 20 + 2d, the rest 21 + 2d: facing 1 gets
            // 22, then 23 from emitter 8 on. The outline reads emitter 0 from the first set and
            // emitter 8 from the second.
            const int definition = (i < 8 ? 20 : 21) + 2 * d;
            state.chargeEmitters[size_t(d)][size_t(i)] = spawnParticles(int(x), int(y), 1, definition, 0.0f);
        }
        ecs::Entity direction = m_world->createEntity();
        direction.add<PVAComp>();
        BBoxComp& box = direction.add<BBoxComp>();
        PolyComp& poly = direction.add<PolyComp>();
        poly.colour = kDirectionColour;
        poly.thickness = kDirectionThickness;
        CollisionPointsComp& probes = direction.add<CollisionPointsComp>();
        // Must follow the emitter loop, because the outline is read from the paths of the emitters
        // just spawned for this facing.
        shapeDirectionOutline(state.chargeEmitters[size_t(d)], poly, box, probes);
        state.directionEntities[size_t(d)] = direction;
    }

    state.shield = m_world->createEntity();
    state.shield.add<PVAComp>();
    state.shield.add<BBoxComp>();
    state.shield.add<CBoxComp>();
    state.shield.add<HBoxComp>();
    state.shield.add<VectorComp>();
    state.shield.add<FXsComp>();

    state.armour = m_world->createEntity();
    state.armour.add<PVAComp>(pva);
    state.armour.add<VectorComp>().shape = kArmourShape;
    addShapeBoxes(state.armour, kArmourShape, 1.0f);
    state.armour.add<FXsComp>();

    // Only the player is activated here; the facing, shield and armour entities are created
    // without activate in this method.
    player.activate();
    return player;
}

ecs::Entity GameLogic::createPrisoner(int cellX, int cellY) {
    ecs::Entity prisoner = m_world->createEntity();
    PVAComp& pva = prisoner.add<PVAComp>();
    prisoner.add<AnimationComp>();
    prisoner.add<VectorComp>();
    prisoner.add<MazeMapDisplayComp>();
    // A cell 16 tiles wide takes the wide chain beam; any other width takes the normal one.
    addBeam(m_params.cellWidthTiles == 16 ? kWideChainBeam : kChainBeam, prisoner, 0.0f, 50.0f, -70.0f, 100.0f, 1.0f,
            false);
    prisoner.add<FXsComp>();
    int x = cellX, y = cellY;
    cellToWorld(x, y, 0.0f, 0.0f);
    pva.x = float(x);
    pva.y = float(y);
    // Reads the player's PlayerComp, so the player must already exist.
    setShape(prisoner, kPrisonerShape, kPrisonerAnimation, m_player.get<PlayerComp>().drawScale);
    prisoner.activate();
    // Each prisoner created adds one to the count of prisoners left on the level.
    m_prisonersLeft += 1;
    return prisoner;
}

ecs::Entity GameLogic::createBossNode(int cellX, int cellY) {
    ecs::Entity node = m_world->createEntity();
    PVAComp& pva = node.add<PVAComp>();
    node.add<AnimationComp>();
    node.add<VectorComp>();
    node.add<MazeMapDisplayComp>();
    node.add<FXsComp>();
    int x = cellX, y = cellY;
    cellToWorld(x, y, 0.0f, 0.0f);
    pva.x = float(x);
    pva.y = float(y);
    // Drawn at four times the player's scale.
    setShape(node, kBossNodeShape, kBossNodeAnimation, 4.0f * m_player.get<PlayerComp>().drawScale);
    node.activate();
    m_bossNodesLeft += 1;
    // With several nodes, the cell of the last one created is the one kept.
    m_lastBossNodeCell = {cellX, cellY};
    return node;
}

// A type the robot kinds do not have leaves a bare position that no robot system touches.
ecs::Entity GameLogic::createRobot(int type, int x, int y) {
    ecs::Entity robot = m_world->createEntity();
    PVAComp& pva = robot.add<PVAComp>();
    // A negative x or y hands both coordinates to randomFreeCell, even when only one is negative;
    // otherwise x and y are used directly as world position.
    if (x < 0 || y < 0) randomFreeCell(x, y);
    pva.x = float(x);
    pva.y = float(y);
    // The factory adds the kind's components after the position is set and before activation.
    RobotFactory::instance().create(*this, uint32_t(type), robot);
    robot.activate();
    return robot;
}

ecs::Entity GameLogic::createLift() {
    // Uses the first special cell of the level entry; specialCells must not be empty, since
    // front() is read.
    int x = m_levelEntry.specialCells.front().x, y = m_levelEntry.specialCells.front().y;
    // The -0.5 and -0.25 offsets shift the lift from the cell's plain world position before it is
    // placed.
    cellToWorld(x, y, -0.5f, -0.25f);
    ecs::Entity lift = m_world->createEntity();
    PVAComp& pva = lift.add<PVAComp>();
    pva.x = float(x);
    pva.y = float(y);
    lift.add<AnimationComp>();
    lift.add<VectorComp>();
    lift.add<MazeMapDisplayComp>();
    setShape(lift, kLiftShape, kLiftAnimation, 1.0f);
    lift.activate();
    return lift;
}

}  // namespace Zelmo
