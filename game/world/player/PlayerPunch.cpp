/*
 * Drives the player's punch from the entity's components. The glow emitter's place, rate and size
 * follow the charge and punch drawings. Throwing a punch sets a speed tween and a heading, and
 * ending or dropping it brings back the stand drawing. The player's voice handle, 0 for none, is
 * shared by these functions: they stop it, when they can, before clearing or replacing it. The
 * glow's thicknessScale carries state between showPunchGlow calls: 0 while the charge shows, 8
 * once the punch has flared, 1 otherwise.
 */
#include "game/world/player/PlayerPunch.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/psys/ParticleEmitter.h"
#include "engine/tween/Penner.h"
#include "engine/util/Fatal.h"
#include "game/config/SoundCatalogue.h"
#include "game/vector/AnimId.h"
#include "game/vector/ShapeIds.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/player/PlayerPoses.h"
#include "game/world/services/GameServices.h"
#include "game/world/services/GameSounds.h"

namespace Zelmo {
namespace {

using namespace AnimIds;

// The hold time at which the charge glow's rate stops growing; showPunchGlow clamps frameTime to
// it.
constexpr float kFullChargeMs = 10000.0f;
// One after-image is left each time the punch's running timer crosses a multiple of this.
constexpr float kTrailStepMs = 100.0f;
// After-images live this long and fade over the same span.
constexpr float kTrailLifeMs = 500.0f;
constexpr uint32_t kTrailColour = 0xffb31c1c;

// A drawing paired with two numbers: an offset from the player, or, in punchAnimToDir, a heading
// kept in dx.
struct Offset {
    uint32_t anim;
    int dx;
    int dy;
};

// A linear search of a small table; a drawing not in it is a fatal stop that names it. The
// returned reference points into the initializer list's array, which lives only until the caller's
// full expression ends, so callers copy the row or read its field at once.
const Offset& findOffset(std::initializer_list<Offset> rows, uint32_t anim, const char* message) {
    for (const Offset& row : rows) {
        if (row.anim == anim) return row;
    }
    Util::fatal(message + animationName(anim));
}

Offset chargeAnimToDir(uint32_t anim) {
    return findOffset(
        {{KROMB_UP_CHARGE, 33, -20}, {KROMB_DN_CHARGE, -30, 38}, {KROMB_LF_CHARGE, 25, 20}, {KROMB_RT_CHARGE, -25, 20}},
        anim, "CHARGE AniId not found in chargeAnimToDir: ");
}

Offset punchAnimToEmitterPos(uint32_t anim) {
    return findOffset(
        {{KROMB_UP_PUNCH, 28, -7}, {KROMB_DN_PUNCH, -24, -84}, {KROMB_LF_PUNCH, -79, 0}, {KROMB_RT_PUNCH, 79, 0}}, anim,
        "PUNCH anim not found in punchAnimToEmitterPos: ");
}

// The heading in degrees for each punch drawing: up 0, right 90, down 180, left 270; dy is unused.
int punchAnimToDir(uint32_t anim) {
    return findOffset(
               {{KROMB_UP_PUNCH, 0, 0}, {KROMB_DN_PUNCH, 180, 0}, {KROMB_LF_PUNCH, 270, 0}, {KROMB_RT_PUNCH, 90, 0}},
               anim, "PUNCH AniId not found in punchAnimToDir: ")
        .dx;
}

float clampedTime(float time, float limit) { return std::min(std::max(time, 0.0f), limit); }

}  // namespace

void endLunge(GameServices& game, const ecs::Entity& entity) {
    AnimationComp& animation = entity.get<AnimationComp>();
    PVAComp& pva = entity.get<PVAComp>();
    FireComp& fire = entity.get<FireComp>();
    PlayerComp& player = entity.get<PlayerComp>();
    // The stand drawing of the facing now shown; findAnimGroup stops fatally if the drawing is not
    // the player's.
    showAnim(animation, findAnimGroup(uint32_t(animation.animation))[kStand]);
    stand(pva);
    // Both the previous and current state of button 0 are cleared, so no press or release of it
    // carries into the next step.
    fire.wasDown[0] = false;
    fire.isDown[0] = false;
    player.placeChargeEmitters(pva.x, pva.y, -1);
    if (player.voice != 0) game.sounds->stop(player.voice);
    player.voice = 0;
}

bool throwPunch(GameServices& game, const ecs::Entity& entity, float punchSpeed, PSys::ParticleEmitter* glow) {
    const AnimationComp& animation = entity.get<AnimationComp>();
    PVAComp& pva = entity.get<PVAComp>();
    const FireComp& fire = entity.get<FireComp>();
    PlayerComp& player = entity.get<PlayerComp>();
    // The lunge's speed tween restarts: punchSpeed 10 with punchSpeedMult 3 eases in from 10 to 30
    // over punchSpeedMaxTime.
    pva.speed.elapsed = 0.0f;
    pva.speed.duration = game.tuning->punchSpeedMaxTime;
    pva.speed.from = punchSpeed;
    pva.speed.to = game.tuning->punchSpeedMult * punchSpeed;
    pva.speed.easer = Penner::Sine::easeIn;
    // The heading is read from the drawing, so a punch drawing must already show; any other
    // drawing is a fatal stop.
    pva.heading = punchAnimToDir(uint32_t(animation.animation));
    if (glow) glow->liveCount = 0;
    const bool power = fire.power;
    // A power punch spends one of the player's power punches and sets dashTime to powerPunchTime
    // scaled by dbzTime.
    if (power) {
        player.powerPunches -= 1;
        player.dashTime = game.tuning->powerPunchTime * game.options.dbzTime;
    }
    // The charge hum stops, and the punch sound's handle takes its place for endLunge to stop.
    if (player.voice != 0) game.sounds->stop(player.voice);
    player.voice = game.sounds->play(soundId(power ? SoundCue::PowerPunch : SoundCue::Punch));
    return power;
}

void showPunchGlow(GameServices& game, const ecs::Entity& entity, PSys::ParticleEmitter* glow, bool powerStart,
                   float punchSpeed) {
    const AnimationComp& animation = entity.get<AnimationComp>();
    const PVAComp& pva = entity.get<PVAComp>();
    PlayerComp& player = entity.get<PlayerComp>();
    const uint32_t anim = uint32_t(animation.animation);
    const auto& shown = findAnimGroup(anim);
    // Only on the charge drawing's last frame, whose frameTime is taken as how long the charge has
    // been held.
    if (glow && anim == shown[kCharge] && animation.frame == lastFrame(anim)) {
        const Offset offset = chargeAnimToDir(anim);
        glow->x = int32_t(pva.x) + offset.dx;
        glow->y = int32_t(pva.y) + offset.dy;
        const float held = clampedTime(float(animation.frameTime), kFullChargeMs);
        // The rate eases from 40 with no hold to 300 at 10 s; 5000 ms gives 40 + 130 = 170.
        glow->def.rate = int32_t(Penner::Circ::easeInOut(held, 40.0f, 260.0f, kFullChargeMs));
        glow->def.thicknessScale = 0.0f;
        glow->def.maxParticles = 120;
        // The hum starts only when no sound is held, so it is not restarted every step.
        if (player.voice == 0) player.voice = game.sounds->play(soundId(SoundCue::Charge));
    } else if (glow && anim == shown[kPunch] && pva.collisionValue == 0) {
        player.placeChargeEmitters(pva.x, pva.y, powerStart ? 1 : 0);
        if (powerStart) {
            glow->liveCount = 0;
        } else {
            Offset offset = punchAnimToEmitterPos(anim);
            // With a speed tween aiming at 0, the glow is pushed punchSpeed along the heading:
            // heading 90 gives an angle of 180 degrees, so dx grows by punchSpeed; heading 0 adds
            // it to dy.
            if (pva.speed.to == 0.0f) {
                const double angle = double(pva.heading + 90) * M_PI / 180.0;
                offset.dx += int(double(punchSpeed) * -std::cos(angle));
                offset.dy += int(double(punchSpeed) * std::sin(angle));
            }
            glow->x = int32_t(pva.x) + offset.dx;
            glow->y = int32_t(pva.y) + offset.dy;
            // This runs only straight after a charge. The charge rate, clamped to 260, maps by
            // cubic ease-in onto 1000..2000, so 170 gives about 1279. thicknessScale 8 then keeps
            // the flare from running again.
            if (glow->def.thicknessScale == 0.0f) {
                const float charge = clampedTime(float(glow->def.rate), 260.0f);
                glow->def.rate = int32_t(Penner::Cubic::easeIn(charge, 1000.0f, 1000.0f, 260.0f));
                glow->def.thicknessScale = 8.0f;
                glow->def.maxParticles = 2000;
            }
        }
    } else if (glow) {
        // Any other drawing stops emission and clears the charged mark, so a punch not preceded by
        // a charge's last frame does not flare.
        glow->def.thicknessScale = 1.0f;
        glow->def.rate = 0;
    }
}

void endPlayedOutPowerPunch(PlayerComp& player, const PVAComp& pva) {
    if (player.chargeEmittersOn && player.state().pose() != PlayerPose::Punch)
        player.placeChargeEmitters(pva.x, pva.y, -1);
}

void dropCharge(GameServices* game, const ecs::Entity& entity) {
    AnimationComp& animation = entity.get<AnimationComp>();
    const uint32_t anim = uint32_t(animation.animation);
    const auto& group = findAnimGroup(anim);
    // Only the crouch and charge drawings are dropped; every other drawing is left as it is.
    if (anim != group[kCrouch] && anim != group[kCharge]) return;
    FireComp& fire = entity.get<FireComp>();
    fire.wasDown[0] = false;
    // A power punch armed by the button is disarmed along with the charge.
    fire.power = false;
    showAnim(animation, group[kStand]);
    PlayerComp& player = entity.get<PlayerComp>();
    const PVAComp& pva = entity.get<PVAComp>();
    player.placeChargeEmitters(pva.x, pva.y, -1);
    // The sound is stopped only when services are given; the handle is cleared either way.
    if (player.voice != 0 && game) game->sounds->stop(player.voice);
    player.voice = 0;
}

void leaveAfterImage(GameServices& game, const ecs::Entity& entity, float dt) {
    PlayerComp& player = entity.get<PlayerComp>();
    // Outside the punch pose the timer rests at 0, so each punch counts its images from its own
    // start.
    if (player.state().pose() != PlayerPose::Punch) {
        player.trailTimer = 0.0f;
        return;
    }
    const float before = player.trailTimer;
    player.trailTimer += dt;
    // An image comes only when the timer crosses a multiple of 100 ms: 95 + 16 = 111 crosses 100
    // and leaves one, while 111 + 16 = 127 leaves none. A step crossing several multiples still
    // leaves just one.
    if (int(player.trailTimer / kTrailStepMs) <= int(before / kTrailStepMs)) return;

    ecs::Entity image = game.make->createEntity();
    image.add<PVAComp>(stillCopy(entity.get<PVAComp>()));
    image.add<BBoxComp>(entity.get<BBoxComp>());
    VectorComp& look = image.add<VectorComp>(entity.get<VectorComp>());
    look.shapeSet = 0;  // a flashing player's look has no after-images: they keep their own red
    look.lifetime = kTrailLifeMs;
    look.colour = kTrailColour;
    look.filled = true;
    // The facing's trail shape, or the shape after it once the animation is past frame 0.
    look.shape = ShapeIds::kPunchTrails[player.state().facingIndex()] + (entity.get<AnimationComp>().frame > 0 ? 1 : 0);
    ColourChain fade;
    fade.target = &look.colour;
    // The image fades linearly over its lifetime from the trail colour to the same value with its
    // top byte cleared.
    fade.steps.push_back({{kTrailColour, kTrailColour & 0x00ffffffu}, kTrailLifeMs, Penner::Linear::easeIn, 0.0f});
    image.add<FXsComp>().setColourTweenChain(fade);
    image.activate();
}

}  // namespace Zelmo
