/*
 * Keeps entity slots with generations, per-type component stores and the registered systems, and
 * applies queued entity requests at refresh. request queues a slot index once; refresh applies
 * each request, updates every system's membership, destroys a killed entity's components and
 * recycles its index. Systems only flag departures during the loop and are swept afterward, which
 * keeps join order.
 */
#include "engine/ecs/World.h"

#include <algorithm>
#include <string>

#include "engine/ecs/System.h"
#include "engine/util/Fatal.h"

namespace ecs {

// Systems are detached first, so each outlives the world with no world and empty lists. Then every
// slot's components are destroyed; slots of killed entities already have an empty mask.
World::~World() {
    while (!m_systems.empty()) {
        removeSystem(*m_systems.back());
    }
    for (std::uint32_t index = 0; index < m_slots.size(); ++index) {
        destroyComponents(index);
    }
}

void World::failInvalid(const char* operation) {
    Util::fatal(std::string("ecs: cannot ") + operation + " an invalid entity");
}

void World::failMissing(ComponentTypeId type) {
    Util::fatal("ecs: the entity has no component of type " + std::to_string(type));
}

Entity World::createEntity() {
    std::uint32_t index;
    if (m_freeIndices.empty()) {
        // A fresh slot starts at generation 0; a reused one keeps the generation raised at its
        // kill, so earlier handles to it stay invalid.
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    } else {
        index = m_freeIndices.back();
        m_freeIndices.pop_back();
    }
    ++m_livingCount;
    return Entity(this, index, m_slots[index].generation);
}

void World::request(const Entity& entity, Request request) {
    if (!isAlive(entity)) {
        return;
    }
    EntitySlot& slot = m_slots[entity.m_index];
    // A queued kill is final: later requests are ignored.
    if (slot.request == Request::Kill) {
        return;
    }
    // Only the first request queues the index; later ones just overwrite the slot's request.
    if (slot.request == Request::None) {
        m_requested.push_back(entity.m_index);
    }
    slot.request = request;
}

void World::refresh() {
    // Takes the queue and leaves m_requested empty (m_applying was cleared at the end of the last
    // refresh), so both buffers keep their capacity.
    m_applying.swap(m_requested);
    for (const std::uint32_t index : m_applying) {
        EntitySlot& slot = m_slots[index];
        const Request request = std::exchange(slot.request, Request::None);
        // Deactivate and Kill both clear the flag, so a killed entity leaves every system before
        // its components go.
        slot.activated = request == Request::Activate;
        for (System* system : m_systems) {
            updateMembership(*system, index);
        }
        if (request == Request::Kill) {
            destroyComponents(index);
            // Raising the generation turns every handle to this entity invalid.
            ++slot.generation;
            m_freeIndices.push_back(index);
            --m_livingCount;
        }
    }
    m_applying.clear();

    // leave only cleared flags; each system with departures is swept once here, and remove_if
    // keeps the order in which the remaining entities joined.
    for (System* system : m_systems) {
        if (system->m_lostEntities) {
            std::vector<Entity>& entities = system->m_entities;
            const std::vector<std::uint8_t>& held = system->m_holds;
            entities.erase(
                std::remove_if(entities.begin(), entities.end(), [&held](const Entity& e) { return !held[e.m_index]; }),
                entities.end());
            system->m_lostEntities = false;
        }
    }
}

void World::addSystem(System& system) {
    if (system.m_world == this) {
        return;
    }
    if (system.m_world) {
        system.m_world->removeSystem(system);
    }
    system.m_world = this;
    m_systems.push_back(&system);
    // Dead slots are never activated, so they never join.
    for (std::uint32_t index = 0; index < m_slots.size(); ++index) {
        updateMembership(system, index);
    }
}

void World::removeSystem(System& system) {
    if (system.m_world != this) {
        return;
    }
    // A system with m_world equal to this world is always in m_systems, so find does not come back
    // at the end.
    m_systems.erase(std::find(m_systems.begin(), m_systems.end(), &system));
    system.m_world = nullptr;
    system.m_entities = {};
    system.m_holds = {};
    system.m_lostEntities = false;
}

void World::destroyComponents(std::uint32_t index) {
    ComponentMask components = std::exchange(m_slots[index].components, 0);
    while (components) {
        // Each round takes the lowest set bit: mask 0b1010 destroys type 1, then type 3.
        const auto type = static_cast<ComponentTypeId>(__builtin_ctzll(components));
        components &= components - 1;
        ComponentStore& store = m_stores[type];
        store.pool->destroy(std::exchange(store.byEntity[index], nullptr));
    }
}

void World::updateMembership(System& system, std::uint32_t index) {
    const EntitySlot& slot = m_slots[index];
    // With required 0b0110 and components 0b0111, the masked value is 0b0110, so an activated
    // entity belongs.
    const bool belongs = slot.activated && (slot.components & system.m_required) == system.m_required;
    // m_holds grows only on join, so it may be shorter than the slot count.
    const bool held = index < system.m_holds.size() && system.m_holds[index];
    if (belongs && !held) {
        join(system, index);
    } else if (!belongs && held) {
        leave(system, index);
    }
}

void World::join(System& system, std::uint32_t index) {
    if (system.m_holds.size() <= index) {
        // Sized to the whole slot count, so one resize covers every index present now.
        system.m_holds.resize(m_slots.size());
    }
    system.m_holds[index] = 1;
    system.m_entities.push_back(Entity(this, index, m_slots[index].generation));
}

void World::leave(System& system, std::uint32_t index) {
    system.m_holds[index] = 0;
    system.m_lostEntities = true;
}

}  // namespace ecs
