/*
 * Checks the two pure helpers behind the window's picture. fitViewport should give the largest
 * size with the design's aspect that fits inside the window. shouldSkipFrame should decide whether
 * a pass may skip drawing. Each helper is driven by a table of cases, and PrintTo names each case
 * in failure output.
 */
#include <gtest/gtest.h>

#include "engine/shell/Viewport.h"

namespace {

struct FitCase {
    // The expected field is the viewport size the fit must return for this design and window.
    Game::Size design, window, expected;
};

// Prints only the window size, since that is what tells one fit case from another in a failing
// run's name.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.window.width << "x" << c.window.height; }

class FitViewport : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitViewport, KeepsTheDesignAspectInsideTheWindow) {
    const auto& c = GetParam();
    const Game::Size view = Game::fitViewport(c.design, c.window);
    EXPECT_EQ(view.width, c.expected.width);
    EXPECT_EQ(view.height, c.expected.height);
}

// The table shows how the fit is limited. A window too wide, such as 1280x480, is held to its
// height, giving 480 · 4/3 = 640 wide. One too tall, such as 640x960, is held to its width. A
// 1920x1080 screen gives 1080 · 4/3 = 1440 by 1080. The 800x601 window has an aspect of about
// 1.331 against 1.333, so it is kept whole.
INSTANTIATE_TEST_SUITE_P(Table, FitViewport,
                         ::testing::Values(FitCase{{640, 480}, {640, 480}, {640, 480}},
                                           FitCase{{640, 480}, {1280, 960}, {1280, 960}},
                                           FitCase{{640, 480}, {1280, 480}, {640, 480}},
                                           FitCase{{640, 480}, {640, 960}, {640, 480}},
                                           FitCase{{640, 480}, {1000, 480}, {640, 480}},
                                           FitCase{{640, 480}, {800, 601}, {800, 601}},  // within 1 %
                                           FitCase{{640, 480}, {1920, 1080}, {1440, 1080}},
                                           FitCase{{1280, 720}, {1280, 1024}, {1280, 720}}));

// Holds the frame length at the target rate, how many draws were skipped in a row so far, the
// limit, the pass's length dt, and the expected answer.
struct SkipCase {
    float msPerFrame;
    int skipped, limit;
    float dt;
    bool skip;
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << "skipped " << c.skipped << " dt " << c.dt; }

class FrameSkip : public ::testing::TestWithParam<SkipCase> {};

TEST_P(FrameSkip, SkipsOnlySlowPassesUpToTheLimit) {
    const auto& c = GetParam();
    EXPECT_EQ(Game::shouldSkipFrame(c.msPerFrame, c.skipped, c.limit, c.dt), c.skip);
}

// A 40 ms pass is slower than a 16.7 ms frame, so it skips while fewer than the limit of 2 were
// skipped. It draws at the limit, and a 10 ms pass always draws. A limit of 0 or a frame length of
// 0 turns skipping off.
INSTANTIATE_TEST_SUITE_P(Table, FrameSkip,
                         ::testing::Values(SkipCase{1000.0f / 60, 0, 2, 40, true},
                                           SkipCase{1000.0f / 60, 1, 2, 40, true},
                                           SkipCase{1000.0f / 60, 2, 2, 40, false},
                                           SkipCase{1000.0f / 60, 0, 2, 10, false},
                                           SkipCase{1000.0f / 60, 0, 0, 40, false}, SkipCase{0.0f, 0, 2, 40, false}));

}  // namespace
