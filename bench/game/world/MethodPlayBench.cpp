// Each level played by the autopilot with keyboard hands and with each way to play's simulated
// player, at the default options (or those --option sets), with each of the three fixed seeds of
// the robots (the "GAME_SEED" option, shown as ROBOT STARTS): finished or not, the game time, the deaths and the
// presses, and each way's time as a multiple of the keyboard's on the same seed. After the runs, the same figures as a
// table for the readme.
//
// One seed plays out differently from another as small differences in timing grow, and a way to
// play that is lucky on the three fixed seeds may lose a life on one game in three. With
// --spread=N each level is also played on N more games, the first with std::srand(1) and the
// "RANDOM" seed option, the next with 2 and so on, and a second table gives for each level and
// way how many of all the games were finished, how many without a death, and the median and upper
// quartile of the multiples: the figures a change is judged by.
//
// --option=NAME=INDEX (as often as needed) plays every game with that game option at that index
// of its values, as a player would set it on the options screen: "--option=ROBOT_SPEED=2" plays
// with calm robots.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/config/ConfigReaders.h"
#include "game/config/InputMethods.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "tests/game/world/LevelRun.h"
#include "tests/game/world/SimulatedPlayer.h"

namespace {

using WorldTest::LevelRun;
using WorldTest::WorldHarness;

const char* const kKeyboard = "KEYBOARD";
const std::vector<std::string> kWays = {kKeyboard, Zelmo::kOneKeyMethod, Zelmo::kOneSwitchMethod,
                                        Zelmo::kHeadTrackerMethod};
// Twenty minutes of play: a slow way to play is given twice the autopilot's ten.
constexpr int kMaxUpdates = int(20 * 60 * 1000 / WorldHarness::kStepMs);

// The "GAME_SEED" option's fixed seeds; seeds from kSpreadBase on are std::srand's seed plus
// kSpreadBase, played with the "RANDOM" option.
const std::vector<int> kSeeds = {1, 2, 3};
constexpr int kRandomSeedOption = 0;
constexpr int kSpreadBase = 1000;

std::map<std::tuple<int, int, std::string>, LevelRun> s_runs;
// Each option's name and the index it is set to, from --option.
std::vector<std::pair<std::string, std::string>> s_options;

LevelRun play(int seed, int level, const std::string& way) {
    if (seed >= kSpreadBase) std::srand(unsigned(seed - kSpreadBase));
    WorldHarness harness("data/config", seed >= kSpreadBase ? kRandomSeedOption : seed);
    for (const auto& [name, index] : s_options) Zelmo::setPref(Zelmo::Setting::kOptionPrefix + name, index);
    if (way == kKeyboard) {
        WorldTest::KeyboardHands hands(harness);
        return WorldTest::playLevelWith(harness, hands, level, kMaxUpdates);
    }
    if (!WorldTest::loadGameControls(harness, way)) {
        LevelRun failed;
        failed.trouble = "the GAME controls did not load";
        return failed;
    }
    WorldTest::SimulatedPlayer player(harness, way);
    return WorldTest::playLevelWith(harness, player, level, kMaxUpdates);
}

void levelPlayed(benchmark::State& state, int seed, int level, const std::string& way) {
    LevelRun run;
    for (auto _ : state) run = play(seed, level, way);
    s_runs[{seed, level, way}] = run;
    state.counters["finished"] = run.finished ? 1 : 0;
    state.counters["game_s"] = double(run.gameMs) / 1000.0;
    state.counters["deaths"] = run.deaths;
    state.counters["presses"] = run.presses;
    const auto keyboard = s_runs.find({seed, level, kKeyboard});
    if (keyboard != s_runs.end() && keyboard->second.gameMs > 0.0f) {
        state.counters["x_keyboard"] = double(run.gameMs / keyboard->second.gameMs);
    }
    if (!run.finished) state.SetLabel(run.trouble);
}

void printTable(int levels) {
    std::printf("\n| seed | level | way | finished | game time | deaths | presses | x keyboard |\n");
    std::printf("| --- | --- | --- | --- | --- | --- | --- | --- |\n");
    for (int seed : kSeeds) {
        for (int level = levels - 1; level >= 0; --level) {
            const auto keyboard = s_runs.find({seed, level, kKeyboard});
            if (keyboard == s_runs.end()) continue;
            const float keyboardMs = keyboard->second.gameMs;
            for (const std::string& way : kWays) {
                const auto found = s_runs.find({seed, level, way});
                if (found == s_runs.end()) continue;
                const LevelRun& run = found->second;
                std::printf("| %d | %d | %s | %s | %.1f s | %d | %d | %.2f |\n", seed, levels - level, way.c_str(),
                            run.finished ? "yes" : ("no: " + run.trouble).c_str(), double(run.gameMs) / 1000.0,
                            run.deaths, run.presses, keyboardMs > 0.0f ? double(run.gameMs / keyboardMs) : 0.0);
            }
        }
    }
}

float quantile(std::vector<float> values, float at) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(at * float(values.size())))];
}

// A run not finished counts with the multiple its game time reached.
void printSpread(int levels, const std::vector<int>& seeds) {
    std::printf("\n| level | way | games | finished | without a death | median x keyboard | upper quartile |\n");
    std::printf("| --- | --- | --- | --- | --- | --- | --- |\n");
    for (int level = levels - 1; level >= 0; --level) {
        for (const std::string& way : kWays) {
            int finished = 0, clean = 0;
            std::vector<float> multiples;
            for (int seed : seeds) {
                const auto run = s_runs.find({seed, level, way});
                const auto keyboard = s_runs.find({seed, level, kKeyboard});
                if (run == s_runs.end() || keyboard == s_runs.end() || keyboard->second.gameMs <= 0.0f) continue;
                finished += run->second.finished ? 1 : 0;
                clean += run->second.finished && run->second.deaths == 0 ? 1 : 0;
                multiples.push_back(run->second.gameMs / keyboard->second.gameMs);
            }
            if (multiples.empty()) continue;
            std::printf("| %d | %s | %zu | %d | %d | %.2f | %.2f |\n", levels - level, way.c_str(), multiples.size(),
                        finished, clean, double(quantile(multiples, 0.5f)), double(quantile(multiples, 0.75f)));
        }
    }
}

// Takes --spread=N and each --option=NAME=INDEX out of the arguments; returns N, 0 without it.
int takeFlags(int& argc, char** argv) {
    const std::string spreadFlag = "--spread=", optionFlag = "--option=";
    int spread = 0;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t equals = arg.find('=', optionFlag.size());
        if (arg.rfind(spreadFlag, 0) == 0) {
            spread = std::max(0, std::atoi(arg.c_str() + spreadFlag.size()));
        } else if (arg.rfind(optionFlag, 0) == 0 && equals != std::string::npos) {
            const std::string name = arg.substr(optionFlag.size(), equals - optionFlag.size());
            s_options.emplace_back(name, arg.substr(equals + 1));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return spread;
}

}  // namespace

// The levels are known once the configuration is loaded; the keyboard goes first on each level.
int main(int argc, char** argv) {
    int levels = 0;
    {
        WorldHarness harness;
        levels = Zelmo::levelCount();
    }
    std::vector<int> seeds = kSeeds;
    const int spread = takeFlags(argc, argv);
    const auto& names = Zelmo::gameOptionNames();
    for (const auto& [name, index] : s_options) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            std::fprintf(stderr, "--option: no game option %s\n", name.c_str());
            return 1;
        }
    }
    for (int i = 1; i <= spread; ++i) seeds.push_back(kSpreadBase + i);
    for (int seed : seeds) {
        const std::string seedName =
            seed >= kSpreadBase ? "random" + std::to_string(seed - kSpreadBase) : "seed" + std::to_string(seed);
        for (int level = levels - 1; level >= 0; --level) {
            for (const std::string& way : kWays) {
                const std::string name =
                    "levelPlayed/" + seedName + "/level" + std::to_string(levels - level) + "/" + way;
                benchmark::RegisterBenchmark(name.c_str(), levelPlayed, seed, level, way)
                    ->Iterations(1)
                    ->Unit(benchmark::kSecond);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTable(levels);
    if (spread > 0) printSpread(levels, seeds);
    return 0;
}
