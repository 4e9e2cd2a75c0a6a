// The twenty beam types: their entries, loops and restarts, what shows at a few moments, and when
// each finishes.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/effects/BeamTimeline.h"

using Zelmo::BeamSegment;
using Zelmo::BeamSegmentDef;
using Zelmo::BeamTimeline;

namespace {

using Ids = std::vector<int>;

// Both ends are included, so range(66, 85) gives the twenty ids 66 to 85.
Ids range(int first, int last) {
    Ids ids;
    for (int id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

// The left list is taken by value, so the sum is a new list and neither operand changes.
Ids operator+(Ids a, const Ids& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Repeats the whole list n times: times(2, {31, 32}) gives 31, 32, 31, 32, where eachTimes would
// give 31, 31, 32, 32.
Ids times(int n, const Ids& ids) {
    Ids all;
    for (int i = 0; i < n; ++i) {
        all = all + ids;
    }
    return all;
}

// Each id once, n times in turn: 96, 96, 97, 97, ...
Ids eachTimes(const Ids& ids, int n) {
    Ids all;
    for (int id : ids) {
        all = all + times(n, {id});
    }
    return all;
}

template <typename T>
bool between(T value, T a, T b) {
    // Either argument order is accepted, so values easing downward still pass, with 1e-3 of slack
    // for float rounding. For int, T(1e-3) truncates to 0 and the bounds are exact.
    return value >= std::min(a, b) - T(1e-3) && value <= std::max(a, b) + T(1e-3);
}

bool colourBetween(uint32_t value, uint32_t a, uint32_t b) {
    // Each byte is compared on its own at shifts 0, 8, 16 and 24, because colours are eased byte
    // by byte: 0xffff7fff lies between 0xffffffff and 0xffff00ff, since its byte at shift 8, 0x7f,
    // lies between 0xff and 0x00 and the other bytes match.
    for (int shift = 0; shift < 32; shift += 8) {
        if (!between<int>(int(value >> shift & 0xff), int(a >> shift & 0xff), int(b >> shift & 0xff))) {
            return false;
        }
    }
    return true;
}

// A segment is an evaluation of the definition when every value lies on the definition's way
// from its start to its end value and the shape is the definition's.
::testing::AssertionResult showsSegment(const BeamSegment& s, int id) {
    // A probe may catch a segment at any moment of its entry, so only ranges are checked, not
    // exact eased values.
    const BeamSegmentDef* d = Zelmo::beamSegmentDef(id);
    if (d == nullptr) {
        return ::testing::AssertionFailure() << "no segment " << id;
    }
    const bool values =
        between(s.count, d->count.from, d->count.to) && between(s.offsetX, d->offsetX.from, d->offsetX.to) &&
        between(s.offsetY, d->offsetY.from, d->offsetY.to) && between(s.scale, d->scale.from, d->scale.to) &&
        between(s.thickness, d->thickness.from, d->thickness.to) && between(s.angle, d->angle.from, d->angle.to) &&
        colourBetween(s.colour, d->colour.from, d->colour.to);
    const bool flags = s.stretch == d->stretch && s.mirror == d->mirror && s.filled == d->filled;
    // Bolts are random, so lightning only has to show some polylines, while a shape must equal the
    // definition's polylines exactly.
    const bool shape = d->isLightning() ? !s.polylines.empty() : s.polylines == d->polylines;
    if (values && flags && shape) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "not an evaluation of segment " << id << " (values " << values << ", flags "
                                         << flags << ", shape " << shape << ")";
}

// A moment to sample and the segment ids expected then, in the order the timeline lists them.
struct Probe {
    float timeMs;
    Ids shown;
};

// One beam type's expected entry count, loop count, restart time, latest entry end and sample
// moments.
struct TypeCase {
    int type;
    size_t entries;
    // Restarts left after the first pass; kForEver never runs out.
    int32_t loops;
    // The time a pass resumes from after a restart; 600 for type 2 replays only its later entries.
    float restartMs;
    float lastEndMs;
    std::vector<Probe> probes;
};

const std::vector<TypeCase>& typeCases() {
    // A probe repeats an id once per entry that shows it at that moment, as type 5 shows segment
    // 31 five times at 450 ms.
    static const std::vector<TypeCase> cases = {
        {1, 2, 2, 0, 400, {{100, {0}}, {300, {1}}}},
        {2, 17, 1, 600, 900, {{50, {14, 13}}, {250, {15, 5, 6, 17}}, {650, {15, 7, 8, 9, 10, 11, 12, 18, 17}}}},
        {3, 2, 0, 0, 1000, {{250, {19}}, {750, {20}}}},
        {4, 3, 0, 0, 1000, {{50, {25}}, {500, {25, 23, 26}}}},
        {5, 21, 0, 0, 850, {{50, {31, 32}}, {450, times(5, {31}) + Ids{33, 34, 35}}}},
        {6, 36, 0, 0, 900, {{50, {32, 41}}, {650, range(32, 36) + Ids{42, 15}}}},
        {7, 3, 0, 0, 600, {{250, {21, 28, 30}}, {550, {28, 30}}}},
        {8, 43, 0, 0, 1550, {{50, {51, 54, 49, 52}}, {600, eachTimes({51, 54, 49, 52}, 3) + Ids{0, 31, 31}}}},
        {9, 34, 0, 0, 2100, {{550, range(86, 95) + range(102, 107)}, {1000, eachTimes(range(96, 101), 2)}}},
        {10, 22, 0, 0, 1250, {{50, {44, 45, 46}}, {1000, Ids{43} + times(7, {45}) + times(7, {46}) + Ids{60, 61}}}},
        {11, 24, 0, 0, 1700, {{250, {44}}, {1400, Ids{43} + range(66, 85)}}},
        {12, 34, 0, 0, 2100, {{550, range(86, 95) + range(102, 107)}, {1000, eachTimes(range(96, 101), 2)}}},
        {13, 8, 10, 0, 200, {{50, range(128, 131)}, {150, range(128, 131)}}},
        {14, 10, 0, 0, 2750, {{100, {139}}, {300, {139, 140}}, {2700, {140}}}},
        {15,
         40,
         6,
         0,
         500,
         {{50, {141, 146, 151, 156, 145, 150, 155, 160}}, {450, {145, 150, 155, 160, 141, 146, 151, 156}}}},
        {16, 63, 0, 0, 1300, {{450, times(5, range(161, 167))}, {1250, range(161, 167)}}},
        {17, 2, 5, 0, 200, {{50, {138}}, {150, {138}}}},
        {18, 56, 0, 0, 400, {{25, range(66, 85) + range(116, 121)}, {275, range(66, 85) + range(122, 127)}}},
        {19, 2, BeamTimeline::kForEver, 0, 400, {{200, {134, 135}}}},
        {20, 2, BeamTimeline::kForEver, 0, 400, {{200, {136, 137}}}},
    };
    return cases;
}

}  // namespace

TEST(BeamTimeline, EachTypeHasItsEntriesLoopsAndRestart) {
    for (const TypeCase& c : typeCases()) {
        BeamTimeline timeline;
        Zelmo::beamTimeline(c.type, timeline);
        SCOPED_TRACE(::testing::Message() << "type " << c.type);
        EXPECT_EQ(timeline.entries.size(), c.entries);
        EXPECT_EQ(timeline.loops, c.loops);
        // Restart times are compared exactly, since they are copied from the table, not computed.
        EXPECT_EQ(timeline.restartTime, c.restartMs);
        float lastEnd = 0.0f;
        for (const Zelmo::BeamTimelineEntry& entry : timeline.entries) {
            ASSERT_NE(entry.segment, nullptr);
            // Every table entry must last some time; a zero-length one would fail here.
            EXPECT_LT(entry.startMs, entry.endMs);
            // The largest end over all entries is taken, so the check does not depend on the order
            // of entries.
            lastEnd = std::max(lastEnd, entry.endMs);
        }
        EXPECT_EQ(lastEnd, c.lastEndMs);
    }
}

TEST(BeamTimeline, EachTypeShowsItsSegmentsInOrder) {
    for (const TypeCase& c : typeCases()) {
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE(::testing::Message() << "type " << c.type << " at " << probe.timeMs << " ms");
            BeamTimeline timeline;
            // A fresh timeline per probe means each probe reaches its moment in a single update
            // from 0, with the generator seeded 1.
            Zelmo::beamTimeline(c.type, timeline);
            Util::Random random(1);
            std::vector<BeamSegment> shown;
            float bounds[4];
            // bounds receives the shown segments' box; only the list of segments matters here.
            timeline.update(probe.timeMs, random, shown, bounds);
            EXPECT_TRUE(timeline.active);
            // shown is compared index by index, so the order segments come out in is part of what
            // each type must keep.
            ASSERT_EQ(shown.size(), probe.shown.size());
            for (size_t i = 0; i < shown.size(); ++i) {
                EXPECT_TRUE(showsSegment(shown[i], probe.shown[i])) << "segment " << i;
            }
        }
    }
}

TEST(BeamTimeline, TypesNineAndTwelveAreTheSameAndOthersAddNothing) {
    BeamTimeline nine, twelve, none;
    // Types 9 and 12 must point at the same definitions at the same times, not merely look alike.
    Zelmo::beamTimeline(9, nine);
    Zelmo::beamTimeline(12, twelve);
    ASSERT_EQ(nine.entries.size(), twelve.entries.size());
    for (size_t i = 0; i < nine.entries.size(); ++i) {
        EXPECT_EQ(nine.entries[i].segment, twelve.entries[i].segment);
        EXPECT_EQ(nine.entries[i].startMs, twelve.entries[i].startMs);
        EXPECT_EQ(nine.entries[i].endMs, twelve.entries[i].endMs);
    }
    // Type ids outside 1 to 20, including 0 and negatives, leave the timeline with no entries and
    // no loops.
    for (int type : {0, 21, -3}) {
        Zelmo::beamTimeline(type, none);
        EXPECT_TRUE(none.entries.empty()) << type;
        EXPECT_EQ(none.loops, 0) << type;
    }
}

// Runs in 10 ms steps until the timeline finishes; passes counts the restarts and the first run.
struct LoopRun {
    // Starts at 1 to count the first pass; each restart adds one.
    int passes = 1;
    bool finished = false;
    float finishedAt = 0.0f;  // total time run
};

LoopRun runToEnd(BeamTimeline& timeline, float limitMs) {
    LoopRun run;
    Util::Random random(1);
    std::vector<BeamSegment> shown;
    float bounds[4];
    // A timeline that never finishes, such as a kForEver type, stops at limitMs with finished left
    // false.
    for (float total = 10.0f; total <= limitMs; total += 10.0f) {
        const float before = timeline.time;
        shown.clear();
        timeline.update(10.0f, random, shown, bounds);
        // A restart sets time back to restartTime, so after a 10 ms step the time is below the old
        // time plus 10, while an ordinary step raises it by 10.
        if (timeline.time < before + 10.0f) {
            ++run.passes;
        }
        if (timeline.finished) {
            run.finished = true;
            run.finishedAt = total;
            return run;
        }
    }
    return run;
}

TEST(BeamTimeline, EachTypeFinishesAfterItsLastEntryAndItsLoops) {
    for (const TypeCase& c : typeCases()) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type);
        BeamTimeline timeline;
        Zelmo::beamTimeline(c.type, timeline);
        Util::Random random(1);
        std::vector<BeamSegment> shown;
        float bounds[4];
        // One update of lastEndMs lands exactly on the last end, which is still inside the entry.
        timeline.update(c.lastEndMs, random, shown, bounds);
        EXPECT_FALSE(timeline.finished) << "the last entry is still shown at its end";
        EXPECT_TRUE(timeline.active);
        shown.clear();
        // One more millisecond passes the end: nothing shows, and the type then either finishes or
        // restarts.
        timeline.update(1.0f, random, shown, bounds);
        EXPECT_TRUE(shown.empty());
        EXPECT_FALSE(timeline.active);
        if (c.loops == 0) {
            EXPECT_TRUE(timeline.finished);
            continue;
        }
        EXPECT_FALSE(timeline.finished) << "it restarts instead";
        EXPECT_EQ(timeline.time, c.restartMs);
        // A finite loop count drops by one per restart; kForEver stays as it is.
        EXPECT_EQ(timeline.loops, c.loops == BeamTimeline::kForEver ? BeamTimeline::kForEver : c.loops - 1);
    }
}

TEST(BeamTimeline, LoopingTypesRunOnceMoreThanTheirLoopsOrForEver) {
    struct Case {
        int type;
        int passes;
    };
    // Passes are loops plus one: type 1 with 2 loops runs 3 times, type 13 with 10 runs 11, and
    // type 3 with none runs once.
    for (const Case& c : {Case{1, 3}, Case{2, 2}, Case{13, 11}, Case{15, 7}, Case{17, 6}, Case{3, 1}}) {
        BeamTimeline timeline;
        Zelmo::beamTimeline(c.type, timeline);
        const LoopRun run = runToEnd(timeline, 60000.0f);
        EXPECT_TRUE(run.finished) << "type " << c.type;
        EXPECT_EQ(run.passes, c.passes) << "type " << c.type;
    }
    for (int type : {19, 20}) {
        BeamTimeline timeline;
        Zelmo::beamTimeline(type, timeline);
        const LoopRun run = runToEnd(timeline, 60000.0f);
        EXPECT_FALSE(run.finished) << "type " << type;
        // A pass of type 19 or 20 lasts about 400 ms, so 60 s of steps gives well over 100 passes.
        EXPECT_GT(run.passes, 100) << "type " << type;
        EXPECT_EQ(timeline.loops, BeamTimeline::kForEver);
    }
}

TEST(BeamTimeline, TheFirstBeamShowsEachOfItsTwoSegmentsForTwoHundredMillisecondsThreeTimes) {
    BeamTimeline timeline;
    Zelmo::beamTimeline(1, timeline);
    const Zelmo::Polyline& sides = Zelmo::beamSegmentDef(0)->polylines[0];
    // A letter per update in the middle of each 50 ms: 'a' while segment 0 turns from white to
    // magenta, 'b' while segment 1 turns back, '-' for the update that ends a pass.
    std::string seen;
    Util::Random random(1);
    std::vector<BeamSegment> shown;
    float bounds[4];
    for (int step = 0; step < 40 && !timeline.finished; ++step) {
        shown.clear();
        // The first update of a pass is 25 ms and later ones 50 ms, so samples fall at 25, 75, 125
        // and so on, the middle of each 50 ms window; a restart puts time back at 0, so the 25 ms
        // step repeats.
        timeline.update(timeline.time == 0.0f ? 25.0f : 50.0f, random, shown, bounds);
        ASSERT_LE(shown.size(), 1u);
        if (shown.empty()) {
            seen += '-';
            continue;
        }
        // Both segments of type 1 are drawn with segment 0's polyline.
        ASSERT_EQ(shown[0].polylines[0], sides);
        // At 25 ms segment 0 is still near white, its byte at shift 8 high, in the first half of
        // 200 ms, giving 'a'; at 225 ms segment 1 has just started from magenta, byte low, also in
        // the first half, giving 'b'.
        const bool greenHigh = (shown[0].colour >> 8 & 0xff) > 0x80;
        const bool firstHalf = std::fmod(timeline.time, 200.0f) < 100.0f;
        seen += greenHigh == firstHalf ? 'a' : 'b';
    }
    // Each pass gives four 'a' (25 to 175 ms), four 'b' (225 to 375 ms) and a '-' at 425 ms when
    // the restart is taken; loops 2 gives three passes.
    EXPECT_EQ(seen, "aaaabbbb-aaaabbbb-aaaabbbb-");
    EXPECT_TRUE(timeline.finished);
}

// The second pass of the spreading beam starts at 600 ms: only what still runs then shows.
TEST(BeamTimeline, ARestartAtSixHundredShowsOnlyTheEntriesStillRunning) {
    BeamTimeline timeline;
    Zelmo::beamTimeline(2, timeline);
    Util::Random random(1);
    std::vector<BeamSegment> shown;
    float bounds[4];
    // A single 901 ms update overshoots the last end at 900, and time goes back to exactly 600
    // rather than carrying the extra 1 ms; loops drops from 1 to 0.
    timeline.update(901.0f, random, shown, bounds);
    ASSERT_EQ(timeline.time, 600.0f);
    EXPECT_EQ(timeline.loops, 0);
    shown.clear();
    // 600 + 50 = 650 ms, where only the entries still running show.
    timeline.update(50.0f, random, shown, bounds);
    const Ids expected = {15, 7, 8, 9, 10, 11, 12, 18, 17};
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(showsSegment(shown[i], expected[i])) << i;
    }
    shown.clear();
    // 650 + 251 = 901 passes 900 again with no loops left, so the beam finishes.
    timeline.update(251.0f, random, shown, bounds);
    EXPECT_TRUE(timeline.finished);
}

// A lightning beam's varying values and the streams of its bolts come from the generator it is
// updated with and no other: the same seed shows the same bolts, whatever was drawn before.
TEST(BeamTimeline, LightningComesFromTheGeneratorTheBeamIsUpdatedWith) {
    // Each call builds a new type 18 beam and collects every bolt of its first 25 ms update, drawn
    // from the generator passed in.
    const auto bolts = [](Util::Random& random) {
        BeamTimeline timeline;
        Zelmo::beamTimeline(18, timeline);
        std::vector<BeamSegment> shown;
        float bounds[4];
        timeline.update(25.0f, random, shown, bounds);
        std::vector<Zelmo::Polyline> all;
        for (const BeamSegment& segment : shown)
            all.insert(all.end(), segment.polylines.begin(), segment.polylines.end());
        return all;
    };
    Util::Random random(3);
    const std::vector<Zelmo::Polyline> first = bolts(random);
    ASSERT_FALSE(first.empty());
    // The first call moved the shared generator on, so the second beam draws from a later point in
    // the same stream.
    EXPECT_NE(bolts(random), first) << "a second beam on the same generator draws bolts of its own";
    Util::Random again(3);
    // A new generator seeded 3 reproduces the first beam's bolts, so no other source of randomness
    // is involved.
    EXPECT_EQ(bolts(again), first);
}
