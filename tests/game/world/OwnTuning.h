#pragma once
// A robot given a tuning of its own, so that a test changes one robot without changing its kind.
#include <memory>

#include "engine/ecs/Entity.h"
#include "game/world/components/RobotComps.h"

namespace WorldTest {

// A copy of the robot's tuning that only this robot reads, to change.
inline Zelmo::RobotTuning& ownTuning(const ecs::Entity& robot) {
    Zelmo::RobotBrain& brain = robot.get<Zelmo::RobotBrain>();
    auto own = std::make_shared<Zelmo::RobotTuning>(*brain.tuning);
    brain.tuning = own;
    return *own;
}

// The robot parts of a robot no kind was made from: the tuning's defaults, no behaviours.
inline void addBareRobot(const ecs::Entity& entity) {
    entity.add<Zelmo::RobotBrain>(std::make_shared<const Zelmo::RobotTuning>());
    entity.add<Zelmo::RobotWeapon>();
}

}  // namespace WorldTest
