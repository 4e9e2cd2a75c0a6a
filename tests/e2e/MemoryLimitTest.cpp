#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/X11Window.h"
#include "tests/engine/util/AddressSpace.h"

// The real game under a limit on its address space, as `ulimit -v` sets one, on the shipped data
// and on data with every file at its size limit: it stops with the one out-of-memory line and exit
// code 1, or plays on; never a signal. The GL driver, started with the window, takes its threads'
// stacks and arenas as it starts and once freed twice or faulted where the limit refused them.
namespace {

namespace fs = std::filesystem;

using AddressSpace::kMiB;
constexpr const char* kOutOfMemory = "Out of memory: the game cannot go on\n";

// The most mebibytes of address space the game may span, and whether every file is at its limit.
using MemoryLimit = std::tuple<size_t, bool>;

// A valid 16-bit stereo 44.1 kHz WAV of the given size, its samples left as a hole in the file.
void writeWav(const fs::path& path, uint32_t size) {
    std::string header = "RIFF";
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) header += char(value >> (8 * i));
    };
    put(size - 8, 4);
    header += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(2, 2);  // stereo
    put(44100, 4);
    put(44100 * 4, 4);
    put(4, 2);   // bytes a frame
    put(16, 2);  // bits a sample
    header += "data";
    put(size - 44, 4);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << header;
    fs::resize_file(path, size);
}

// Every sound at the sound file limit, the fonts padded to the font limit (as files of the work
// folder's own: data/fonts links to the system's fonts, never written through) and the tile atlas
// of the most pixels a picture may have.
void putEveryFileAtItsLimit(const std::string& workDir) {
    const fs::path data = fs::path(workDir) / "data";
    for (const auto& sound : fs::directory_iterator(data / "sounds")) writeWav(sound.path(), 16 * kMiB);
    fs::remove(data / "fonts");
    fs::create_directory(data / "fonts");
    for (const auto& font : fs::directory_iterator(E2E::GameProcess::sourceDir() + "/data/fonts")) {
        if (font.path().extension() != ".ttf") continue;
        const fs::path copy = data / "fonts" / font.path().filename();
        fs::copy_file(font.path(), copy);
        fs::resize_file(copy, 4 * kMiB);
    }
    const int side = 4096;
    E2E::Picture{side, side, std::vector<uint8_t>(size_t(side) * side * 3, 0x80)}.savePng(
        (data / "tiles.png").string());
}

class GameUnderAMemoryLimit : public ::testing::TestWithParam<MemoryLimit> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (script/test starts Xvfb)";
#ifdef ZELMO_UNDER_ASAN
        GTEST_SKIP() << "the address sanitizer reserves more address space than any limit here leaves";
#endif
    }
};

TEST_P(GameUnderAMemoryLimit, StopsWithOneLineOrPlaysOn) {
    const auto [mebibytes, filesAtTheirLimits] = GetParam();
    E2E::GameProcess game(
        {"-s", "0"}, "INPUT_METHOD = STANDARD\n", /*linkData=*/false, {"SDL_AUDIODRIVER=dummy"},
        [&](const std::string& workDir) {
            fs::copy(E2E::GameProcess::sourceDir() + "/data", workDir + "/data",
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks);
            if (filesAtTheirLimits) putEveryFileAtItsLimit(workDir);
        },
        mebibytes * kMiB);
    E2E::X11Window window;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(E2E::kStartTimeoutMs);
    const auto frameWait = std::chrono::milliseconds(E2E::kSeeTimeoutMs);
    bool shown = false;
    while (!shown && game.running() && std::chrono::steady_clock::now() < deadline) {
        shown = window.waitFor(game.pid(), 200);
    }
    // Playing on is drawing frames, as a player sees them; the window is closed then. The game may
    // still run out before its first frame.
    bool drawing = false;
    while (shown && !drawing && game.running() && std::chrono::steady_clock::now() < deadline + frameWait) {
        drawing = window.waitForFrames(200);
    }
    ASSERT_TRUE(!game.running() || drawing) << "a window that draws nothing: " << game.standardError();
    if (drawing) window.requestClose();
    int exitCode = -1;
    ASSERT_TRUE(game.waitForExit(2 * E2E::kStartTimeoutMs, exitCode)) << "still running: " << game.standardError();
    const std::string told = game.standardError();
    ASSERT_THAT(exitCode, ::testing::AnyOf(0, 1)) << told;
    if (exitCode == 0) {
        EXPECT_THAT(told, ::testing::Not(::testing::HasSubstr(kOutOfMemory)));
    } else {
        // After what the game told of the files it left out as it loaded them, if any.
        EXPECT_THAT("\n" + told, ::testing::EndsWith(std::string("\n") + kOutOfMemory));
    }
}

// Where the driver ran out as it started is uneven, with eight processors or with two, and moves
// with where the system places things: a step of 100 MiB from below the least the game starts in
// to past the 1.6 GB the game on the software renderer spans at its peak with eight.
INSTANTIATE_TEST_SUITE_P(Limits, GameUnderAMemoryLimit,
                         ::testing::Combine(::testing::Range(size_t(400), size_t(2001), size_t(100)),
                                            ::testing::Values(false, true)),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "MiB" +
                                    (std::get<1>(info.param) ? "EveryFileAtItsLimit" : "");
                         });

}  // namespace
