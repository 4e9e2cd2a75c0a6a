/*
 * Checks how the entities of an ecs::World hold components: adding, reading, testing and removing
 * through an Entity handle, replacing a type that is added twice, when component objects are
 * destroyed (at the refresh after a kill, or with the world), that a component's address stays
 * fixed while other entities come and go, and that over-aligned and empty types are stored
 * correctly. Each test builds its own World. Tracked::live is shared by all tests, so every test
 * that counts it sets it to zero first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TestComponents.h"
#include "engine/ecs/World.h"

namespace {

using ecstest::Health;
using ecstest::Position;
using ecstest::Tracked;
using ecstest::Velocity;

TEST(Components, AddGetHasRemove) {
    ecs::World world;
    ecs::Entity e = world.createEntity();
    EXPECT_FALSE(e.has<Position>());

    // add returns a reference to the stored object, and get must hand back that same object rather
    // than a copy.
    Position& p = e.add<Position>(Position{3.0f, 4.0f});
    EXPECT_TRUE(e.has<Position>());
    EXPECT_FALSE(e.has<Velocity>());
    EXPECT_EQ(&e.get<Position>(), &p);
    EXPECT_EQ(e.get<Position>().y, 4.0f);

    e.remove<Position>();
    EXPECT_FALSE(e.has<Position>());
    // Removing a type the entity does not hold is expected to do nothing, not to fail.
    e.remove<Position>();  // nothing left to remove
    EXPECT_FALSE(e.has<Position>());
}

TEST(Components, AddingAgainReplacesAndMayCopyTheOldOne) {
    Tracked::live = 0;
    {
        ecs::World world;
        ecs::Entity e = world.createEntity();
        e.add<Tracked>(std::vector<int>{1, 2, 3});
        // The argument is the entity's own current Tracked, so it must still be readable while its
        // replacement is made; afterwards the old object is gone, leaving a count of 1 and the
        // copied values.
        Tracked& copy = e.add<Tracked>(e.get<Tracked>());
        EXPECT_EQ(Tracked::live, 1);
        EXPECT_EQ(copy.values, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(&e.get<Tracked>(), &copy);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(Components, KillDestroysComponentsAtRefreshAndWorldDestroysTheRest) {
    Tracked::live = 0;
    {
        ecs::World world;
        ecs::Entity doomed = world.createEntity();
        doomed.add<Tracked>();
        ecs::Entity kept = world.createEntity();
        kept.add<Tracked>();
        kept.add<Position>();

        doomed.kill();
        // A kill is only a request, so both Tracked objects are still alive until the refresh.
        EXPECT_EQ(Tracked::live, 2);
        world.refresh();
        EXPECT_EQ(Tracked::live, 1);
        kept.remove<Tracked>();
        EXPECT_EQ(Tracked::live, 0);
        // This one is left for the World's destructor, which must destroy it for the count to
        // reach 0 after the block.
        kept.add<Tracked>();
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(Components, AddressesStayPutWhileOtherEntitiesComeAndGo) {
    ecs::World world;
    std::vector<ecs::Entity> watched;
    std::vector<const Position*> addresses;
    for (int i = 0; i < 100; ++i) {
        ecs::Entity e = world.createEntity();
        e.add<Position>(Position{float(i), float(-i)});
        e.add<Health>();
        e.activate();
        watched.push_back(e);
        // Addresses are taken before any refresh; the final check requires that no refresh, pool
        // growth or slot reuse ever moves them.
        addresses.push_back(&e.get<Position>());
    }
    world.refresh();

    // Enough churn to grow the pools by many chunks and to reuse freed slots.
    for (int round = 0; round < 20; ++round) {
        std::vector<ecs::Entity> others;
        for (int i = 0; i < 2000; ++i) {
            ecs::Entity e = world.createEntity();
            e.add<Position>();
            e.add<Velocity>();
            e.activate();
            others.push_back(e);
        }
        world.refresh();
        for (std::size_t i = 0; i < others.size(); ++i) {
            // Every third entity stays alive but frees its Position slot; the rest are killed,
            // which frees all their components at the next refresh.
            if (i % 3 == 0) {
                others[i].remove<Position>();
            } else {
                others[i].kill();
            }
        }
        // Each round one watched entity changes its own component set, yet its Position must stay
        // where it was.
        watched[round].remove<Health>();
        world.refresh();
    }

    for (std::size_t i = 0; i < watched.size(); ++i) {
        ASSERT_EQ(&watched[i].get<Position>(), addresses[i]) << i;
        EXPECT_EQ(watched[i].get<Position>().x, float(i));
        EXPECT_EQ(watched[i].get<Position>().y, -float(i));
    }
}

// Padding to the 64-byte alignment makes sizeof(Wide) 128; the pool must place every instance on a
// 64-byte boundary.
struct alignas(64) Wide {
    std::uint8_t bytes[100] = {};
};

TEST(Components, OverAlignedComponentsAreAligned) {
    ecs::World world;
    for (int i = 0; i < 50; ++i) {
        const Wide& w = world.createEntity().add<Wide>();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&w) % alignof(Wide), 0u);
    }
}

struct Empty {};

TEST(Components, EmptyMarkerComponents) {
    ecs::World world;
    ecs::Entity a = world.createEntity();
    ecs::Entity b = world.createEntity();
    a.add<Empty>();
    b.add<Empty>();
    // Even a type with no data gets its own object for each entity.
    EXPECT_NE(&a.get<Empty>(), &b.get<Empty>());
    a.remove<Empty>();
    EXPECT_FALSE(a.has<Empty>());
    EXPECT_TRUE(b.has<Empty>());
}

}  // namespace
