#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/X11Window.h"
#include "tests/engine/util/AddressSpace.h"

// The real game under a limit on its address space, as `ulimit -v` sets one, on the shipped data
// and on data with every file at its size limit: it stops with the one out-of-memory line and exit
// code 1, or plays on; never a signal. The GL driver, started with the window, takes its threads'
// stacks and arenas as it starts, and more as it compiles shaders and makes textures; where the
// limit refused it that, it freed twice, faulted or aborted.
namespace {

namespace fs = std::filesystem;

using AddressSpace::kMiB;
constexpr const char* kOutOfMemory = "Out of memory: the game cannot go on\n";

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

// The shipped data, or the data with every file at its limit, in a folder of its own that every
// run of a case links to: preparing it takes seconds.
class PreparedData {
public:
    explicit PreparedData(bool filesAtTheirLimits) {
        char pattern[] = "/tmp/zelmo-memory-XXXXXX";
        m_folder = mkdtemp(pattern);
        fs::copy(E2E::GameProcess::sourceDir() + "/data", m_folder + "/data",
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        if (filesAtTheirLimits) putEveryFileAtItsLimit(m_folder);
    }
    ~PreparedData() { fs::remove_all(m_folder); }
    PreparedData(const PreparedData&) = delete;
    PreparedData& operator=(const PreparedData&) = delete;

    // The game, kept to that many mebibytes of address space, on this data.
    std::unique_ptr<E2E::GameProcess> start(size_t mebibytes) const {
        return std::make_unique<E2E::GameProcess>(
            std::vector<std::string>{"-s", "0"}, "INPUT_METHOD = STANDARD\n", /*linkData=*/false,
            std::vector<std::string>{"SDL_AUDIODRIVER=dummy"},
            [this](const std::string& workDir) { fs::create_directory_symlink(m_folder + "/data", workDir + "/data"); },
            mebibytes * kMiB);
    }

private:
    std::string m_folder;
};

// Whether the game opened its window under the limit, past the room it asks for before: ended as
// soon as it shows, or when it stopped without one.
bool opensItsWindow(const PreparedData& data, size_t mebibytes) {
    const auto game = data.start(mebibytes);
    E2E::X11Window window;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(E2E::kStartTimeoutMs);
    while (game->running() && std::chrono::steady_clock::now() < deadline) {
        if (window.waitFor(game->pid(), 200)) return true;
    }
    return false;
}

// The least limit, in steps of 5 MiB, under which the game opens its window: the room it asks for,
// which moves with the build, the processors it may run on and its data.
size_t edgeOfTheRoomAsked(const PreparedData& data) {
    size_t stopped = 200, opened = 8000;
    while (opened - stopped > 5) {
        const size_t middle = (stopped + opened) / 2 / 5 * 5;
        (opensItsWindow(data, middle) ? opened : stopped) = middle;
    }
    return opened;
}

// Stops with the one line, or plays on: draws frames, goes from the title into the first level as
// a player does with Return (where the driver compiles the level's shaders and makes the tile atlas
// a texture) and quits when its window is closed. Never a signal.
void expectOneLineOrPlay(const PreparedData& data, size_t mebibytes) {
    SCOPED_TRACE(std::to_string(mebibytes) + " MiB");
    const auto game = data.start(mebibytes);
    E2E::X11Window window;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(E2E::kStartTimeoutMs);
    const auto frameWait = std::chrono::milliseconds(E2E::kSeeTimeoutMs);
    bool shown = false;
    while (!shown && game->running() && std::chrono::steady_clock::now() < deadline) {
        shown = window.waitFor(game->pid(), 200);
    }
    // The game may still run out before its first frame.
    bool drawing = false;
    while (shown && !drawing && game->running() && std::chrono::steady_clock::now() < deadline + frameWait) {
        drawing = window.waitForFrames(200);
    }
    ASSERT_TRUE(!game->running() || drawing) << "a window that draws nothing: " << game->standardError();
    for (int press = 0; drawing && press < 3 && game->running(); ++press) {
        window.tapKey("Return");
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (game->running()) window.requestClose();
    int exitCode = -1;
    ASSERT_TRUE(game->waitForExit(2 * E2E::kStartTimeoutMs, exitCode)) << "still running: " << game->standardError();
    const std::string told = game->standardError();
    ASSERT_THAT(exitCode, ::testing::AnyOf(0, 1)) << told;
    if (exitCode == 0) {
        EXPECT_THAT(told, ::testing::Not(::testing::HasSubstr(kOutOfMemory)));
    } else {
        // After what the game told of the files it left out as it loaded them, if any.
        EXPECT_THAT("\n" + told, ::testing::EndsWith(std::string("\n") + kOutOfMemory));
    }
}

class GameUnderAMemoryLimit : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (script/test starts Xvfb)";
#ifdef ZELMO_UNDER_ASAN
        GTEST_SKIP() << "the address sanitizer reserves more address space than any limit here leaves";
#endif
    }
};

// Far below the room the game asks for, and from just below it to a little above, where the
// driver has the least room the game leaves it: a driver given too little once aborted or faulted
// there, now and then, depending on where the system placed things.
TEST_P(GameUnderAMemoryLimit, StopsWithOneLineOrPlaysOnAroundTheRoomItAsks) {
    const PreparedData data(GetParam());
    const size_t edge = edgeOfTheRoomAsked(data);
    for (const size_t mebibytes : {size_t(400), edge - 5, edge, edge + 5, edge + 10, edge + 20}) {
        expectOneLineOrPlay(data, mebibytes);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, GameUnderAMemoryLimit, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "EveryFileAtItsLimit" : "ShippedData"; });

}  // namespace
