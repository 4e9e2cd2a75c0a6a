#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/X11Window.h"

namespace {

using namespace std::chrono_literals;

using E2E::kStartTimeoutMs;

using E2E::readFile;

// "ZELMO: " + frames per second with two decimals + " FPS".
bool isFpsTitle(const std::string& title) {
    const std::string prefix = "ZELMO: ", suffix = " FPS";
    if (title.size() <= prefix.size() + suffix.size() || title.compare(0, prefix.size(), prefix) != 0 ||
        title.compare(title.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::string number = title.substr(prefix.size(), title.size() - prefix.size() - suffix.size());
    const size_t point = number.find('.');
    if (point == 0 || point == std::string::npos || number.size() - point != 3) return false;
    for (size_t i = 0; i < number.size(); ++i) {
        if (i != point && !std::isdigit(static_cast<unsigned char>(number[i]))) return false;
    }
    return true;
}

class StartAndQuit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (script/test starts Xvfb)";
    }
};

TEST_F(StartAndQuit, WindowShowsTheFramesPerSecondAndClosingExitsWithoutSaving) {
    const auto start = std::chrono::steady_clock::now();
    const std::string preferences = "# kept as it is\nSCREEN_WIDTH = 640\nSCREEN_HEIGHT = 480\n";
    E2E::GameProcess game({"-s", "0"}, preferences);

    E2E::X11Window window;
    ASSERT_TRUE(window.waitFor(game.pid(), kStartTimeoutMs)) << game.standardError();
    const auto shown = std::chrono::steady_clock::now();
    std::cout << "[ measure ] process start to window shown: "
              << std::chrono::duration_cast<std::chrono::milliseconds>(shown - start).count() << " ms\n";

    // The title counts frames once loading is done, which a slow (sanitizer) build on a busy
    // machine reaches late.
    std::string title;
    for (int i = 0; i < kStartTimeoutMs / 50 && !isFpsTitle(title); ++i) {
        std::this_thread::sleep_for(50ms);
        title = window.title();
    }
    EXPECT_TRUE(isFpsTitle(title)) << title;

    const double cpuBefore = E2E::cpuSeconds(game.pid());
    std::this_thread::sleep_for(2s);
    const double cpuShare = (E2E::cpuSeconds(game.pid()) - cpuBefore) / 2.0;
    std::cout << "[ measure ] CPU while idling: " << cpuShare * 100.0 << " % of one core\n";

    window.requestClose();
    int exitCode = -1;
    ASSERT_TRUE(game.waitForExit(E2E::kSeeTimeoutMs, exitCode));
    EXPECT_EQ(exitCode, 0) << game.standardError();
    EXPECT_EQ(readFile(game.pathInWorkDir("preferences.cfg")), preferences);
}

TEST_F(StartAndQuit, OutFileIsCreatedEmptyAndAnOptionFirstStillLoadsTheConfiguration) {
    E2E::GameProcess game({"-o", "out.txt", "-s", "false"});
    E2E::X11Window window;
    ASSERT_TRUE(window.waitFor(game.pid(), kStartTimeoutMs)) << game.standardError();
    window.requestClose();
    int exitCode = -1;
    ASSERT_TRUE(game.waitForExit(E2E::kSeeTimeoutMs, exitCode));
    EXPECT_EQ(exitCode, 0);
    std::ifstream out(game.pathInWorkDir("out.txt"));
    EXPECT_TRUE(out.good());
    EXPECT_EQ(readFile(game.pathInWorkDir("out.txt")), "");
}

// The out file is made empty: named as one of the game's own files, it lost the configuration as
// the game played, or the settings when the game was killed. It is refused, and the file kept.
TEST_F(StartAndQuit, AnOutFileThatIsOneOfTheGamesFilesIsRefusedAndTheFileKept) {
    for (const char* name : {"data/config.json", "preferences.cfg"}) {
        SCOPED_TRACE(name);
        E2E::GameProcess game({"-s", "0", "-o", name}, "INPUT_METHOD = STANDARD\n", /*linkData=*/false, {},
                              [](const std::string& workDir) {
                                  std::filesystem::copy(E2E::GameProcess::sourceDir() + "/data", workDir + "/data",
                                                        std::filesystem::copy_options::recursive |
                                                            std::filesystem::copy_options::copy_symlinks);
                              });
        const std::string kept = name == std::string("preferences.cfg")
                                     ? "INPUT_METHOD = STANDARD\n"
                                     : readFile(E2E::GameProcess::sourceDir() + "/" + name);
        int exitCode = -1;
        EXPECT_TRUE(game.waitForExit(kStartTimeoutMs, exitCode)) << "the game plays on";
        EXPECT_EQ(exitCode, 1);
        EXPECT_EQ(readFile(game.pathInWorkDir(name)), kept);
    }
}

// Quitting wrote the settings over the game's own files: through a link left by the name they were
// once first written to, into the data file it led to, which the next start could not read;
// through a settings file that is a link to the configuration, over the configuration. Nothing is
// read from or written to such a file, one line says why, and what is left beside it is kept.
TEST_F(StartAndQuit, SettingsAreNeverWrittenOverTheGamesOwnFiles) {
    struct Case {
        const char* label;
        void (*arrange)(const std::string& workDir);
        std::string told;
    };
    const std::string kOwn = "; the settings file must be a file of its own";
    const Case cases[] = {
        {"a link to a data file by the name once first written to",
         [](const std::string& workDir) {
             std::filesystem::create_symlink("data/robots.json", workDir + "/preferences.cfg.tmp");
         },
         ""},
        {"a settings file that links to the configuration",
         [](const std::string& workDir) {
             std::filesystem::remove(workDir + "/preferences.cfg");
             std::filesystem::create_symlink("data/config.json", workDir + "/preferences.cfg");
         },
         "preferences.cfg: not read (the game's configuration" + kOwn +
             "); using the defaults, and not saving over it"},
        {"a settings file that is a hard link to the configuration",
         [](const std::string& workDir) {
             std::filesystem::remove(workDir + "/preferences.cfg");
             std::filesystem::create_hard_link(workDir + "/data/config.json", workDir + "/preferences.cfg");
         },
         "preferences.cfg: not read (the game's configuration" + kOwn +
             "); using the defaults, and not saving over it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The game's data copied: a fault writes through the link.
        E2E::GameProcess game(
            {"-s", "0"}, "INPUT_METHOD = STANDARD\n", /*linkData=*/false, {}, [&c](const std::string& workDir) {
                std::filesystem::copy(
                    E2E::GameProcess::sourceDir() + "/data", workDir + "/data",
                    std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
                c.arrange(workDir);
            });
        E2E::X11Window window;
        ASSERT_TRUE(window.waitFor(game.pid(), kStartTimeoutMs)) << game.standardError();
        ASSERT_TRUE(window.waitForFrames(kStartTimeoutMs)) << game.standardError();
        // Escape leaves from the title, or from the method picker of a game without settings.
        int exitCode = -1;
        bool exited = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(E2E::kSeeTimeoutMs);
        while (!exited && std::chrono::steady_clock::now() < deadline) {
            window.tapKey("Escape");
            exited = game.waitForExit(1000, exitCode);
        }
        ASSERT_TRUE(exited) << "Escape did not quit";
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(game.standardError(), c.told.empty() ? "" : c.told + "\n");
        for (const char* name : {"data/robots.json", "data/config.json"}) {
            EXPECT_EQ(readFile(game.pathInWorkDir(name)), readFile(E2E::GameProcess::sourceDir() + "/" + name)) << name;
        }
        EXPECT_TRUE(std::filesystem::exists(game.pathInWorkDir("preferences.cfg")));
        if (c.told.empty()) {
            EXPECT_TRUE(std::filesystem::is_symlink(game.pathInWorkDir("preferences.cfg.tmp")));
        }
    }
}

// Makes `name` a link to `target` in one step, as a player's tool that swaps links would.
void relink(const std::string& target, const std::string& name) {
    const std::string swapping = name + ".swapping";
    std::error_code ignored;
    std::filesystem::remove(swapping, ignored);
    std::filesystem::create_symlink(target, swapping, ignored);
    std::filesystem::rename(swapping, name, ignored);
}

// The out file and the settings were judged by name and then opened or renamed onto by name
// again: with the names flipping between a harmless file and the configuration, starting with
// -o emptied the configuration, and quitting replaced it with the settings. What was opened is
// judged, and the configuration stays as it was whatever the names lead to meanwhile.
TEST_F(StartAndQuit, NamesThatFlipToTheConfigurationNeverReachIt) {
    const std::string configuration = readFile(E2E::GameProcess::sourceDir() + "/data/config.json");
    constexpr int kRuns = 10;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::atomic<bool> flipping{true};
        std::thread flipper;
        E2E::GameProcess game({"-s", "0", "-o", "out.txt"}, "INPUT_METHOD = STANDARD\n", /*linkData=*/false, {},
                              [&](const std::string& workDir) {
                                  std::filesystem::copy(E2E::GameProcess::sourceDir() + "/data", workDir + "/data",
                                                        std::filesystem::copy_options::recursive |
                                                            std::filesystem::copy_options::copy_symlinks);
                                  std::ofstream(workDir + "/harmless.txt") << "INPUT_METHOD = STANDARD\n";
                                  std::filesystem::remove(workDir + "/preferences.cfg");
                                  relink("harmless.txt", workDir + "/out.txt");
                                  relink("harmless.txt", workDir + "/preferences.cfg");
                                  flipper = std::thread([&flipping, workDir] {
                                      for (int flip = 0; flipping; ++flip) {
                                          const char* target = flip % 2 ? "data/config.json" : "harmless.txt";
                                          relink(target, workDir + "/out.txt");
                                          relink(target, workDir + "/preferences.cfg");
                                          std::this_thread::yield();
                                      }
                                  });
                              });
        // Refused, the out file stops the game before any window; else Escape quits it.
        E2E::X11Window window;
        int exitCode = -1;
        bool exited = false;
        bool shown = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
        while (!exited && !shown && std::chrono::steady_clock::now() < deadline) {
            exited = game.waitForExit(200, exitCode);
            shown = !exited && window.waitFor(game.pid(), 500);
        }
        if (shown) {
            EXPECT_TRUE(window.waitForFrames(kStartTimeoutMs)) << game.standardError();
            const auto quitBy = std::chrono::steady_clock::now() + std::chrono::milliseconds(E2E::kSeeTimeoutMs);
            while (!exited && std::chrono::steady_clock::now() < quitBy) {
                window.tapKey("Escape");
                exited = game.waitForExit(1000, exitCode);
            }
        }
        flipping = false;
        if (flipper.joinable()) flipper.join();
        ASSERT_TRUE(exited) << "the game neither stopped nor quit";
        EXPECT_EQ(readFile(game.pathInWorkDir("data/config.json")), configuration) << game.standardError();
    }
}

// An editor's invisible byte-order mark before the first setting made it one of no setting, and
// the method picker showed again.
TEST_F(StartAndQuit, AByteOrderMarkBeforeTheSettingsIsPassedOver) {
    E2E::GameProcess game({"-s", "0"}, "\xef\xbb\xbfINPUT_METHOD = STANDARD\n");
    E2E::X11Window window;
    ASSERT_TRUE(window.waitFor(game.pid(), kStartTimeoutMs)) << game.standardError();
    ASSERT_TRUE(window.waitForFrames(kStartTimeoutMs)) << game.standardError();
    window.requestClose();
    int exitCode = -1;
    ASSERT_TRUE(game.waitForExit(E2E::kSeeTimeoutMs, exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(game.standardError(), "");
}

TEST_F(StartAndQuit, MissingConfigurationSchemaStopsBeforeAnyWindow) {
    E2E::GameProcess game({"-s", "0"}, "", /*linkData=*/false);
    int exitCode = -1;
    ASSERT_TRUE(game.waitForExit(kStartTimeoutMs, exitCode));
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(game.standardError(), "Failed to load schema:data/config.fbs: missing\n");
}

// Escape at the title quits, whether held for a moment or tapped so quickly that it goes down
// and up between two frames.
TEST_F(StartAndQuit, QuittingFromTheTitleSavesTheWindowSize) {
    for (const bool quick : {false, true}) {
        SCOPED_TRACE(quick ? "quick tap" : "held tap");
        E2E::GameProcess game({"-s", "0"}, "INPUT_METHOD = STANDARD\n");
        E2E::X11Window window;
        ASSERT_TRUE(window.waitFor(game.pid(), kStartTimeoutMs)) << game.standardError();
        ASSERT_TRUE(window.waitForFrames(kStartTimeoutMs));
        std::this_thread::sleep_for(500ms);  // past the loading frames, which read no keys
        // A size the configuration does not give, so only the player's resize can have saved it.
        window.resize(800, 600);
        window.waitUntil([](const E2E::Picture& p) { return p.width == 800; }, E2E::kSeeTimeoutMs);
        // Escape counts only once the title is up, which a slow (sanitizer) build reaches late.
        int exitCode = -1;
        bool exited = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(E2E::kSeeTimeoutMs);
        while (!exited && std::chrono::steady_clock::now() < deadline) {
            if (quick) {
                window.quickTapKey("Escape");
            } else {
                window.tapKey("Escape");
            }
            exited = game.waitForExit(500, exitCode);
        }
        ASSERT_TRUE(exited) << "Escape at the title did not quit";
        EXPECT_EQ(exitCode, 0);
        const std::string saved = readFile(game.pathInWorkDir("preferences.cfg"));
        EXPECT_NE(saved.find("SCREEN_WIDTH = 800\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("SCREEN_HEIGHT = 600\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("INPUT_METHOD = STANDARD"), std::string::npos) << saved;
    }
}

// A negative width would stop the window from opening at all.
TEST_F(StartAndQuit, AWindowSizeNoWindowCanHaveGivesWayToTheDefault) {
    const std::string preferences = "SCREEN_WIDTH = -300\nSCREEN_HEIGHT = 400\nINPUT_METHOD = STANDARD\n";
    E2E::GameProcess game({"-s", "0"}, preferences);
    E2E::X11Window window;
    ASSERT_TRUE(window.waitFor(game.pid(), kStartTimeoutMs)) << game.standardError();
    const E2E::Picture picture = window.capture();
    EXPECT_EQ(picture.width, 960);  // the shipped configuration's default width
    EXPECT_EQ(picture.height, 400);
    EXPECT_NE(game.standardError().find("SCREEN_WIDTH"), std::string::npos) << game.standardError();
    window.requestClose();
    int exitCode = -1;
    ASSERT_TRUE(game.waitForExit(E2E::kSeeTimeoutMs, exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(readFile(game.pathInWorkDir("preferences.cfg")), preferences);
}

// Mistyped settings, an empty binding and a quote left open: the game starts all the same, names
// each broken line once, and keeps the settings after them.
TEST_F(StartAndQuit, BrokenPreferencesAreToldAndTheGameStartsWithTheRest) {
    E2E::GameProcess game({"-s", "0"},
                          "VOL_MUSIC = abc\nSCREEN_FULL = maybe\nINPUT_METHOD = \"STANDARD\n"
                          "INPUT_KEY_W = \nINPUT_JPAD_B1 = \"JPAD: B2\"\nSCREEN_WIDTH = 800\n"
                          "SCREEN_HEIGHT = 600\n");
    E2E::X11Window window;
    ASSERT_TRUE(window.waitFor(game.pid(), kStartTimeoutMs)) << game.standardError();
    ASSERT_TRUE(window.waitForFrames(kStartTimeoutMs)) << game.standardError();
    const E2E::Picture picture = window.capture();
    EXPECT_EQ(picture.width, 800);
    EXPECT_EQ(picture.height, 600);
    const std::string told = game.standardError();
    for (const char* line : {"preferences.cfg: line 1: VOL_MUSIC = abc ignored", "preferences.cfg: line 2: SCREEN_FULL",
                             "preferences.cfg: line 3: INPUT_METHOD", "preferences.cfg: line 4: INPUT_KEY_W"}) {
        EXPECT_NE(told.find(line), std::string::npos) << line << " in\n" << told;
    }
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 4) << told;
    window.requestClose();
    int exitCode = -1;
    ASSERT_TRUE(game.waitForExit(10000, exitCode));
    EXPECT_EQ(exitCode, 0) << game.standardError();
}

// Without a display to open the window on, the game says why in one line instead of ending
// without a word.
TEST_F(StartAndQuit, WithoutADisplayTheGameSaysWhyInOneLine) {
    E2E::GameProcess game({"-s", "0"}, "", true, {"DISPLAY=:9999"});
    int exitCode = -1;
    ASSERT_TRUE(game.waitForExit(kStartTimeoutMs, exitCode));
    EXPECT_EQ(exitCode, 1);
    EXPECT_THAT(game.standardError(),
                ::testing::MatchesRegex("The window system could not start: [^\n]*:9999[^\n]*\n"));
}

// A machine without a sound device plays silently: the first start shows the method picker.
TEST_F(StartAndQuit, WithoutASoundDeviceTheGameSaysSoAndShowsThePicker) {
    E2E::X11Window window;
    window.movePointerTo(1279, 1023);  // a resting pointer would take a choice
    E2E::GameProcess game({}, "", true, {"SDL_AUDIODRIVER=nosuchdriver"});
    ASSERT_TRUE(window.waitFor(game.pid(), kStartTimeoutMs)) << game.standardError();
    EXPECT_TRUE(window.waitForPicture(kStartTimeoutMs)) << "the picker is not shown";
    EXPECT_NE(game.standardError().find("playing without sound"), std::string::npos) << game.standardError();
    window.requestClose();
    int exitCode = -1;
    ASSERT_TRUE(game.waitForExit(E2E::kSeeTimeoutMs, exitCode));
    EXPECT_EQ(exitCode, 0) << game.standardError();
}

// Ctrl-C in the terminal, or kill, ends a game that plays sound as promptly as a silent one.
TEST_F(StartAndQuit, InterruptAndTerminateEndTheGameWithSoundOn) {
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        E2E::GameProcess game({}, "", true, {"SDL_AUDIODRIVER=dummy"});
        E2E::X11Window window;
        ASSERT_TRUE(window.waitFor(game.pid(), kStartTimeoutMs)) << game.standardError();
        // The title counts frames once the main loop runs, which is after the sound has started.
        for (int i = 0; i < kStartTimeoutMs / 50 && !isFpsTitle(window.title()); ++i) std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(isFpsTitle(window.title()));
        kill(game.pid(), signalNumber);
        int exitCode = -1;
        ASSERT_TRUE(game.waitForExit(E2E::kSeeTimeoutMs, exitCode))
            << "signal " << signalNumber << " did not end the game";
        EXPECT_EQ(exitCode, 128 + signalNumber);
    }
}

}  // namespace
