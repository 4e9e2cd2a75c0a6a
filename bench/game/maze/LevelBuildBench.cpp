// Time and peak heap of building one level: maze, tile map, position map and corridor lookup.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench/support/HeapPeak.h"
#include "engine/maze/LevelMap.h"
#include "engine/maze/PositionMap.h"
#include "game/maze/CorridorLookup.h"
#include "tests/engine/maze/LevelParamsFixture.h"

namespace {

// The fixed seed 4242 makes each (cells, loop) pair build the same maze on every run; for 128
// cells the second list is {64, 64, 1, 127, 127, 1, 42, 32}.
Maze::LevelParams levelOf(int cells, int loopPercent) {
    Maze::LevelParams params =
        MazeTest::levelParams(4242, loopPercent, {{cells, cells}, {4, 4}, {2, 2, 2, 2}},
                              {cells / 2, cells / 2, 1, cells - 1, cells - 1, 1, cells / 3, cells / 4});
    params.tileShiftX = 5;
    params.tileShiftY = 5;
    return params;
}

// Owns every part of a built level, so dropping a Level frees it all; peakMiBOfBuild depends on
// that.
struct Level {
    std::unique_ptr<Map::TileMap> map;
    std::unique_ptr<Maze::MazeData> maze;
    Maze::PositionMap<Maze::Node> positions;
    std::unique_ptr<Zelmo::CorridorLookup> corridors;
};

Level buildLevel(const Maze::LevelParams& params) {
    Level level;
    // The map is built first because it fills level.maze through the out pointer; the next two
    // steps start from that maze's start node.
    level.map = Maze::buildLevelMap(params, &level.maze);
    Maze::buildPositionMap(level.maze->getStartNode(), level.positions);
    level.corridors = std::make_unique<Zelmo::CorridorLookup>(4);
    Maze::buildCorridorLookup(level.maze->getStartNode(), *level.corridors);
    return level;
}

// Peak heap above the starting point while one level is built and then dropped.
double peakMiBOfBuild(const Maze::LevelParams& params) {
    // The returned Level is a temporary inside the lambda, so it is freed before the lambda
    // returns.
    return BenchHeap::peakMiBOf([&] { buildLevel(params); });
}

void BM_BuildLevel(benchmark::State& state) {
    const Maze::LevelParams params = levelOf(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        // Each iteration builds and destroys a whole level, so the time includes its teardown.
        Level level = buildLevel(params);
        benchmark::DoNotOptimize(level.corridors.get());
    }
    // Peak heap is measured once after the timed loop, so the measuring does not add to the
    // timing.
    state.counters["peak_MiB"] = peakMiBOfBuild(params);
}

// The corridor lookup alone, over an already built maze.
void BM_CorridorLookup(benchmark::State& state) {
    // The maze is built once outside the timed loop; only the lookup is rebuilt each iteration.
    Level level = buildLevel(levelOf(int(state.range(0)), int(state.range(1))));
    for (auto _ : state) {
        Zelmo::CorridorLookup lookup(4);
        Maze::buildCorridorLookup(level.maze->getStartNode(), lookup);
        benchmark::DoNotOptimize(&lookup);
    }
}

// ArgsProduct forms six cases: sizes 32, 128 and 256, each with loop 0 and 10.
const std::vector<std::vector<int64_t>> kSizesAndLoops{{32, 128, 256}, {0, 10}};

}  // namespace

BENCHMARK(BM_BuildLevel)->ArgsProduct(kSizesAndLoops)->ArgNames({"cells", "loop"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorridorLookup)->ArgsProduct(kSizesAndLoops)->ArgNames({"cells", "loop"})->Unit(benchmark::kMillisecond);
