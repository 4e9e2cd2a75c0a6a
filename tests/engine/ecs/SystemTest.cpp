/*
 * Checks how ecs::System objects follow a World: a system built with a component mask lists the
 * activated entities that hold every type in the mask, and that list changes only when an entity
 * is activated, deactivated or killed and the world is then refreshed. Systems can be added twice,
 * removed, moved to another world, destroyed before their world or outlive it. MovementSys wants
 * Position and Velocity and HealthSys wants Health; the fixture adds both to its world in its
 * constructor, and spawn only requests activation, so nothing joins a system before a refresh.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestComponents.h"
#include "engine/ecs/System.h"
#include "engine/ecs/World.h"

namespace {

using ecstest::Health;
using ecstest::Position;
using ecstest::Velocity;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MovementSys : public ecs::System {
public:
    MovementSys() : System(ecs::componentMask<Position, Velocity>()) {}
};

class HealthSys : public ecs::System {
public:
    HealthSys() : System(ecs::componentMask<Health>()) {}
};

class SystemFixture : public ::testing::Test {
protected:
    SystemFixture() {
        world.addSystem(movement);
        world.addSystem(health);
    }

    ecs::Entity spawn(bool withVelocity, bool withHealth) {
        ecs::Entity e = world.createEntity();
        e.add<Position>();
        if (withVelocity) e.add<Velocity>();
        if (withHealth) e.add<Health>();
        e.activate();
        return e;
    }

    // Declared before world, so members are destroyed in reverse order and the world goes first,
    // while both systems still exist.
    MovementSys movement;
    HealthSys health;
    ecs::World world;
};

TEST_F(SystemFixture, EntitiesJoinTheSystemsWhoseComponentsTheyHold) {
    ecs::Entity walker = spawn(true, false);
    ecs::Entity both = spawn(true, true);
    ecs::Entity wounded = spawn(false, true);
    EXPECT_THAT(movement.entities(), IsEmpty());

    world.refresh();
    // The lists keep the order in which the entities were created and activated.
    EXPECT_THAT(movement.entities(), ElementsAre(walker, both));
    EXPECT_THAT(health.entities(), ElementsAre(both, wounded));
}

TEST_F(SystemFixture, ComponentChangesCountOnceActivatedAndRefreshed) {
    ecs::Entity e = spawn(false, false);
    world.refresh();
    EXPECT_THAT(movement.entities(), IsEmpty());

    e.add<Velocity>();
    world.refresh();
    // Adding a component is not enough: refresh checks the entity against the masks again only
    // after it is activated again.
    EXPECT_THAT(movement.entities(), IsEmpty());
    e.activate();
    world.refresh();
    EXPECT_THAT(movement.entities(), ElementsAre(e));

    e.remove<Velocity>();
    world.refresh();
    EXPECT_THAT(movement.entities(), ElementsAre(e));  // holds it until told
    EXPECT_FALSE(e.has<Velocity>());
    // Activating again is what makes the refresh see that Velocity is gone and drop the entity.
    e.activate();
    world.refresh();
    EXPECT_THAT(movement.entities(), IsEmpty());
}

TEST_F(SystemFixture, DeactivateAndActivateRoundTrip) {
    ecs::Entity a = spawn(true, true);
    ecs::Entity b = spawn(true, true);
    world.refresh();
    Position* kept = &a.get<Position>();

    a.deactivate();
    world.refresh();
    EXPECT_THAT(movement.entities(), ElementsAre(b));
    EXPECT_THAT(health.entities(), ElementsAre(b));
    EXPECT_TRUE(a.has<Position>());

    a.activate();
    world.refresh();
    // On rejoining, a goes to the end of each list rather than back to its old place.
    EXPECT_THAT(movement.entities(), ElementsAre(b, a));
    EXPECT_THAT(health.entities(), ElementsAre(b, a));
    // Deactivation keeps the components, at the same address.
    EXPECT_EQ(&a.get<Position>(), kept);
}

TEST_F(SystemFixture, LeavingKeepsTheOrderOfTheOthers) {
    std::vector<ecs::Entity> all;
    for (int i = 0; i < 6; ++i) all.push_back(spawn(true, false));
    world.refresh();
    all[1].kill();
    all[4].deactivate();
    world.refresh();
    // Both a kill and a deactivation take an entity out while the others keep their order.
    EXPECT_THAT(movement.entities(), ElementsAre(all[0], all[2], all[3], all[5]));
}

TEST_F(SystemFixture, RefreshDuringAPassLeavesTheCopyIntact) {
    std::vector<ecs::Entity> all;
    for (int i = 0; i < 10; ++i) all.push_back(spawn(true, true));
    world.refresh();

    std::vector<ecs::Entity> visited;
    // The pass walks a copy, so the refresh inside the loop changes movement's list but not what
    // is being iterated.
    const std::vector<ecs::Entity> pass = movement.entities();
    for (const ecs::Entity& e : pass) {
        // Handles in the copy can go stale or lose components during the pass, so each is checked
        // first; all[5] (killed) and all[7] (no Velocity) are skipped, leaving 8 of 10.
        if (!e.isValid() || !e.has<Velocity>()) continue;
        visited.push_back(e);
        if (e == all[2]) {
            all[5].kill();
            all[7].remove<Velocity>();
            all[7].activate();
            spawn(true, false);
            world.refresh();
        }
        e.get<Position>().x += e.get<Velocity>().dx;
    }

    EXPECT_EQ(pass.size(), 10u);
    EXPECT_EQ(visited.size(), 8u);
    // Movement: 10 minus all[5] and all[7] plus the new spawn gives 9; Health: 10 minus all[5]
    // gives 9, since all[7] keeps Health and the spawn has none.
    EXPECT_EQ(movement.entities().size(), 9u);
    EXPECT_EQ(health.entities().size(), 9u);
}

TEST_F(SystemFixture, AddedSystemTakesInTheActivatedEntitiesAtOnce) {
    ecs::Entity on = spawn(true, false);
    ecs::Entity off = spawn(true, false);
    world.refresh();
    off.deactivate();
    world.refresh();

    MovementSys late;
    world.addSystem(late);
    // Adding the same system again must not list an entity twice; only activated entities join,
    // without waiting for a refresh.
    world.addSystem(late);
    EXPECT_THAT(late.entities(), ElementsAre(on));
}

TEST_F(SystemFixture, RemovedSystemForgetsTheWorld) {
    spawn(true, true);
    world.refresh();
    world.removeSystem(movement);
    // Once removed, the system has no world, its list is empty and later refreshes do not fill it.
    EXPECT_FALSE(movement.hasWorld());
    EXPECT_THAT(movement.entities(), IsEmpty());
    spawn(true, true);
    world.refresh();
    EXPECT_THAT(movement.entities(), IsEmpty());
    EXPECT_EQ(health.entities().size(), 2u);
}

TEST_F(SystemFixture, SystemDestroyedBeforeItsWorldLeavesIt) {
    auto temporary = std::make_unique<HealthSys>();
    world.addSystem(*temporary);
    spawn(false, true);
    world.refresh();
    EXPECT_EQ(temporary->entities().size(), 1u);
    // The world must go on refreshing after this system is destroyed, and the fixture's own
    // HealthSys must still get both entities.
    temporary.reset();
    spawn(false, true);
    world.refresh();
    EXPECT_EQ(health.entities().size(), 2u);
}

TEST(SystemLifetime, SystemsOutliveTheirWorldAndJoinTheNext) {
    MovementSys movement;
    HealthSys health;
    for (int level = 0; level < 3; ++level) {
        auto world = std::make_unique<ecs::World>();
        world->addSystem(movement);
        world->addSystem(health);
        EXPECT_EQ(&movement.world(), world.get());
        for (int i = 0; i <= level; ++i) {
            ecs::Entity e = world->createEntity();
            e.add<Position>();
            e.add<Velocity>();
            e.activate();
        }
        world->refresh();
        EXPECT_EQ(movement.entities().size(), std::size_t(level + 1));
        EXPECT_THAT(health.entities(), IsEmpty());
        // Destroying the world detaches both systems and empties their lists, so the same objects
        // can join the next level's world.
        world.reset();
        EXPECT_FALSE(movement.hasWorld());
        EXPECT_THAT(movement.entities(), IsEmpty());
    }
}

TEST(SystemLifetime, AddingToAnotherWorldLeavesTheFirst) {
    ecs::World first;
    ecs::World second;
    HealthSys health;
    first.addSystem(health);
    ecs::Entity e = first.createEntity();
    e.add<Health>();
    e.activate();
    first.refresh();
    ASSERT_EQ(health.entities().size(), 1u);

    // Joining a second world leaves the first: the list empties, and the first world's
    // removeSystem and refresh no longer touch the system.
    second.addSystem(health);
    EXPECT_EQ(&health.world(), &second);
    EXPECT_THAT(health.entities(), IsEmpty());
    first.removeSystem(health);  // not first's any more: nothing happens
    EXPECT_EQ(&health.world(), &second);
    e.activate();
    first.refresh();
    EXPECT_THAT(health.entities(), IsEmpty());
}

TEST(SystemDeathTest, WorldOfADetachedSystemStops) {
    HealthSys system;
    // Asking a system with no world for its world exits with code 1 instead of returning.
    EXPECT_EXIT(system.world(), ::testing::ExitedWithCode(1), "ecs: the system belongs to no world");
}

}  // namespace
