// Advancing a beam's timeline and evaluating its active entries into segments.
#include <algorithm>
#include <cmath>

#include "engine/util/Colour.h"
#include "game/effects/BeamTimeline.h"

namespace Zelmo {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// The most points one bolt may have; its polyline reserves twice as many floats, one x and one y
// per point.
constexpr int32_t kBeamBoltPoints = 50;

// A from→to pair's value at one moment of its entry.
struct Easing {
    Tween::EaseFn easer;
    // Milliseconds since the entry began; length is the entry's duration in milliseconds.
    float t;
    float length;

    // An entry without duration shows its end values.
    float operator()(float from, float to) const { return length > 0.0f ? easer(t, from, to - from, length) : to; }
};

// Equal bounds return min without calling nextFloat, so they consume no random number.
float drawnBetween(Util::Random& random, float min, float max) {
    return min == max ? min : min + random.nextFloat() * (max - min);
}

// Inclusive of both ends, with reversed bounds swapped first. The span max − min + 1 is formed in
// 64 bits, so -90 to 90 gives a span of 181 without int32 overflow.
int32_t wholeBetween(Util::Random& random, int32_t min, int32_t max) {
    if (min > max) {
        std::swap(min, max);
    }
    return min == max ? min : min + int32_t(random.nextInt(uint32_t(int64_t(max) - min + 1)));
}

// Eased values follow the clock, the others are drawn at every update or once when the bolts
// are first made.
float varying(Util::Random& random, const VaryingValue<float>& value, const Easing& ease, bool isNew, float previous) {
    // A negative mode eases between min and max, a positive mode redraws on every update, and mode
    // 0 draws once on the first update and then keeps previous.
    if (value.mode < 0) {
        return ease(value.min, value.max);
    }
    if (value.mode > 0 || isNew) {
        return drawnBetween(random, value.min, value.max);
    }
    return previous;
}

float varyingAmplitude(Util::Random& random, const VaryingValue<int32_t>& value, const Easing& ease, bool isNew,
                       float previous) {
    if (value.mode < 0) {
        // An eased amplitude is truncated to a whole number (12.7 becomes 12); a drawn amplitude
        // keeps its fraction.
        return float(int32_t(ease(float(value.min), float(value.max))));
    }
    if (value.mode > 0 || isNew) {
        return drawnBetween(random, float(value.min), float(value.max));
    }
    return previous;
}

// A bolt end at a whole-degree direction within the definition's range, at the radius's
// distance from the segment origin; direction 0 points along the beam.
void placeBoltEnd(Util::Random& random, const BeamSegmentDef& def, const VaryingValue<float>& radius,
                  const Easing& ease, float& x, float& y) {
    const int32_t direction = wholeBetween(random, def.boltAngleMin, def.boltAngleMax);
    const float distance =
        radius.mode < 0 ? ease(radius.min, radius.max) : drawnBetween(random, radius.min, radius.max);
    // Direction 90 gives an angle of 180 degrees, so x = distance and y ≈ 0.
    const float angle = float(direction + 90) * kDegreesToRadians;
    x = -std::cos(angle) * distance;
    y = std::sin(angle) * distance;
}

// A new state's generator takes its stream from random, so that each entry's bolts differ.
BeamBoltState& boltStateOf(Util::Random& random, std::vector<BeamBoltState>& states, int32_t entry, bool& isNew) {
    // Linear search by entry index; the states are cleared when the timeline loops, so bolts are
    // made again with new streams.
    const auto found =
        std::find_if(states.begin(), states.end(), [entry](const BeamBoltState& s) { return s.entry == entry; });
    isNew = found == states.end();
    if (!isNew) {
        return *found;
    }
    // An odd stream is never 0, which would stand for the processor's clock.
    states.push_back({entry, LightningGenerator(uint64_t(random.next()) | 1u)});
    return states.back();
}

void evaluateLightning(Util::Random& random, const BeamSegmentDef& def, const Easing& ease, BeamBoltState& state,
                       bool isNew, BeamSegment& segment) {
    // Rewinding to the state saved at construction makes the generator repeat its jags on every
    // update; only parameters that change between updates alter the shape.
    state.generator.restoreRandomState();
    BoltParams& params = state.params;
    params.mirror = def.boltMirror;
    if (isNew || def.boltStartRadius.mode != 0) {
        placeBoltEnd(random, def, def.boltStartRadius, ease, params.x0, params.y0);
    }
    if (isNew || def.boltEndRadius.mode != 0) {
        placeBoltEnd(random, def, def.boltEndRadius, ease, params.x1, params.y1);
    }
    params.threshold = varying(random, def.boltThreshold, ease, isNew, params.threshold);
    params.amplitude = varyingAmplitude(random, def.boltAmplitude, ease, isNew, params.amplitude);
    params.decay = varying(random, def.boltDecay, ease, isNew, params.decay);
    params.midpointScale = varying(random, def.boltMidpointScale, ease, isNew, params.midpointScale);
    // Budget 0 means unlimited subdivisions, so depth ends at the threshold, kMaxDepth or the
    // point limit.
    params.budget = 0;
    params.maxPoints = kBeamBoltPoints;

    const VaryingValue<int32_t>& count = def.boltCount;
    // Unlike varying, a mode-0 count is eased rather than kept. An eased count from 1 to 3 at the
    // halfway point gives 2.
    const int32_t bolts =
        count.mode > 0 ? wholeBetween(random, count.min, count.max) : int32_t(ease(float(count.min), float(count.max)));
    // A negative count gives zero bolts.
    segment.polylines.resize(size_t(std::max(bolts, 0)));
    for (Polyline& bolt : segment.polylines) {
        bolt.reserve(2 * kBeamBoltPoints);
        // All bolts of the segment draw from one generator in turn, so they differ from each
        // other, yet the whole set repeats after each restore.
        state.generator.generate(params, bolt);
    }
    segment.extent = beamSegmentExtent(segment.polylines);
}

}  // namespace

// Largest absolute x or y over all points, 0 when there are none; it is the half-side of an
// origin-centred square holding every point.
float beamSegmentExtent(const std::vector<Polyline>& polylines) {
    float extent = 0.0f;
    for (const Polyline& polyline : polylines) {
        for (float value : polyline) {
            extent = std::max(extent, std::fabs(value));
        }
    }
    return extent;
}

// An entry counts while 0 ≤ rel ≤ length. Each active entry appends a segment to out, which is
// never cleared here, and overwrites bounds, so the last active entry's bounds stand. With no
// entry active, bounds is left as it was, and with no entries at all the timeline counts as
// finished at once.
void BeamTimeline::update(float dt, Util::Random& random, std::vector<BeamSegment>& out, float (&bounds)[4]) {
    time += dt;
    active = false;
    finished = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        const BeamTimelineEntry& entry = entries[i];
        // An entry from 100 to 400 ms at time 250 has rel 150 and length 300, halfway through its
        // easing.
        const float rel = time - entry.startMs;
        const float length = entry.endMs - entry.startMs;
        if (rel < 0.0f) {
            finished = false;
            continue;
        }
        if (rel > length) {
            continue;
        }
        active = true;
        finished = false;
        const BeamSegmentDef& def = *entry.segment;
        const Easing ease{def.easer, rel, length};
        BeamSegment& segment = out.emplace_back();
        // The eased count is truncated toward zero.
        segment.count = int32_t(ease(float(def.count.from), float(def.count.to)));
        segment.offsetX = ease(def.offsetX.from, def.offsetX.to);
        segment.offsetY = ease(def.offsetY.from, def.offsetY.to);
        segment.scale = ease(def.scale.from, def.scale.to);
        segment.thickness = ease(def.thickness.from, def.thickness.to);
        segment.angle = ease(def.angle.from, def.angle.to);
        segment.stretch = def.stretch;
        segment.mirror = def.mirror;
        segment.filled = def.filled;
        segment.colour = def.colour.from;
        // The colour starts at from and is blended toward to by the eased fraction from 0 to 1.
        Util::lerpColour(segment.colour, def.colour.to, ease(0.0f, 1.0f));
        if (def.isLightning()) {
            bool isNew = false;
            BeamBoltState& state = boltStateOf(random, boltStates, int32_t(i), isNew);
            evaluateLightning(random, def, ease, state, isNew, segment);
        } else {
            segment.polylines = def.polylines;
        }
        // An extent of 50 at scale 2 gives h = 100, so bounds becomes (-100, -100, 200, 200), a
        // square centred on the origin.
        const float h = segment.extent * segment.scale;
        bounds[0] = -h;
        bounds[1] = -h;
        bounds[2] = 2.0f * h;
        bounds[3] = 2.0f * h;
    }
    // Only once every entry has ended is the timeline rewound to restartTime. kForEver is never
    // counted down.
    if (finished && loops != 0) {
        finished = false;
        if (loops != kForEver) {
            --loops;
        }
        time = restartTime;
        boltStates.clear();
    }
}

}  // namespace Zelmo
