#include "game/world/robots/RobotFactory.h"

#include "data/VectorGraphics_generated.h"
#include "engine/util/Random.h"
#include "engine/vector/GameVectors.h"
#include "game/vector/AnimId.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/robots/PathFinderComp.h"
#include "game/world/robots/RobotSteering.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {
namespace {

// A stored scale of 0 asks for a random one in [0.5, 1.5).
float drawScale(GameServices& game, float stored) {
    if (stored != 0.0f) return stored;
    constexpr uint32_t kSteps = 1u << 24;
    return 0.5f + float((*game.random).nextInt(kSteps)) / float(kSteps);
}

// What a robot of the kind starts with of its own.
void fillRobot(GameServices& game, const RobotDef& def, const PVAComp& pva, RobotBrain& robot) {
    if (def.targets_player()) robot.target = game.player;
    robot.targetTileX = tileUnderX(game, pva.x);
    robot.targetTileY = tileUnderY(game, pva.y);
    robot.health = def.health();
    robot.speed = def.speed() * game.options.robotSpeed;
}

}  // namespace

void RobotFactory::create(GameServices& game, RobotKind kind, const ecs::Entity& robot) const {
    const RobotDef* def = this->def(uint32_t(kind));
    if (!def) return;
    PVAComp& pva = robot.get<PVAComp>();
    fillRobot(game, *def, pva, robot.add<RobotBrain>(m_tunings.at(def->type())));
    robot.add<RobotWeapon>();
    if (def->path_search_steps() != 0) robot.add<PathFinderComp>(game);

    AnimationComp& animation = robot.add<AnimationComp>();
    animation.animation = def->animation();
    VectorComp& vector = robot.add<VectorComp>();
    vector.shape = RobotFactory::firstFrameShape(def->animation());
    vector.filled = def->filled();
    vector.scale = drawScale(game, def->scale());
    addShapeBoxes(robot, vector.shape, vector.scale);
    robot.add<MazeMapDisplayComp>().shape = vector.shape;
    if (def->sound() != 0) {
        SoundComp& sound = robot.add<SoundComp>();
        sound.sound = def->sound();
        sound.stopDelay = float(def->sound_offscreen_limit());
    }
    // A new robot counts as not yet seen, so it neither scans nor fires until it comes on screen.
    pva.offScreenTime = def->attention_window() + 1.0f;
    // The boss bullet flies through walls until it meets one head on; it has no wall probes.
    if (kind != RobotKind::BossBullet) robot.add<CollisionPointsComp>(vector.shape, vector.scale);
    robot.add<FXsComp>();
    robot.add<ZappedComp>().kind = ZappedComp::kArcs;

    if (kind == RobotKind::Carrier) {
        // The box gets its collision boxes only once dropped, so that its carrier does not run into it.
        ecs::Entity box = game.make->createAnimatedEntity(AnimIds::POWUP_BOX, false);
        robot.get<RobotBrain>().carried = box;
        game.make->linkPVA(robot, box, 0, 0);
        box.activate();
    }
}

}  // namespace Zelmo
