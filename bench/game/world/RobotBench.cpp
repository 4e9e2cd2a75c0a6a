#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/world/GameLogic.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/robots/RobotFactory.h"
#include "game/world/robots/RobotSys.h"
#include "tests/game/world/WorldHarness.h"

namespace {

constexpr int kRobots = 200;

// The largest level with 200 robots of every kind but the boss, in turn, spread over the maze.
// seen: every robot counts as lately on screen, so it scans and fires as well as walks.
void updateRobots(benchmark::State& state, bool seen) {
    WorldTest::WorldHarness harness;
    harness.startLevel(1);
    Zelmo::GameLogic& logic = harness.logic();
    Zelmo::RobotSys robots;
    robots.init(logic.services());
    logic.world().addSystem(robots);
    logic.world().refresh();
    uint32_t type = 1;
    while (robots.entities().size() < size_t(kRobots)) {
        type = type % 64 + 1;
        if (Zelmo::RobotKind(type) == Zelmo::RobotKind::Boss || !Zelmo::RobotFactory::instance().def(type)) continue;
        logic.createRobot(Zelmo::RobotKind(type), -1, -1);
        logic.world().refresh();
    }
    // Only drawing counts the time off screen, and nothing is drawn here.
    if (seen) {
        for (const ecs::Entity& robot : robots.entities()) robot.get<Zelmo::PVAComp>().offScreenTime = 0.0f;
    }
    for (auto _ : state) robots.update(16.0f);
    logic.world().removeSystem(robots);
}

// One robot update of 200 robots walking the maze, path finders included. Goal: under 0.5 ms.
void robotUpdateOf200Walking(benchmark::State& state) { updateRobots(state, false); }
BENCHMARK(robotUpdateOf200Walking)->Unit(benchmark::kMicrosecond);

// The same robots all on screen, scanning and firing too. Goal: under 0.5 ms.
void robotUpdateOf200Scanning(benchmark::State& state) { updateRobots(state, true); }
BENCHMARK(robotUpdateOf200Scanning)->Unit(benchmark::kMicrosecond);

}  // namespace
