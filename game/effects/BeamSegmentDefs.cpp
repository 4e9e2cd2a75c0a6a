// The beam segments the timelines are made of, built in code on first use.
#include <cmath>
#include <map>

#include "engine/tween/Penner.h"
#include "game/effects/BeamSegmentDef.h"

namespace Zelmo {
namespace {

using Defs = std::map<int, BeamSegmentDef>;

// Runs from the beam origin to y = 1; in a stretched segment that spans the whole beam.
const Polyline kCentreLine = {0.0f, 0.0f, 0.0f, 1.0f};

// From and to are equal, so the eased value never changes over the segment's time.
template <typename T>
constexpr FromTo<T> steady(T value) {
    return {value, value};
}

constexpr ColourPair steadyColour(uint32_t colour) { return {colour, colour}; }

// Every other field keeps its default: linear easing, stretched, count, scale and thickness 1, and
// no offset or rotation.
BeamSegmentDef shape(std::vector<Polyline> polylines, ColourPair colour) {
    BeamSegmentDef def;
    def.polylines = std::move(polylines);
    def.colour = colour;
    return def;
}

// Sized in world units rather than along the beam.
BeamSegmentDef unstretched(std::vector<Polyline> polylines, ColourPair colour) {
    BeamSegmentDef def = shape(std::move(polylines), colour);
    def.stretch = false;
    return def;
}

void addSideLines(Defs& defs) {
    const std::vector<Polyline> sides = {{-25.0f, 0.0f, -25.0f, 1.0f}, {25.0f, 0.0f, 25.0f, 1.0f}};
    defs[0] = shape(sides, {0xffffffff, 0xffff00ff});
    defs[1] = shape(sides, {0xffff00ff, 0xffffffff});
}

// 5 to 12 move out to one side or the other (odd ids right, even left) through a cycle of colours.
void addSpreadingLines(Defs& defs) {
    // (id − 5) / 2 pairs the ids (5 and 6 take entry 0, 11 and 12 take entry 3); each pair's end
    // colour is the next pair's start colour, and the last pair returns to the first start colour.
    const ColourPair colours[] = {
        {0xffa5fbfa, 0xff541d22}, {0xff541d22, 0xffff3800}, {0xffff3800, 0xff3d16ea}, {0xff3d16ea, 0xffa5fbfa}};
    for (int id = 5; id <= 12; ++id) {
        BeamSegmentDef def = shape({kCentreLine}, colours[(id - 5) / 2]);
        // For example, id 7 is odd and ends 20 units to +x, while id 8 ends at −20.
        def.offsetX = {0.0f, id % 2 == 1 ? 20.0f : -20.0f};
        defs[id] = def;
    }
    // 13 and 14 start 20 units out and tilted 15° to opposite sides, then ease back to the centre
    // line at angle 0 while the count rises from 1 to 4.
    for (int id : {13, 14}) {
        const float side = id == 13 ? 1.0f : -1.0f;
        BeamSegmentDef def = shape({kCentreLine}, {0xff557b7a, 0xffff3800});
        def.offsetX = {20.0f * side, 0.0f};
        def.count = {1, 4};
        def.angle = {15.0f * side, 0.0f};
        defs[id] = def;
    }
    BeamSegmentDef thickening = shape({kCentreLine}, {0xffffffff, 0xffff00ff});
    thickening.thickness = {1.0f, 4.0f};
    defs[15] = thickening;
    BeamSegmentDef thinning = shape({kCentreLine}, steadyColour(0xffffffff));
    thinning.thickness = {4.0f, 1.0f};
    defs[16] = thinning;
}

void addRunningBars(Defs& defs) {
    for (int id : {17, 18}) {
        // A 30-unit bar across the beam, moved by offsetY from the origin (0) to the far end (1)
        // while the count falls from 4 to 1 and the thickness from 3 to 1.
        BeamSegmentDef def = shape({{-15.0f, 0.0f, 15.0f, 0.0f}}, steadyColour(id == 17 ? 0xff3d16ea : 0xffff3800));
        def.offsetY = {0.0f, 1.0f};
        def.count = {4, 1};
        def.thickness = {3.0f, 1.0f};
        defs[id] = def;
    }
}

void addFilledBeams(Defs& defs) {
    // Three sides of a 40-wide rectangle, open at y = 1; filled makes it also drawn as a polygon.
    const Polyline quad = {-20.0f, 1.0f, -20.0f, 0.0f, 20.0f, 0.0f, 20.0f, 1.0f};
    BeamSegmentDef glowing = shape({quad}, {0x4faf0faf, 0x4fafafaf});
    glowing.filled = true;
    glowing.count = steady(4);
    glowing.thickness = steady(4.0f);
    defs[19] = glowing;
    BeamSegmentDef fading = shape({quad}, {0xffafafaf, 0x001f001f});
    fading.filled = true;
    fading.count = {4, 1};
    fading.thickness = steady(4.0f);
    defs[20] = fading;

    BeamSegmentDef opening =
        shape({{-30.0f, 1.0f, -30.0f, 0.0f, 30.0f, 0.0f, 30.0f, 1.0f}, {-20.0f, 1.0f, 20.0f, 1.0f}},
              {0x4faf0faf, 0x4fafff0a});
    // With mirror, x < 0 points take +45 at the end and the rest take −45, so a corner at x = −30
    // ends at 15 and one at 30 ends at −15.
    opening.mirror = true;
    opening.filled = true;
    opening.offsetX = {0.0f, -45.0f};
    opening.count = steady(4);
    opening.thickness = steady(4.0f);
    defs[21] = opening;

    // farHalf is the half-width at y = 1 and nearHalf the half-width at the origin.
    struct Trapezoid {
        int id;
        float farHalf;
        float nearHalf;
        ColourPair colour;
    };
    for (const Trapezoid& t :
         {Trapezoid{23, 5.0f, 12.5f, {0xff5040f0, 0xff4600c0}}, Trapezoid{25, 12.5f, 20.0f, {0x7fa03800, 0xfff83d53}},
          Trapezoid{26, 3.0f, 5.0f, {0xff79d0ff, 0x7f6be2f7}}}) {
        BeamSegmentDef def =
            shape({{t.farHalf, 1.0f, t.nearHalf, 0.0f, -t.nearHalf, 0.0f, -t.farHalf, 1.0f}}, t.colour);
        def.mirror = true;
        def.filled = true;
        // Mirrored, at the start the right side shifts −5 and the left side +5, so id 23's far end
        // (half-width 5) meets at x = 0; by the end it is 10 each side.
        def.offsetX = {-5.0f, 5.0f};
        def.thickness = {0.5f, 1.0f};
        defs[t.id] = def;
    }
}

void addDashes(Defs& defs) {
    BeamSegmentDef four = shape({}, steadyColour(0xffafff0a));
    for (float y : {0.1f, 0.3f, 0.5f, 0.7f}) {
        four.polylines.push_back({0.0f, y, 0.0f, y + 0.1f});
    }
    // Slides each 0.1-long dash by exactly one dash length over the segment.
    four.offsetY = {0.0f, 0.1f};
    four.thickness = steady(4.0f);
    defs[28] = four;

    BeamSegmentDef five = shape({}, steadyColour(0xfffaa5fa));
    for (int k = 0; k <= 4; ++k) {
        five.polylines.push_back({0.0f, 0.2f * float(k), 0.0f, 0.2f * float(k) + 0.1f});
    }
    five.offsetY = {0.0f, 0.1f};
    five.thickness = steady(4.0f);
    defs[30] = five;

    BeamSegmentDef one = shape({{0.0f, 0.0f, 0.0f, 0.1f}}, steadyColour(0xfffaa5fa));
    // The single dash starts at 0 to 0.1 and slides to 0.9 to 1.0, ending at the beam's end.
    one.offsetY = {0.0f, 0.9f};
    one.thickness = steady(4.0f);
    defs[31] = one;

    // Makes ids 32 to 36; k = 0 gives ticks at y 0.03 to 0.05 and k = 4 at 0.83 to 0.85, and each
    // slides 0.2 along the beam.
    for (int k = 0; k <= 4; ++k) {
        const float y0 = 0.03f + 0.2f * float(k);
        const float y1 = 0.05f + 0.2f * float(k);
        BeamSegmentDef ticks = shape({{20.0f, y0, 20.0f, y1}, {-20.0f, y0, -20.0f, y1}}, steadyColour(0xffafff0a));
        ticks.mirror = true;
        // Mirrored, the tick at x = 20 ends at −40 and the one at −20 ends at 40.
        ticks.offsetX = {0.0f, -60.0f};
        ticks.offsetY = {0.0f, 0.2f};
        ticks.thickness = steady(2.0f);
        defs[32 + k] = ticks;
    }
}

void addZigzags(Defs& defs) {
    const std::vector<Polyline> zigzags = {{-20.0f, 0.0f, -30.0f, 0.2f, -20.0f, 0.4f, -30.0f, 0.6f, -20.0f, 1.0f},
                                           {20.0f, 0.0f, 30.0f, 0.2f, 20.0f, 0.4f, 30.0f, 0.6f, 20.0f, 1.0f}};
    const ColourPair colour = steadyColour(0xff0038af);
    BeamSegmentDef steadyZigzag = shape(zigzags, colour);
    steadyZigzag.thickness = steady(4.0f);
    defs[40] = steadyZigzag;
    BeamSegmentDef closing = shape(zigzags, colour);
    closing.mirror = true;
    // Mirrored, the zigzags start shifted 20 units inwards, the left one reaching from 0 to −10,
    // and ease out to their drawn place.
    closing.offsetX = {-20.0f, 0.0f};
    closing.thickness = {2.0f, 4.0f};
    defs[41] = closing;
    BeamSegmentDef vanishing = shape(zigzags, colour);
    // Thickness eases to 0, so the shape fades out by thinning rather than by colour.
    vanishing.thickness = {4.0f, 0.0f};
    defs[42] = vanishing;
}

void addBlasts(Defs& defs) {
    // A 12-corner ring of radius 50; unstretched, the scale from 1 to 3 ends it at radius 150, and
    // cubic ease-in keeps most of the growth for the end.
    BeamSegmentDef ring = unstretched({circlePolyline(50.0f, 12.0f)}, {0xffff3800, 0x3fffffff});
    ring.easer = Penner::Cubic::easeIn;
    ring.scale = {1.0f, 3.0f};
    ring.thickness = {1.0f, 20.0f};
    defs[43] = ring;
    BeamSegmentDef shrinking = unstretched({circlePolyline(50.0f, 36.0f)}, {0xff01018a, 0xff0505fa});
    shrinking.easer = Penner::Cubic::easeIn;
    shrinking.scale = {3.0f, 1.0f};
    shrinking.thickness = {1.0f, 3.0f};
    defs[44] = shrinking;

    // Two unit spokes from the origin, up and down; a scale of 500 to 1200 makes them that many
    // world units long, and ids 45 and 46 turn a full circle in opposite directions.
    const std::vector<Polyline> spokes = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, -1.0f}};
    for (int id : {45, 46}) {
        BeamSegmentDef def = unstretched(spokes, {0xff557b7a, 0xffff3800});
        def.easer = Penner::Cubic::easeIn;
        def.scale = {500.0f, 1200.0f};
        def.thickness = id == 45 ? FromTo<float>{1.0f, 4.0f} : FromTo<float>{2.0f, 6.0f};
        def.angle = id == 45 ? FromTo<float>{360.0f, 0.0f} : FromTo<float>{0.0f, 360.0f};
        defs[id] = def;
    }
}

void addRescueBars(Defs& defs) {
    std::vector<Polyline> bars;
    for (int k = 0; k <= 4; ++k) {
        bars.push_back({-20.0f, 0.2f * float(k), 20.0f, 0.2f * float(k)});
    }
    for (int id : {49, 52}) {
        BeamSegmentDef def = unstretched(bars, steadyColour(0xffafff0a));
        // Id 49 moves the bars 100 units out along the beam and id 52 brings them back.
        def.offsetY = id == 49 ? FromTo<float>{0.0f, 100.0f} : FromTo<float>{100.0f, 0.0f};
        defs[id] = def;
    }
    for (int id : {51, 54}) {
        BeamSegmentDef def = unstretched({{-20.0f, 0.0f, 20.0f, 0.0f}}, steadyColour(0xff0505fa));
        def.thickness = {1.0f, 4.0f};
        // Both start 50 units out; 51 moves to 100 and 54 to the origin.
        def.offsetY = {50.0f, id == 51 ? 100.0f : 0.0f};
        defs[id] = def;
    }
}

void addDiamonds(Defs& defs) {
    // A closed diamond with corners 10 units from its centre; the scale from 1 to 5 grows them to
    // 50.
    const Polyline diamond = {0.0f, 10.0f, 10.0f, 0.0f, 0.0f, -10.0f, -10.0f, 0.0f, 0.0f, 10.0f};
    for (int id : {139, 140}) {
        BeamSegmentDef def =
            unstretched({diamond}, id == 139 ? ColourPair{0xff060359, 0xff0603a9} : ColourPair{0xff2c004a, 0xff4c008a});
        def.scale = {1.0f, 5.0f};
        def.thickness = {2.0f, 3.0f};
        defs[id] = def;
    }
}

// --- Lightning ---

template <typename T>
VaryingValue<T> eased(T min, T max) {
    return {min, max, VaryingValue<T>::kEased};
}

template <typename T>
VaryingValue<T> everyUpdate(T min, T max) {
    return {min, max, VaryingValue<T>::kEveryUpdate};
}

template <typename T>
VaryingValue<T> once(T min, T max) {
    return {min, max, VaryingValue<T>::kOnce};
}

template <typename T>
VaryingValue<T> fixed(T value) {
    return {value, value, VaryingValue<T>::kOnce};
}

// Field order matches the brace lists at the call sites: count, start, end, amplitude, decay,
// threshold, midpoint.
struct Bolts {
    VaryingValue<int32_t> count;
    VaryingValue<float> start;
    VaryingValue<float> end;
    VaryingValue<int32_t> amplitude;
    VaryingValue<float> decay;
    VaryingValue<float> threshold;
    VaryingValue<float> midpoint;
};

// Every caller in this file passes a bolt count whose min is not 0, so every definition built here
// satisfies isLightning.
BeamSegmentDef lightning(float angle, ColourPair colour, FromTo<float> scale, FromTo<float> thickness,
                         const Bolts& bolts) {
    BeamSegmentDef def;
    def.stretch = false;
    def.angle = steady(angle);
    def.colour = colour;
    def.scale = scale;
    def.thickness = thickness;
    def.boltCount = bolts.count;
    def.boltStartRadius = bolts.start;
    def.boltEndRadius = bolts.end;
    def.boltAmplitude = bolts.amplitude;
    def.boltDecay = bolts.decay;
    def.boltThreshold = bolts.threshold;
    def.boltMidpointScale = bolts.midpoint;
    return def;
}

// Successive ids of a group take these colours in turn.
constexpr uint32_t kFireCycle[] = {0xff541d22, 0xffff3800, 0xff966359, 0xfff83d53};
constexpr uint32_t kSparkCycle[] = {0xfb61e727, 0xffe79328, 0xff966359, 0xfff83d53};

// The index wraps modulo 4, so index 4 takes the cycle's first colour again.
ColourPair inTurn(const uint32_t (&cycle)[4], int index) { return steadyColour(cycle[index % 4]); }

void addExplosionLightning(Defs& defs) {
    for (int id : {60, 61}) {
        BeamSegmentDef def = lightning(0.0f, {0xffff3800, 0xffa53838}, steady(1.0f), {4.0f, 1.0f},
                                       {eased(1, 4), fixed(0.0f), fixed(id == 60 ? -4.0f : 4.0f), eased(300, 50),
                                        fixed(0.5f), fixed(25.0f), eased(0.66f, 1.5f)});
        // Unlike the other lightning, 60 and 61 are stretched along the beam; their end radii −4
        // and 4 mirror each other.
        def.stretch = true;
        def.easer = Penner::Cubic::easeIn;
        defs[id] = def;
    }
    // Twenty ids 18° apart cover a full circle: 66 points at 0° and 85 at 342°.
    for (int id = 66; id <= 85; ++id) {
        defs[id] = lightning(18.0f * float(id - 66), inTurn(kFireCycle, id - 66), {1.0f, 5.0f}, {3.0f, 0.5f},
                             {eased(5, 1), eased(0.0f, 20.0f), eased(50.0f, 60.0f), eased(60, 40), once(0.5f, 0.7f),
                              fixed(10.0f), eased(0.5f, 1.2f)});
    }
}

void addStrikeLightning(Defs& defs) {
    // Ten ids 36° apart; the decay is redrawn at every update, unlike the next two groups, which
    // draw it once.
    for (int id = 86; id <= 95; ++id) {
        defs[id] = lightning(36.0f * float(id - 86), inTurn(kFireCycle, id - 86), steady(1.0f), {2.0f, 0.5f},
                             {eased(3, 1), eased(50.0f, 10.0f), eased(90.0f, 50.0f), eased(500, 100),
                              everyUpdate(0.5f, 0.7f), fixed(50.0f), fixed(0.5f)});
    }
    for (int id = 96; id <= 101; ++id) {
        defs[id] = lightning(60.0f * float(id - 96), inTurn(kFireCycle, id - 96), steady(1.0f), {3.0f, 0.5f},
                             {eased(5, 1), eased(0.0f, 100.0f), eased(100.0f, 125.0f), eased(300, 200),
                              once(0.5f, 0.7f), fixed(50.0f), eased(0.5f, 1.2f)});
    }
    for (int id = 102; id <= 107; ++id) {
        defs[id] = lightning(60.0f * float(id - 102), inTurn(kFireCycle, id - 102), steady(1.0f), steady(3.0f),
                             {fixed(5), fixed(0.0f), eased(10.0f, 100.0f), eased(50, 100), once(0.5f, 0.7f),
                              fixed(50.0f), eased(0.5f, 1.2f)});
    }
}

void addSparkLightning(Defs& defs) {
    const ColourPair spark = steadyColour(0xffffdb75);
    // Every spark shares one colour, thickness 1.3 to 1.7, and bolt mirroring.
    auto sparkDef = [&](float angle, const Bolts& bolts) {
        BeamSegmentDef def = lightning(angle, spark, steady(1.0f), {1.3f, 1.7f}, bolts);
        def.boltMirror = true;
        return def;
    };
    // Each angle gets two ids: 116 to 121 ease the start and end radii outwards, and 122 to 127
    // ease them inwards.
    for (int i = 0; i <= 5; ++i) {
        defs[116 + i] = sparkDef(60.0f * float(i), {fixed(1), eased(10.0f, 20.0f), eased(60.0f, 80.0f), fixed(115),
                                                    once(0.6f, 0.64f), fixed(45.0f), eased(0.6f, 0.75f)});
        defs[122 + i] = sparkDef(60.0f * float(i), {fixed(1), eased(20.0f, 10.0f), eased(80.0f, 60.0f), fixed(115),
                                                    once(0.6f, 0.64f), fixed(45.0f), eased(0.6f, 0.75f)});
    }
    for (int i = 0; i <= 3; ++i) {
        // Angles 0, 180, 360 and 540, so 128 and 130 point the same way, as do 129 and 131; the
        // start radius is redrawn at every update.
        BeamSegmentDef def =
            sparkDef(180.0f * float(i), {fixed(1), everyUpdate(20.0f, 30.0f), fixed(110.0f), fixed(115),
                                         once(0.6f, 0.64f), fixed(45.0f), eased(0.6f, 0.75f)});
        def.boltAngleMin = -5;
        def.boltAngleMax = 5;
        defs[128 + i] = def;
    }
}

// Segment ids, as every key of Defs: 134 and 135 are the two forks of beam type 19's chain, 136 and
// 137 those of beam type 20, which reach a third further.
void addChainLightning(Defs& defs) {
    for (int id = 134; id <= 137; ++id) {
        // 134 and 135 reach 230 units, and 136 and 137 reach 230 × 1.333333 ≈ 306.7; even ids
        // point at 0° and odd ids at 110°.
        const float reach = id <= 135 ? 230.0f : 230.0f * 1.333333f;
        BeamSegmentDef def =
            lightning(id % 2 == 0 ? 0.0f : 110.0f, {0xff8d6df7, 0xff5d4dd6}, steady(1.0f), steady(2.0f),
                      {fixed(3), fixed(0.0f), fixed(reach), fixed(150), fixed(0.5f), fixed(50.0f), eased(0.5f, 1.2f)});
        def.mirror = true;
        defs[id] = def;
    }
    BeamSegmentDef whip = lightning(0.0f, {0xffffdb75, 0xff10d0e0}, steady(1.0f), {1.0f, 4.0f},
                                    {eased(1, 3), fixed(0.0f), everyUpdate(-100.0f, 100.0f), fixed(100),
                                     everyUpdate(0.1f, 0.5f), once(10.0f, 50.0f), everyUpdate(0.5f, 1.2f)});
    whip.offsetX = {-20.0f, 20.0f};
    defs[138] = whip;
}

void addFlashLightning(Defs& defs) {
    // Twenty ids 18° apart in the spark colour cycle, from 141 at 0° to 160 at 342°.
    for (int id = 141; id <= 160; ++id) {
        defs[id] = lightning(18.0f * float(id - 141), inTurn(kSparkCycle, id - 141), steady(1.0f), {2.0f, 0.5f},
                             {eased(1, 2), fixed(50.0f), fixed(80.0f), eased(70, 50), once(0.5f, 0.7f), fixed(20.0f),
                              eased(0.5f, 1.2f)});
    }
    for (int id = 161; id <= 167; ++id) {
        // Seven ids 360/7 ≈ 51.43° apart, scaled down from 0.08 to 0.12.
        defs[id] =
            lightning(360.0f / 7.0f * float(id - 161), inTurn(kFireCycle, id - 161), {0.08f, 0.12f}, {3.0f, 0.5f},
                      {fixed(1), eased(50.0f, 100.0f), eased(400.0f, 450.0f), eased(300, 200), once(0.5f, 0.7f),
                       fixed(50.0f), eased(0.5f, 1.2f)});
    }
}

// operator[] would overwrite a repeated id, but the groups' ids do not overlap, so the call order
// does not matter; ids no group sets, such as 2 or 22, stay absent.
Defs buildAll() {
    Defs defs;
    addSideLines(defs);
    addSpreadingLines(defs);
    addRunningBars(defs);
    addFilledBeams(defs);
    addDashes(defs);
    addZigzags(defs);
    addBlasts(defs);
    addRescueBars(defs);
    addDiamonds(defs);
    addExplosionLightning(defs);
    addStrikeLightning(defs);
    addSparkLightning(defs);
    addChainLightning(defs);
    addFlashLightning(defs);
    return defs;
}

}  // namespace

const BeamSegmentDef* beamSegmentDef(int id) {
    // The static is built once, on the first call, and the map is never changed afterwards, so the
    // pointers returned stay valid.
    static const Defs defs = buildAll();
    const auto found = defs.find(id);
    return found == defs.end() ? nullptr : &found->second;
}

Polyline circlePolyline(float radius, float n) {
    Polyline points;
    // n is a float, so the loop runs while i < n; n = 12 gives corners 0 to 11, and corner i lies
    // at angle i·2π/n.
    for (int i = 0; float(i) < n; ++i) {
        const double angle = double(float(i) * 6.2831855f / n);
        // x takes the sine and y the cosine, so corner 0 is (0, radius), at the top.
        points.push_back(radius * float(std::sin(angle)));
        points.push_back(radius * float(std::cos(angle)));
    }
    // Repeats the first point to close the polygon; n ≤ 0 makes no corners and returns an empty
    // polyline.
    if (!points.empty()) {
        points.push_back(points[0]);
        points.push_back(points[1]);
    }
    return points;
}

}  // namespace Zelmo
