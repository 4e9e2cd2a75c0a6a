/*
 * Each update rebuilds two grids. gridA holds the collision boxes of entities that are not moving
 * this update, always leaving out the armour. gridB holds hit boxes, leaving out the player's
 * while it is armoured. Every moving entity is then resolved by handlePair: it is inserted at its
 * proposed box and moves there if it meets nothing or its contact counter is negative; otherwise
 * it stays put and the meeting goes to playerMeets or othersMeet. Last, the armour is resolved
 * after the player's box leaves gridA. init must run before update does anything.
 */
#include "game/world/systems/CollisionSys.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ecs/World.h"
#include "engine/psys/Angles.h"
#include "engine/tween/Penner.h"
#include "engine/util/Random.h"
#include "game/config/SoundCatalogue.h"
#include "game/effects/ParticleSystems.h"
#include "game/vector/AnimId.h"
#include "game/vector/ShapeIds.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/Heading.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/level/Level.h"
#include "game/world/robots/RobotBehaviours.h"
#include "game/world/robots/RobotEntities.h"
#include "game/world/robots/RobotHit.h"
#include "game/world/rules/GameRules.h"
#include "game/world/services/GameServices.h"
#include "game/world/services/GameSounds.h"

namespace Zelmo {
namespace {

// Any negative contact counter lets the entity move through what it meets. The counter stays
// negative until an update in which the entity meets nothing, which resets it to 0.
constexpr int kPassThrough = -60;
// The contact counter grows by one for each blocked update in a row; past this value, a player
// touching a robot is given pass-through.
constexpr int kPressedTooLong = 40;
constexpr int kArmourShape = ShapeIds::kArmour;
constexpr int kClawerLatchHeight = 80;
constexpr int kPickUpSparkle = 17;
constexpr int kBoxBurstA = 15;
constexpr int kBoxBurstB = 16;
constexpr int kArmourGlowRate = 250;
constexpr float kBoxShatterFadeMs = 500.0f;

bool isRobot(const ecs::Entity& entity) { return entity.has<RobotBrain>(); }
bool isRobotOfKind(const ecs::Entity& entity, RobotKind kind) {
    return isRobot(entity) && entity.get<RobotBrain>().tuning->kind == kind;
}
bool knockedBack(const ecs::Entity& robot) { return robot.get<RobotBrain>().state == RobotState::KnockedBack; }
bool drawsShape(const ecs::Entity& entity, int shape) {
    return entity.has<VectorComp>() && entity.get<VectorComp>().shape == shape;
}

// Headings are in degrees: 270 becomes 90, and 90 becomes 270.
void turnBack(PVAComp& pva) { pva.heading = (pva.heading + 180) % 360; }

// The entity takes its proposed position in spite of the meeting.
void passOn(PVAComp& pva) {
    pva.x = pva.nextX;
    pva.y = pva.nextY;
    pva.moved = true;
    pva.contactCounter = 0;
}

void stand(PVAComp& pva) { pva.speed.from = pva.speed.to = pva.speed.elapsed = 0.0f; }

// One drawing of the power-up drops, each as likely as its weight.
uint32_t drawDrop(const std::vector<PowerUpDropEntry>& drops, Util::Random& random) {
    int total = 0;
    for (const PowerUpDropEntry& drop : drops) total += std::max(drop.weight, 0);
    if (total <= 0) return 0;
    int pick = int(random.nextInt(uint32_t(total)));
    for (const PowerUpDropEntry& drop : drops) {
        pick -= std::max(drop.weight, 0);
        if (pick < 0) return drop.drawing;
    }
    return 0;
}

}  // namespace

// Box offsets are relative to the position, and the next position is truncated to int.
IntBox boxAtNext(const IntBox& box, const PVAComp& pva) {
    return {box.x + int(pva.nextX), box.y + int(pva.nextY), box.w, box.h};
}

// Example: a 10, b 350 gives -340, plus 360 = 20; a 350, b 10 gives -20.
int headingDiff(int a, int b) {
    int diff = a - b;
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return diff;
}

// Both grids cover the level's pixel extent and hold up to kMaxEntities.
void CollisionSys::init(GameServices& game, int gridShift) {
    m_game = &game;
    const Map::TileMap& map = game.level->tileMap();
    const int width = map.getWidth() << map.getTileShiftX();
    const int height = map.getHeight() << map.getTileShiftY();
    m_gridA.init(width, height, gridShift, kMaxEntities);
    m_gridB.init(width, height, gridShift, kMaxEntities);
}

void CollisionSys::update(float) {
    if (!m_game) return;
    // The loop works on a copy, since handlers such as removeHitBox refresh the world and can
    // change the system's entity list.
    const std::vector<ecs::Entity> moving = entities();
    m_gridA.reset();
    m_gridB.reset();
    const ecs::Entity player = m_game->player;
    const ecs::Entity armour = player.has<PlayerComp>() ? player.get<PlayerComp>().armour : ecs::Entity();
    const bool armoured = armour.isActivated();

    // The player's own hit box goes before its shield's (it joined the system first): where the
    // two overlap, shots and beams find the player.
    for (const ecs::Entity& entity : moving) {
        const PVAComp& pva = entity.get<PVAComp>();
        // Still entities take their place first, so moving ones collide with them when they are
        // resolved.
        if (!pva.moved && entity != armour) m_gridA.insert(entity, boxAtNext(entity.get<CBoxComp>(), pva));
        if (armoured && entity == player) continue;
        m_gridB.insert(entity, boxAtNext(entity.get<HBoxComp>(), pva));
    }
    for (const ecs::Entity& entity : moving) {
        // An earlier meeting may have invalidated the entity or stripped its box.
        if (entity.isValid() && entity.has<CBoxComp>() && entity.get<PVAComp>().moved) handlePair(entity);
    }
    if (armoured && armour.has<CBoxComp>()) {
        // Taking out the player's box keeps the armour, which sits on the player, from meeting it.
        m_gridA.remove(player, boxAtNext(player.get<CBoxComp>(), player.get<PVAComp>()));
        handlePair(armour);
    }
}

bool CollisionSys::handlePair(const ecs::Entity& entity) {
    PVAComp& pva = entity.get<PVAComp>();
    // The entity is registered at its proposed box either way; the returned handle is the occupant
    // met there, or an invalid one.
    const ecs::Entity other = m_gridA.insert(entity, boxAtNext(entity.get<CBoxComp>(), pva));
    // While passing through, the counter is not reset, so it stays negative.
    if (!other.isValid() || pva.contactCounter < 0) {
        pva.x = pva.nextX;
        pva.y = pva.nextY;
        if (!other.isValid()) pva.contactCounter = 0;
        return false;
    }
    // The entity keeps its old position and counts one more blocked update.
    pva.moved = false;
    pva.contactCounter += 1;
    const ecs::Entity player = m_game->player;
    if (entity == player || other == player) {
        // The third argument is whichever of the pair is not the player.
        playerMeets(entity, player, entity == player ? other : entity);
    } else {
        othersMeet(entity, other);
    }
    return true;
}

void CollisionSys::playerMeets(const ecs::Entity& entity, const ecs::Entity& player, const ecs::Entity& other) {
    PVAComp& pva = player.get<PVAComp>();
    // The value is kept so the armour branch can restore it after the punch override.
    const int32_t collisionValue = pva.collisionValue;
    if (player.get<PlayerComp>().state().pose() == PlayerPose::Punch) pva.collisionValue = -1;
    if (isRobot(entity) && entity != player) {
        playerVsRobot(player, entity);
        return;
    }
    if (isRobot(other)) {
        playerVsRobot(player, other);
        return;
    }
    // What is already on its way out is not picked up twice.
    if (other.has<KillComp>()) return;
    // Entities without an animation fall through to the shape check.
    const int animation = other.has<AnimationComp>() ? other.get<AnimationComp>().animation : -1;
    switch (animation) {
        case AnimIds::KROMB_CHAINED:
            m_game->rules->rescuePrisoner(other);
            return;
        case AnimIds::LIFT_NODE:
            reachLift(player, other);
            return;
        case AnimIds::POWUP_BOX:
            openPowerUpBox(player, other);
            return;
        case AnimIds::FIST_POWUP:
            pickUpFist(player, other);
            return;
        case AnimIds::ARMOUR_POWUP:
            pickUpArmour(player, other);
            return;
        case AnimIds::FISH_POWUP:
            pickUpFish(player, other);
            return;
        case AnimIds::BOSS_NODE:
            m_game->rules->onBossNodeTouched(other);
            return;
        default:
            break;
    }
    // The player takes the mover's proposed position, and its whole PVA, with the collision value
    // restored, is copied onto the armour so the two move as one.
    if (drawsShape(other, kArmourShape)) {
        pva.x = entity.get<PVAComp>().nextX;
        pva.y = entity.get<PVAComp>().nextY;
        pva.collisionValue = collisionValue;
        pva.contactCounter = 0;
        other.get<PVAComp>() = pva;
    }
}

void CollisionSys::othersMeet(const ecs::Entity& entity, const ecs::Entity& other) {
    // Security passes through other robots.
    if (isRobotOfKind(entity, RobotKind::Security)) return;
    // The mover passes through a security robot it runs into.
    if (isRobotOfKind(other, RobotKind::Security)) {
        passOn(entity.get<PVAComp>());
        return;
    }
    // A robot meeting the armour is treated as meeting the player; a non-robot meeting it has no
    // effect.
    if (drawsShape(entity, kArmourShape) || drawsShape(other, kArmourShape)) {
        const ecs::Entity robot = isRobot(entity) ? entity : other;
        if (isRobot(robot)) playerVsRobot(m_game->player, robot);
        return;
    }
    // Other movers, and knocked-back robots, just stay blocked.
    if (isRobot(entity) && !knockedBack(entity)) robotMeets(entity, other);
}

// A walking robot turns away from what it meets: two robots part, one met turning too; off the
// player's shield it glances, mirrored along the way the player faces.
void CollisionSys::robotMeets(const ecs::Entity& robot, const ecs::Entity& other) {
    PVAComp& pva = robot.get<PVAComp>();
    const ecs::Entity player = m_game->player;
    if (isRobot(other)) {
        PVAComp& otherPva = other.get<PVAComp>();
        // Example: heading 0 meets a robot heading 90. The reversed heading 180 differs by 90,
        // against -90 for the current one, so the robot turns to 180.
        const int reversed = (pva.heading + 180) % 360;
        if (headingDiff(reversed, otherPva.heading) > headingDiff(pva.heading, otherPva.heading)) {
            pva.heading = reversed;
        }
        // Pass-through lets the mover get clear, and the robot met also turns round unless it is
        // knocked back.
        pva.contactCounter = kPassThrough;
        if (!knockedBack(other)) turnBack(otherPva);
        return;
    }
    if (player.has<PlayerComp>() && other == player.get<PlayerComp>().shield) {
        const float radians = float(pva.heading) * Util::kRadiansPerDegree;
        const float s = std::sin(radians), c = std::cos(radians);
        const PlayerFacing faces = player.get<PlayerComp>().state().facing();
        // The sine and cosine are negated when the player faces left or right.
        pva.heading = faces == PlayerFacing::Up || faces == PlayerFacing::Down ? headingOf(s, c) : headingOf(-s, -c);
        pva.contactCounter = kPassThrough;
        return;
    }
    // Anything else makes the robot turn straight round.
    turnBack(pva);
}

void CollisionSys::playerVsRobot(const ecs::Entity& player, const ecs::Entity& robot) {
    player.get<PVAComp>().collisionValue = -1;
    const IntBox box = boxAtNext(robot.get<CBoxComp>(), robot.get<PVAComp>());
    // A knocked-back robot flies on through the player.
    if (knockedBack(robot)) {
        passOn(robot.get<PVAComp>());
        return;
    }
    if (player.get<PlayerComp>().state().pose() == PlayerPose::Punch) {
        punch(player, robot, box);
    } else {
        touch(player, robot);
    }
}

void CollisionSys::touch(const ecs::Entity& player, const ecs::Entity& robot) {
    PVAComp& pva = player.get<PVAComp>();
    if (pva.contactCounter > kPressedTooLong) pva.contactCounter = kPassThrough;
    RobotBrain& state = robot.get<RobotBrain>();
    const RobotKind kind = state.tuning->kind;
    // Spinners and boss bullets are destroyed on contact and knocked back along their own heading
    // at their current tween speed.
    if (kind == RobotKind::Spinner || kind == RobotKind::BossBullet) {
        const PVAComp& robotPva = robot.get<PVAComp>();
        state.knockBackAngle = robotPva.heading;
        state.knockBackSpeed = tweenStepValue(robotPva.speed);
        // This is read before robotDestroyed, which can change health or add a KillComp.
        const bool wasAlive = state.health > 0.0f && !robot.has<KillComp>();
        robotDestroyed(*m_game, robot);
        // One robot hurts once, however often it is touched before it is gone.
        if (!wasAlive || player.get<PlayerComp>().health <= 0.0f) return;
        // Spinner damage is scaled by the option; boss-bullet damage is flat.
        const float damage = kind == RobotKind::Spinner ? m_game->tuning->spinnerDamage * m_game->options.spinnerDamage
                                                        : m_game->tuning->bossBullet;
        PlayerComp::takeDamage(player, damage);
    } else if (kind == RobotKind::Clawer && !robot.has<LinkedPVAComp>()) {
        latchClawer(player, robot);
    }
}

// The clawer clings on above the player and swells until it bursts.
void CollisionSys::latchClawer(const ecs::Entity& player, ecs::Entity clawer) {
    m_game->make->linkPVA(player, clawer, 0, kClawerLatchHeight);
    // Without a hit box the clawer also leaves this system, whose mask needs HBoxComp. Activation
    // is left to the end, after the effects are set.
    removeHitBox(clawer, false);
    // From now on it goes only where the player it clings to goes.
    clawer.get<RobotBrain>().walk = stationaryWalk;
    const float burstMs = m_game->tuning->clawerExpTime;
    scheduleAction(clawer, kActionClawerBurst, burstMs);
    VectorComp& vector = clawer.get<VectorComp>();
    vector.shapeSet = 1;
    FXsComp& effects = clawer.has<FXsComp>() ? clawer.get<FXsComp>() : clawer.add<FXsComp>();
    // The thickness swells from 1 to 7 over the same time as the burst timer, so it peaks at the
    // burst.
    effects.setTweenChain(FloatChain{{FloatStep{1.0f, 7.0f, burstMs, Penner::Cubic::easeIn, 0.0f}}, &vector.thickness});
    clawer.activate();
}

void CollisionSys::punch(const ecs::Entity& player, const ecs::Entity& robot, const IntBox& box) {
    const PVAComp& pva = player.get<PVAComp>();
    const PVAComp& robotPva = robot.get<PVAComp>();
    PlayerComp& state = player.get<PlayerComp>();
    // The player's point lies within the robot's box span; the edges count.
    const bool acrossX = float(box.x) <= pva.x && pva.x <= float(box.x + box.w);
    const bool acrossY = float(box.y) <= pva.y && pva.y <= float(box.y + box.h);
    bool hit = false;
    int angle = 0;
    // The robot must lie on the side the player faces and across the player's line; angle is the
    // knock-back direction passed to robotHit.
    switch (state.state().facing()) {
        case PlayerFacing::Up:
            hit = robotPva.y > pva.y && acrossX;
            angle = 0;
            break;
        case PlayerFacing::Down:
            hit = pva.y > robotPva.y && acrossX;
            angle = 180;
            break;
        case PlayerFacing::Left:
            hit = pva.x > robotPva.x && acrossY;
            angle = 270;
            break;
        case PlayerFacing::Right:
            hit = robotPva.x > pva.x && acrossY;
            angle = 90;
            break;
        default:
            break;
    }
    RobotBrain& robotState = robot.get<RobotBrain>();
    float mult = 1.0f;
    // The boss sound plays on every punch contact, hit or not; a charge, meaning ZappedComp time
    // is left, multiplies the damage.
    if (robotState.tuning->kind == RobotKind::Boss) {
        const bool charged = player.has<ZappedComp>() && player.get<ZappedComp>().remaining != 0.0f;
        m_game->sounds->play(soundId(charged ? SoundCue::BossPunchedCharged : SoundCue::BossPunched));
        if (charged) mult = float(m_game->tuning->dmgBossMult);
    }
    if (!hit) return;

    // The player's animation frame is the punch level, indexing the knock-back table and clamped
    // to its last entry.
    const int level = player.has<AnimationComp>() ? player.get<AnimationComp>().frame : 0;
    const std::vector<float>& values = m_game->tuning->knockBackValues;
    const int count = int(values.size());
    // An empty table makes the punch do nothing beyond the boss sound.
    if (count == 0) return;
    const float base = values[size_t(std::min(level, count - 1))];
    const float strongest = values[size_t(count - 1)];
    if (level >= count - 1) {
        // Levels past the end of the table add a tenth per extra level to the decay, capped at
        // 0.99: table {1, 2, 4} at frame 4 adds 0.2.
        robotState.knockBackDecay = std::min(robotState.knockBackDecay + float(level - (count - 1)) / 10.0f, 0.99f);
    }
    const PSys::ParticleEmitter* glow = particleSystem(kEffectsSystem)->findEmitter(state.glowEmitter);
    // The charge is the live particle count of the player's glow emitter.
    const float charge = glow ? float(glow->liveCount) : 0.0f;
    // Example: charge 150, base 2, strongest 4 gives min(1.5 + 2, 4) = 3.5, times the option.
    const float knockBack = std::min(charge / 100.0f + base, strongest) * m_game->options.punchKnockBack;
    // Example: charge 0, frame 1, multiplier 10 and base 5 give 1 × 20 + 5 = 25.
    float damage =
        (charge / m_game->tuning->punchDamageDiv + 1.0f) * float((level + 1) * m_game->tuning->punchDamageMult) +
        float(m_game->tuning->punchDamageBase);
    damage *= state.chargeEmittersOn ? m_game->options.dbzDamage : m_game->options.punchDamage;
    // The hit lands at the glow emitter, or at the player's position when there is none.
    const float hitX = glow ? float(glow->x) : pva.x;
    const float hitY = glow ? float(glow->y) : pva.y;
    robotHit(*m_game, robot, angle, hitX, hitY, knockBack, mult * damage);
    // The punch goes on through a robot it destroys.
    if (robotState.health < 0.0f && robotState.tuning->kind != RobotKind::Boss)
        player.get<PVAComp>().collisionValue = 0;
}

void CollisionSys::pickUpArmour(const ecs::Entity& player, const ecs::Entity& item) {
    const float duration = m_game->tuning->armourPowDuration;
    markForKill(item);
    const PVAComp& itemPva = item.get<PVAComp>();
    spawnParticles(int(itemPva.x), int(itemPva.y), kEffectsSystem, kPickUpSparkle, 0.0f);
    PlayerComp& state = player.get<PlayerComp>();
    // Every body emitter still alive glows at the armour rate.
    for (int32_t id : state.bodyEmitters) {
        if (PSys::ParticleEmitter* emitter = particleSystem(kEffectsSystem)->findEmitter(id)) {
            emitter->def.rate = kArmourGlowRate;
        }
    }
    // A second armour starts over: the first one's sound and end go.
    if (state.armourVoice != 0) {
        m_game->sounds->stop(state.armourVoice);
        state.armourVoice = 0;
    }
    TimerComp& timers = player.has<TimerComp>() ? player.get<TimerComp>() : player.add<TimerComp>();
    // Walking backwards lets erase run without skipping entries; codes and times stay parallel,
    // and every pending armour-off is dropped.
    for (size_t i = timers.codes.size(); i-- > 0;) {
        if (timers.codes[i] != kActionArmourOff) continue;
        timers.codes.erase(timers.codes.begin() + long(i));
        timers.times.erase(timers.times.begin() + long(i));
    }
    scheduleAction(player, kActionArmourOff, m_game->options.armourDuration * duration);
    ecs::Entity armour = state.armour;
    PVAComp& armourPva = armour.get<PVAComp>();
    // The armour takes the player's whole PVA but stands still.
    armourPva = player.get<PVAComp>();
    stand(armourPva);
    armour.activate();
    m_game->sounds->play(soundId(SoundCue::ArmourPickedUp));
    // The hum's voice is kept so a later pickup can stop it.
    state.armourVoice = m_game->sounds->play(soundId(SoundCue::ArmourHum));
}

void CollisionSys::pickUpFish(const ecs::Entity&, const ecs::Entity& item) {
    const PVAComp& pva = item.get<PVAComp>();
    createFish(*m_game, int(pva.x), int(pva.y));
    markForKill(item);
    m_game->sounds->play(soundId(SoundCue::FishPickedUp));
}

void CollisionSys::pickUpFist(const ecs::Entity&, const ecs::Entity& item) {
    markForKill(item);
    const PVAComp& pva = item.get<PVAComp>();
    spawnParticles(int(pva.x), int(pva.y), kEffectsSystem, kPickUpSparkle, 0.0f);
    m_game->sounds->play(soundId(SoundCue::FistPickedUp));
}

void CollisionSys::openPowerUpBox(const ecs::Entity& player, const ecs::Entity& box) {
    const PVAComp& pva = box.get<PVAComp>();
    // The drop is drawn by weight, and the result is the animation to create; the new entity takes
    // the box's PVA.
    ecs::Entity dropped =
        m_game->make->createAnimatedEntity(int(drawDrop(m_game->tuning->powerUpDrops, *m_game->random)), true);
    dropped.get<PVAComp>() = pva;
    dropped.activate();
    markForKill(box);
    const VectorComp& vector = box.get<VectorComp>();
    // The box shape shatters in the player's last direction and fades over 500 ms.
    m_game->make->shatter(vector.shape, int(pva.x), int(pva.y), kBoxShatterFadeMs,
                          player.get<PlayerComp>().lastDirection, 0.0f, vector.scale, true);
    m_game->sounds->play(soundId(SoundCue::BoxOpened));
    spawnParticles(int(pva.x), int(pva.y), kEffectsSystem, kBoxBurstA, 0.0f);
    spawnParticles(int(pva.x), int(pva.y), kEffectsSystem, kBoxBurstB, 0.0f);
}

void CollisionSys::reachLift(const ecs::Entity& player, const ecs::Entity&) {
    // The level end is checked only while the player faces left.
    if (player.get<PlayerComp>().state().facing() == PlayerFacing::Left) m_game->rules->checkLevelEnd();
}

void CollisionSys::removeHitBox(ecs::Entity entity, bool reactivate) {
    // Tween targets inside the hit box are dropped before it is removed. Once the world refreshes,
    // the entity leaves this system, whose mask needs HBoxComp.
    if (entity.has<FXsComp>() && entity.has<HBoxComp>()) {
        entity.get<FXsComp>().removeTargetsOf(entity.get<HBoxComp>());
    }
    entity.remove<HBoxComp>();
    if (reactivate) entity.activate();
    (*m_game->world).refresh();
}

}  // namespace Zelmo
