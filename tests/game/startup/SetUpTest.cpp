#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/shell/AppContext.h"
#include "engine/util/Files.h"
#include "game/config/Config.h"
#include "game/startup/SetUp.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/RobotComps.h"
#include "tests/engine/util/TempFolder.h"
#include "tests/game/world/WorldHarness.h"

namespace {

// The "GAME_SEED" option's value that seeds each game afresh: ROBOT STARTS at "RANDOM".
constexpr int kRandomRobotStarts = 0;

// Every robot, as it stands.
struct RobotsPlaced : ecs::System {
    RobotsPlaced() : System(ecs::componentMask<Zelmo::RobotBrain, Zelmo::PVAComp>()) {}
};

// A tuning table cut short used to be blamed on the first value a later check missed (the seed
// list); the parser's own line is the one that names the fault.
TEST(SetUpDeathTest, ATuningTableThatDoesNotParseStopsWithTheParsersLine) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path("data"));
    std::filesystem::create_symlink(std::filesystem::absolute("data/Globals.fbs"), folder.path("data/Globals.fbs"));
    std::string globals;
    std::string reason;
    ASSERT_TRUE(Util::readFile("data/globals.json", Util::FileLimit::kData, globals, reason)) << reason;
    folder.write("data/globals.json", globals.substr(0, globals.size() / 2));
    EXPECT_EXIT(
        {
            if (chdir(folder.path("").c_str()) != 0) std::_Exit(2);
            AppContext context(false, 640, 480, false, 60, 0);
            Zelmo::setUp(Zelmo::CommandLine(), context);
        },
        ::testing::ExitedWithCode(1), "^Failed to load: data/globals.json:[0-9]+: [0-9]+: error: [^\n]*\n$");
}

// Where the robots of the first level stand as a game at "RANDOM" starts after a fresh start of
// the game; empty when the start failed.
std::string robotStartsOfAStart(const std::string& preferences) {
    int out[2];
    if (pipe(out) != 0) return "";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        Zelmo::loadConfig(Zelmo::kDefaultConfigName, preferences);
        {
            AppContext context(false, 640, 480, false, 60, 0);
            if (!Zelmo::setUp(Zelmo::CommandLine(), context)) std::_Exit(1);
        }
        WorldTest::WorldHarness game("data/config", kRandomRobotStarts);
        game.startLevel(0);
        RobotsPlaced robots;
        game.logic().world().addSystem(robots);
        std::string starts;
        for (const ecs::Entity& robot : robots.entities()) {
            const Zelmo::PVAComp& at = robot.get<Zelmo::PVAComp>();
            starts += std::to_string(at.x) + "," + std::to_string(at.y) + " ";
        }
        const bool written = write(out[1], starts.data(), starts.size()) == ssize_t(starts.size());
        std::_Exit(written && !starts.empty() ? 0 : 1);
    }
    close(out[1]);
    std::string starts;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof(buffer))) > 0;) starts.append(buffer, size_t(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? starts : "";
}

// Every start of the game meets other robots at "RANDOM", not those of the start before.
TEST(SetUp, EachStartSeedsTheRandomGamesAfresh) {
    TempFolder folder;  // no preferences: the options as the game comes, "RANDOM" among them
    const std::string first = robotStartsOfAStart(folder.path("preferences.cfg"));
    const std::string second = robotStartsOfAStart(folder.path("preferences.cfg"));
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
}

}  // namespace
