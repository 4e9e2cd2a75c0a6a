#include "game/world/player/PlayerEntity.h"

#include <cmath>

#include "engine/ecs/World.h"
#include "engine/psys/SplinePath.h"
#include "engine/vector/ShapeGeometry.h"
#include "game/effects/ParticleSystems.h"
#include "game/vector/AnimId.h"
#include "game/vector/ShapeIds.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/ShapeEntity.h"
#include "game/world/level/Level.h"
#include "game/world/services/GameServices.h"

// The player as every level starts it: its body, the four power punch outlines, the shield and
// the armour.
namespace Zelmo {
namespace {

constexpr int kPlayerShape = ShapeIds::kPlayer;
constexpr int kPlayerStartDirection = 4;
constexpr int kArmourShape = ShapeIds::kArmour;
constexpr uint32_t kDirectionColour = 0xdfff7f00;
constexpr float kDirectionThickness = 10.0f;
constexpr size_t kMirroredChargeEmitter = 8;

// The points of the spline path that a charge emitter's particles are born along (its spread
// point; its path stays at the origin), in order or taken backwards.
void appendChargePath(int emitterId, bool backwards, std::vector<float>& points) {
    PSys::ParticleEmitter* emitter = particleSystem(kChargeSystem)->findEmitter(emitterId);
    const auto* path = emitter ? dynamic_cast<const Tween::SplinePath*>(emitter->def.spread) : nullptr;
    if (!path) return;
    const std::vector<CatmullRomSpline::Point>& along = path->getControlPoints();
    for (size_t i = 0; i < along.size(); ++i) {
        const CatmullRomSpline::Point& point = along[backwards ? along.size() - 1 - i : i];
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
    if (points.empty()) return;
    const FloatBox bounds = pointListBounds(points);
    const auto nearest = [](float value) { return int(std::nearbyint(value)); };
    const IntBox whole{nearest(bounds.x), nearest(bounds.y), nearest(bounds.w), nearest(bounds.h)};
    for (int side = 0; side < 4; ++side) makeEdgeProbes(side, bounds, probes.probes[size_t(side)]);
    const float dx = float(-(whole.w / 2 + whole.x));
    const float dy = float(-(whole.h / 2 + whole.y));
    for (std::vector<float>* list :
         {&points, &probes.probes[0], &probes.probes[1], &probes.probes[2], &probes.probes[3]}) {
        for (size_t i = 0; i + 1 < list->size(); i += 2) {
            (*list)[i] += dx;
            (*list)[i + 1] += dy;
        }
    }
    probes.slide = false;
    poly.pointLists = {std::move(points)};
    static_cast<IntBox&>(box) = IntBox{-whole.w / 2, -whole.h / 2, whole.w, whole.h};
}

}  // namespace

ecs::Entity createPlayer(GameServices& game, float x, float y) {
    game.player = game.world->createEntity();
    ecs::Entity& player = game.player;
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
    int cellX = int(x), cellY = int(y);
    game.level->worldToCell(cellX, cellY);
    footsteps.cellX = cellX;
    footsteps.cellY = cellY;

    state.lastDirection = kPlayerStartDirection;
    state.stateCode = PlayerState(PlayerFacing::Left, PlayerPose::Stand).code();
    state.powerPunches = int(game.options.numDbzPows);
    state.maxHealth = game.tuning->playerHealth * game.options.playerHealth;
    state.health = state.maxHealth;
    state.rechargeDelay = game.tuning->rechargeTime * game.options.rechargeDelay;
    state.rechargeSpeed = game.tuning->healthPerSec * game.options.rechargeSpeed;
    setShape(player, kPlayerShape, AnimIds::KROMB_LF, state.drawScale);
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
            const int definition = (i < 8 ? 20 : 21) + 2 * d;
            state.chargeEmitters[size_t(d)][size_t(i)] = spawnParticles(int(x), int(y), 1, definition, 0.0f);
        }
        ecs::Entity direction = game.world->createEntity();
        direction.add<PVAComp>();
        BBoxComp& box = direction.add<BBoxComp>();
        PolyComp& poly = direction.add<PolyComp>();
        poly.colour = kDirectionColour;
        poly.thickness = kDirectionThickness;
        CollisionPointsComp& probes = direction.add<CollisionPointsComp>();
        shapeDirectionOutline(state.chargeEmitters[size_t(d)], poly, box, probes);
        state.directionEntities[size_t(d)] = direction;
    }

    state.shield = game.world->createEntity();
    state.shield.add<PVAComp>();
    state.shield.add<BBoxComp>();
    state.shield.add<CBoxComp>();
    state.shield.add<HBoxComp>();
    state.shield.add<VectorComp>();
    state.shield.add<FXsComp>();

    state.armour = game.world->createEntity();
    state.armour.add<PVAComp>(pva);
    state.armour.add<VectorComp>().shape = kArmourShape;
    addShapeBoxes(state.armour, kArmourShape, 1.0f);
    state.armour.add<FXsComp>();

    player.activate();
    return player;
}

}  // namespace Zelmo
