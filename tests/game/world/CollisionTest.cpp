/*
 * Checks how the collision system settles two robots walking into each other in a test room. Each
 * row of kMeetings places the robots a set gap apart, runs one update, then compares whether each
 * moved, both headings and the second robot's contact counter. A second test pins headingDiff,
 * which gives a − b wrapped into a half turn either way.
 */
#include <gtest/gtest.h>

#include "game/world/components/RobotComps.h"
#include "game/world/systems/CollisionSys.h"
#include "tests/game/world/OwnTuning.h"
#include "tests/game/world/Room.h"

namespace {

using WorldTest::Room;
using WorldTest::WorldHarness;
using Kind = Room::Kind;
using Zelmo::PVAComp;
using Zelmo::RobotKind;

// Two robots in the room's middle row walking at 4 pixels an update, the first (made first, so
// handled first) heading right and the second towards it or standing; gap is the distance
// between their collision boxes before the update.
struct Meeting {
    const char* what;
    RobotKind firstKind;
    RobotKind secondKind;
    float secondSpeed;
    float gap;
    bool firstMoves;
    bool secondMoves;
    int firstHeading;  // after the update
    int secondHeading;
    int secondContact;
};

const Meeting kMeetings[] = {
    {"apart", RobotKind::Sentry, RobotKind::Sentry, 4.0f, 9.0f, true, true, 90, 270, 0},
    {"touching edges meet: the first goes, the second waits and the first turns", RobotKind::Sentry, RobotKind::Sentry,
     4.0f, 8.0f, true, false, 270, 270, -60},
    {"overlapping proposals", RobotKind::Sentry, RobotKind::Sentry, 4.0f, 6.0f, true, false, 270, 270, -60},
    {"a robot walking into a standing one turns back and turns that one round", RobotKind::Sentry, RobotKind::Sentry,
     0.0f, 2.0f, false, false, 270, 90, 0},
    {"others pass through security", RobotKind::Security, RobotKind::Sentry, 4.0f, 6.0f, true, true, 90, 270, 0},
    {"security stops at others and turns nobody", RobotKind::Sentry, RobotKind::Security, 4.0f, 6.0f, true, false, 90,
     270, 1},
};

TEST(Collision, RobotsMeeting) {
    for (const Meeting& m : kMeetings) {
        SCOPED_TRACE(m.what);
        WorldHarness harness;
        Room room(harness);
        const float y = Room::middle();
        ecs::Entity first = room.walker(Kind::Robot, Room::middle() - 40.0f, y, 90, 4.0f, true);
        const IntBox box = first.get<Zelmo::CBoxComp>();
        // The first robot's x plus its box width plus the gap, taking the second box to match the
        // first: with gap 8, each robot walking 4 pixels brings the boxes exactly together during
        // the update.
        const float secondX = Room::middle() - 40.0f + float(box.w) + m.gap;
        ecs::Entity second = room.walker(Kind::Robot, secondX, y, 270, m.secondSpeed, true);
        WorldTest::ownTuning(first).kind = m.firstKind;
        WorldTest::ownTuning(second).kind = m.secondKind;
        harness.step();
        const PVAComp& a = first.get<PVAComp>();
        const PVAComp& b = second.get<PVAComp>();
        // Whether a robot moved is read off its x against where it was placed.
        EXPECT_EQ(a.x != Room::middle() - 40.0f, m.firstMoves);
        EXPECT_EQ(b.x != secondX, m.secondMoves);
        EXPECT_EQ(a.heading, m.firstHeading);
        EXPECT_EQ(b.heading, m.secondHeading);
        EXPECT_EQ(b.contactCounter, m.secondContact);
    }
}

TEST(Collision, HeadingDifferencesTakeTheShortWayRound) {
    struct Case {
        int a, b, diff;
    } cases[] = {{90, 0, 90}, {0, 90, -90}, {350, 10, -20}, {10, 350, 20}, {270, 90, 180}, {90, 270, -180}};
    // 350 − 10 wraps to −20 and 10 − 350 to 20; a half turn keeps the sign of a − b, so (270, 90)
    // gives 180 and (90, 270) gives −180.
    for (const Case& c : cases) EXPECT_EQ(Zelmo::headingDiff(c.a, c.b), c.diff) << c.a << " - " << c.b;
}

}  // namespace
