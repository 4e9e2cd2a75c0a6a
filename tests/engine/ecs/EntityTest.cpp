/*
 * Checks the Entity handle's life cycle: a default handle belongs to no world and ignores every
 * request; activate, deactivate and kill are only requests that World::refresh carries out; a
 * killed entity stays readable until that refresh, after which every copy of its handle is stale.
 * A slot freed by a kill is reused with a different generation, so a stale handle cannot reach the
 * slot's next occupant. A parameterized suite fixes how several requests before one refresh
 * combine, and death tests check that misuse ends the process with exit code 1 and a message.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "TestComponents.h"
#include "engine/ecs/World.h"

namespace {

using ecstest::Health;
using ecstest::Position;

TEST(EntityHandle, DefaultHandleBelongsToNoWorldAndIgnoresRequests) {
    ecs::Entity none;
    EXPECT_FALSE(none.isValid());
    EXPECT_FALSE(none.isActivated());
    EXPECT_FALSE(none.has<Position>());
    none.activate();
    none.deactivate();
    none.kill();
    none.remove<Position>();
    // Two default handles compare equal, so a default handle can mark "no entity".
    EXPECT_EQ(none, ecs::Entity());
}

TEST(EntityHandle, ActivationTakesEffectAtRefresh) {
    ecs::World world;
    ecs::Entity e = world.createEntity();
    EXPECT_TRUE(e.isValid());
    EXPECT_FALSE(e.isActivated());

    e.activate();
    // Still not activated: the request waits for the next refresh.
    EXPECT_FALSE(e.isActivated());
    world.refresh();
    EXPECT_TRUE(e.isActivated());

    e.deactivate();
    EXPECT_TRUE(e.isActivated());
    world.refresh();
    EXPECT_FALSE(e.isActivated());
    EXPECT_TRUE(e.isValid());

    e.activate();
    world.refresh();
    EXPECT_TRUE(e.isActivated());
}

TEST(EntityHandle, KilledEntityStaysUsableUntilRefreshThenEveryCopyIsStale) {
    ecs::World world;
    ecs::Entity e = world.createEntity();
    e.add<Health>().points = 7;
    e.activate();
    world.refresh();
    // A copy of the handle, not of the entity; it must see the same state as e.
    const ecs::Entity copy = e;

    e.kill();
    EXPECT_TRUE(copy.isValid());
    EXPECT_EQ(copy.get<Health>().points, 7);
    // The kill is still pending, so the world still counts the entity.
    EXPECT_EQ(world.entityCount(), 1u);

    world.refresh();
    // The refresh makes every copy stale, not only the handle kill was called on.
    EXPECT_FALSE(copy.isValid());
    EXPECT_FALSE(copy.isActivated());
    EXPECT_FALSE(copy.has<Health>());
    EXPECT_EQ(world.entityCount(), 0u);
}

TEST(EntityHandle, StaleHandleCannotTouchTheSlotsNextOccupant) {
    ecs::World world;
    ecs::Entity old = world.createEntity();
    old.kill();
    world.refresh();

    ecs::Entity fresh = world.createEntity();
    // The freed slot is taken again at once; only the generation tells the two handles apart.
    ASSERT_EQ(fresh.index(), old.index());
    EXPECT_NE(fresh.generation(), old.generation());
    EXPECT_NE(fresh, old);
    fresh.add<Health>();
    fresh.activate();
    world.refresh();

    // Each request through the stale handle must be ignored, leaving fresh activated and with its
    // Health.
    old.kill();
    old.deactivate();
    old.remove<Health>();
    world.refresh();
    EXPECT_FALSE(old.isValid());
    EXPECT_FALSE(old.has<Health>());
    EXPECT_TRUE(fresh.isActivated());
    EXPECT_TRUE(fresh.has<Health>());
}

TEST(EntityHandle, KillingTwiceOrKillingANeverActivatedEntityIsHarmless) {
    ecs::World world;
    ecs::Entity e = world.createEntity();
    e.add<Position>();
    e.kill();
    // A second kill before the refresh and a kill through the handle after it must not free the
    // slot again.
    e.kill();
    world.refresh();
    e.kill();
    world.refresh();
    EXPECT_EQ(world.entityCount(), 0u);
    // The slot went back to the free list once only.
    EXPECT_NE(world.createEntity().index(), world.createEntity().index());
}

// The last request before a refresh decides, except that a kill cannot be taken back.
struct RequestCase {
    const char* name;
    // Whether the entity is activated and refreshed before the requests are made.
    bool startActivated;
    std::vector<char> requests;  // 'a' activate, 'd' deactivate, 'k' kill
    // Expected results of isValid and isActivated after the one refresh that follows the requests.
    bool valid;
    bool activated;
};

// gtest prints a parameter with PrintTo when a case fails, so the case name is shown instead of
// raw bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class EntityRequests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(EntityRequests, LastRequestWinsAndKillIsFinal) {
    const RequestCase& c = GetParam();
    ecs::World world;
    ecs::Entity e = world.createEntity();
    if (c.startActivated) {
        e.activate();
        world.refresh();
    }
    // All requests go in before a single refresh, so only their combined effect is seen; for
    // example 'k' then 'a' still ends invalid.
    for (char r : c.requests) {
        if (r == 'a') e.activate();
        if (r == 'd') e.deactivate();
        if (r == 'k') e.kill();
    }
    world.refresh();
    EXPECT_EQ(e.isValid(), c.valid);
    EXPECT_EQ(e.isActivated(), c.activated);
}

// The lambda names each instance after its case, so results read as
// Cases/EntityRequests.LastRequestWinsAndKillIsFinal/KillThenActivate and so on.
INSTANTIATE_TEST_SUITE_P(Cases, EntityRequests,
                         ::testing::Values(RequestCase{"ActivateThenDeactivate", false, {'a', 'd'}, true, false},
                                           RequestCase{"DeactivateThenActivate", true, {'d', 'a'}, true, true},
                                           RequestCase{"ActivateTwice", false, {'a', 'a'}, true, true},
                                           RequestCase{"KillThenActivate", true, {'k', 'a'}, false, false},
                                           RequestCase{"ActivateThenKill", false, {'a', 'k'}, false, false},
                                           RequestCase{"NoRequest", true, {}, true, true}),
                         [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

using EntityDeathTest = ::testing::Test;

// EXPECT_EXIT runs the call in a child process and matches the message against its error output;
// gtest runs suites named with DeathTest before the others.
TEST_F(EntityDeathTest, GettingAMissingComponentStops) {
    ecs::World world;
    ecs::Entity e = world.createEntity();
    e.add<Position>();
    EXPECT_EXIT(e.get<Health>(), ::testing::ExitedWithCode(1), "ecs: the entity has no component of type");
}

TEST_F(EntityDeathTest, UsingComponentsOfAStaleHandleStops) {
    ecs::World world;
    ecs::Entity e = world.createEntity();
    e.add<Position>();
    e.kill();
    world.refresh();
    // Every component access through a stale handle exits, and a default handle counts as invalid
    // in the same way.
    EXPECT_EXIT(e.get<Position>(), ::testing::ExitedWithCode(1), "ecs: cannot get a component of an invalid entity");
    EXPECT_EXIT(e.add<Position>(), ::testing::ExitedWithCode(1), "ecs: cannot add a component to an invalid entity");
    EXPECT_EXIT(ecs::Entity().get<Position>(), ::testing::ExitedWithCode(1),
                "ecs: cannot get a component of an invalid entity");
}

}  // namespace
