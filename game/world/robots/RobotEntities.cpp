/*
 * Creates robot entities. Each gets a position (a random free cell when either coordinate is
 * negative), and the robot factory then adds the kind's components before the entity is activated.
 * Level spawns, fish and boss bullets all go through createRobot. Fish and bullets then get their
 * headings, and bullets also get trail emitters.
 */
#include "game/world/robots/RobotEntities.h"

#include "engine/ecs/World.h"
#include "engine/psys/System.h"
#include "game/effects/ParticleSystems.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/Heading.h"
#include "game/world/components/MotionComps.h"
#include "game/world/level/Level.h"
#include "game/world/robots/RobotFactory.h"
#include "game/world/services/GameServices.h"

// Robots coming into the level.
namespace Zelmo {
namespace {

constexpr int kFishHeading = 270;
constexpr int kBossBulletTrail = 14;
constexpr int kBossBulletPassThrough = -60;
constexpr int kTrailRate = 200;
constexpr float kTrailMs = 1000.0f;

}  // namespace

// A kind the robot data does not have leaves a bare position that no robot system touches.
ecs::Entity createRobot(GameServices& game, RobotKind kind, int x, int y) {
    ecs::Entity robot = game.world->createEntity();
    PVAComp& pva = robot.add<PVAComp>();
    // A negative x or y hands both coordinates to the level's random free cell.
    if (x < 0 || y < 0) game.level->randomFreeCell(x, y);
    pva.x = float(x);
    pva.y = float(y);
    // Activation comes only after the factory has added the kind's components.
    RobotFactory::instance().create(game, kind, robot);
    robot.activate();
    return robot;
}

void spawnRobots(GameServices& game) {
    for (const RobotSpawnEntry& spawn : game.level->entry().robots) {
        int x = 0, y = 0;
        game.level->placeSpawn(spawn, x, y);
        // The spawn's type is cast straight to a RobotKind.
        createRobot(game, RobotKind(spawn.type), x, y);
    }
}

ecs::Entity createFish(GameServices& game, int x, int y) {
    ecs::Entity fish = createRobot(game, RobotKind::Fish, x, y);
    // Set after the factory, so this heading replaces whatever the kind started with.
    fish.get<PVAComp>().heading = kFishHeading;
    return fish;
}

ecs::Entity fireBossBullet(GameServices& game, int x, int y) {
    ecs::Entity bullet = createRobot(game, RobotKind::BossBullet, x, y);
    PVAComp& pva = bullet.get<PVAComp>();
    const PVAComp& target = game.player.get<PVAComp>();
    // The y difference is taken the other way round (own minus target), unlike x.
    pva.heading = headingOf(target.x - pva.x, pva.y - target.y);
    pva.contactCounter = kBossBulletPassThrough;
    EmittersComp& emitters = bullet.add<EmittersComp>();
    // Each slot gets its own trail emitter, started at the bullet's position.
    for (EmittersComp::Slot& slot : emitters.slots) {
        slot.system = kTrailSystem;
        slot.emitter = spawnParticles(int(pva.x), int(pva.y), kTrailSystem, kBossBulletTrail, 0.0f);
        // If the emitter cannot be found, it keeps its definition's rate and duration.
        if (PSys::ParticleEmitter* emitter = particleSystem(kTrailSystem)->findEmitter(slot.emitter)) {
            emitter->def.rate = kTrailRate;
            emitter->def.duration = kTrailMs;
        }
    }
    return bullet;
}

}  // namespace Zelmo
