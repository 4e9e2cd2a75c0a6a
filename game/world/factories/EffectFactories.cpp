/*
 * Makes beams, hostile particle shots and lightning strikes. A beam is a BeamComp laid on an
 * entity and aimed by heading from an origin in the entity's frame. A particle shot spawns an
 * emitter in the hostile system and then narrows its angle range onto the target. Lightning draws
 * its look from the strike's LightningDef and jitters the end point. It then builds a PolyComp of
 * generated bolt outlines, boxed together. The linked form also ties the strike to a source
 * entity.
 */
#include <cmath>

#include "engine/psys/System.h"
#include "engine/util/Colour.h"
#include "engine/util/Random.h"
#include "game/effects/LightningDef.h"
#include "game/effects/LightningGenerator.h"
#include "game/effects/ParticleSystems.h"
#include "game/effects/WeaponTable.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/GrowingBox.h"
#include "game/world/components/Heading.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/PlayerComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/services/GameSounds.h"

// Beams, particle shots and lightning made during play.
namespace Zelmo {
namespace {

// Cap on the points of each bolt outline, passed to the generator as maxPoints.
constexpr int kMaxBoltPoints = 500;

// Draws a value from the range. Equal ends skip the random draw, so the sequence only advances for
// true ranges. With min 2, max 6 and a draw of 0.5, the value is 4.
float drawIn(Util::Random& random, const LightningDef::Range& range) {
    if (range.min == range.max) return range.min;
    return range.min + random.nextFloat() * (range.max - range.min);
}

}  // namespace

void EntityFactory::addBeam(int type, ecs::Entity entity, float originX, float originY, float aimX, float aimY,
                            float growthStep, bool trace) {
    // Chains still aimed at the old beam are dropped before add replaces the component, so no
    // chain is left pointing into it.
    if (entity.has<BeamComp>() && entity.has<FXsComp>()) {
        entity.get<FXsComp>().removeTargetsOf(entity.get<BeamComp>());
    }
    BeamComp& beam = entity.add<BeamComp>();
    beam.type = type;
    beamTimeline(type, beam.timeline);
    beam.originX = int(originX);
    beam.originY = int(originY);
    // The y difference is flipped before headingOf, as it is in aimEmitter.
    beam.angle = float(headingOf(aimX - originX, originY - aimY));
    beam.length = 0.0f;
    beam.growthStep = growthStep;
    beam.trace = trace;
    entity.activate();
    const int sound = beamSound(type);
    if (sound != 0) m_game.sounds->play(sound);
}

ecs::Entity EntityFactory::createBeamEffect(int type, float x, float y, float targetX, float targetY, float growthStep,
                                            bool trace) {
    ecs::Entity effect = createEntity();
    PVAComp& pva = effect.add<PVAComp>();
    pva.x = x;
    pva.y = y;
    // The beam starts at the effect's own position, so its aim is the target taken relative to
    // that position.
    addBeam(type, effect, 0.0f, 0.0f, targetX - x, targetY - y, growthStep, trace);
    return effect;
}

int EntityFactory::fireParticles(float x, float y, int definition, float ox, float oy, float tx, float ty) {
    // The emitter starts at the muzzle point (x + ox, y + oy) and is aimed from that same point.
    const int id = spawnParticles(int(x + ox), int(y + oy), kHostileSystem, definition, 0.0f);
    aimEmitter(id, x + ox, y + oy, tx, ty);
    return id;
}

void EntityFactory::aimEmitter(int id, float fromX, float fromY, float toX, float toY) {
    PSys::ParticleDef* def = particleSystem(kHostileSystem)->findEmitterDef(id);
    if (!def) return;
    const float heading = float(headingOf(toX - fromX, fromY - toY));
    def->angle.min = heading;
    def->angle.max = heading;
    // A nonzero aimSpread widens both ends by one random amount drawn with bound aimSpread + 1, so
    // the range stays centred on the heading.
    if (def->aimSpread != 0.0f) {
        const float spread = float(m_game.random->nextInt(uint32_t(def->aimSpread + 1.0f)));
        def->angle.min -= spread;
        def->angle.max += spread;
    }
}

ecs::Entity EntityFactory::createLightning(int strikeType, int boltCount, int passCount, float x0, float y0, float x1,
                                           float y1, bool withComponent) {
    const LightningDef* def = lightningDef(strikeType);
    // The end point moves in a random direction by a whole reach. The reach is drawn with bound 2
    // * jitter + 1 and then shifted down by jitter. With jitter 3 the bound is 7, so the reach can
    // fall either side of zero.
    if (def->jitter != 0) {
        const float angle = float(m_game.random->nextInt(360)) * kRadiansPerDegree;
        const float reach = float(int(m_game.random->nextInt(uint32_t(2 * def->jitter + 1))) - def->jitter);
        x1 += std::sin(angle) * reach;
        y1 += std::cos(angle) * reach;
    }
    BoltLook look;
    look.amplitude = def->amplitude;
    look.decay = def->decay;
    look.threshold = def->threshold;
    look.midpointScale = drawIn(*m_game.random, def->midpointScale);
    look.thickness = drawIn(*m_game.random, def->thickness);
    look.lifeMs = drawIn(*m_game.random, def->life);
    // Picks one of the first four palette colours, turned from RGBA into ABGR order.
    look.colour = Util::rgbaToAbgr(def->palette[m_game.random->nextInt(4)]);
    ecs::Entity strike = createLightningBolt(look, boltCount, passCount, x0, y0, x1, y1, withComponent);
    if (withComponent) strike.get<LightningComp>().strikeType = strikeType;
    const int sound = strikeSound(strikeType);
    if (sound != 0) m_game.sounds->play(sound);
    return strike;
}

ecs::Entity EntityFactory::createLightningBolt(const BoltLook& look, int boltCount, int passCount, float x0, float y0,
                                               float x1, float y1, bool withComponent) {
    ecs::Entity strike = createEntity();
    PVAComp& pva = strike.add<PVAComp>();
    pva.x = x0;
    pva.y = y0;
    PolyComp& poly = strike.add<PolyComp>();
    poly.colour = look.colour;
    poly.thickness = look.thickness;
    poly.passCount = passCount;
    poly.lifetime = look.lifeMs;
    poly.scale = 1.0f;
    poly.filled = false;

    // Bolt coordinates are relative to the start point, which becomes the strike's position.
    BoltParams params;
    params.x1 = x1 - x0;
    params.y1 = y1 - y0;
    params.amplitude = look.amplitude;
    params.decay = look.decay;
    params.threshold = look.threshold;
    params.midpointScale = look.midpointScale;
    params.maxPoints = kMaxBoltPoints;
    // Stream 0 would mean the time-stamp counter: the bolts come from the game's own numbers.
    LightningGenerator generator(uint64_t(m_game.random->next()) | 1u);
    GrowingBox extent;
    for (int i = 0; i < boltCount; ++i) {
        poly.pointLists.emplace_back();
        generator.generate(params, poly.pointLists.back());
        // Each bolt's float bounds are widened to whole pixels. Take x -1.5 with width 3.2: left
        // is -2 and right is ceil(1.7) = 2, so the width is 4. The strike's box then grows to hold
        // every bolt.
        const FloatBox bolt = pointListBounds(poly.pointLists.back());
        const int left = int(std::floor(bolt.x)), bottom = int(std::floor(bolt.y));
        extent.add(left, bottom, int(std::ceil(bolt.x + bolt.w)) - left, int(std::ceil(bolt.y + bolt.h)) - bottom);
    }
    static_cast<IntBox&>(strike.add<BBoxComp>()) = extent.box();
    if (withComponent) strike.add<LightningComp>();
    return strike;
}

ecs::Entity EntityFactory::createLinkedLightning(const ecs::Entity& source, int dx, int dy, int strikeType,
                                                 int boltCount, int passCount, float x0, float y0, float x1, float y1) {
    ecs::Entity strike = createLightning(strikeType, boltCount, passCount, x0, y0, x1, y1, true);
    linkPVA(source, strike, dx, dy);
    return strike;
}

// The follower gets a LinkedPVAComp naming the source and the (dx, dy) offset it keeps from it.
void EntityFactory::linkPVA(const ecs::Entity& source, const ecs::Entity& follower, int dx, int dy) {
    LinkedPVAComp& link = follower.add<LinkedPVAComp>();
    link.source = source;
    link.dx = dx;
    link.dy = dy;
}

}  // namespace Zelmo
