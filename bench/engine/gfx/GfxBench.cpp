// CPU time of one frame() that runs 10,000 small transient draws spread over 50 views,
// on the recording back end and on OpenGL (the latter needs an X display).

#include "engine/gfx/Gfx.h"
#include "engine/gfx/ProgramFiles.h"
#include "engine/gfx/Projection.h"
#include "engine/gfx/VertexFormats.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Draws submitted in each frame; runFrames also uses it as the per-iteration count behind the
// draws/s counter.
constexpr int Draws = 10000;
// Number of views in use, numbered 10 to 59: the per-frame setup gives each of them a rect and a
// transform.
constexpr int Views = 50;

// Draw i goes to view 10 + (i * 7) % 50, so views are submitted out of order.
void submitDraws(gfx::ProgramHandle program) {
    for (int i = 0; i < Draws; ++i) {
        gfx::TransientVertexBuffer buffer;
        // If the transient buffer cannot take four more vertices, the rest of this frame's draws
        // are not submitted.
        if (!gfx::allocTransientVertexBuffer(&buffer, 4, PosColorVertex::layout)) {
            return;
        }
        // Quads sit 100 to a row on a 6 by 4 grid, each 5 wide and 3 high; draw 250 lands at x =
        // 300, y = 8, and the last row reaches y = 396, inside the 480-high view.
        float x = float(i % 100) * 6.0f;
        float y = float(i / 100) * 4.0f;
        PosColorVertex* v = buffer.vertices<PosColorVertex>();
        // Four corners in triangle-strip order make two triangles, all in one colour.
        v[0] = {x, y, 0, 0xff20c040};
        v[1] = {x, y + 3, 0, 0xff20c040};
        v[2] = {x + 5, y, 0, 0xff20c040};
        v[3] = {x + 5, y + 3, 0, 0xff20c040};
        gfx::setVertexBuffer(buffer);
        gfx::setState(gfx::DrawState().with(gfx::Primitive::TriangleStrip));
        // Because 7 and 50 share no factor, each run of 50 draws hits all 50 views once, so every
        // view gets 200 draws: draw 1 goes to view 17, draw 2 to view 24, draw 8 to view 16.
        gfx::submit(gfx::ViewId(10 + (i * 7) % Views), program);
    }
}

void runFrames(benchmark::State& state) {
    gfx::ProgramHandle program = gfx::createProgramFromFiles(ZELMO_SOURCE_DIR "/data/vtx-color.vs.bin",
                                                             ZELMO_SOURCE_DIR "/data/vtx-color.fs.bin");
    if (!program.valid()) {
        state.SkipWithError("program did not build");
        return;
    }
    for (auto _ : state) {
        // View setup and submission run with the clock paused, so only gfx::frame() is timed.
        state.PauseTiming();
        // Views start each frame afresh: each frame sets what its passes use.
        for (int v = 0; v < Views; ++v) {
            gfx::setViewRect(gfx::ViewId(10 + v), 0, 0, 640, 480);
            gfx::setViewTransform(gfx::ViewId(10 + v), gfx::ortho(0, 640, 0, 480, -1, 100, true));
        }
        submitDraws(program);
        state.ResumeTiming();
        gfx::frame();
    }
    // An iteration-invariant rate multiplies Draws by the iteration count and divides by timed
    // seconds, giving draws per second of frame() alone.
    state.counters["draws/s"] = benchmark::Counter(double(Draws), benchmark::Counter::kIsIterationInvariantRate);
    gfx::destroy(program);
}

void BM_FrameRecording(benchmark::State& state) {
    gfx::Init init;
    init.backend = gfx::Backend::Recording;
    gfx::init(init);
    runFrames(state);
    gfx::shutdown();
}
BENCHMARK(BM_FrameRecording)->Unit(benchmark::kMillisecond);

void BM_FrameOpenGL(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr || glfwInit() != GLFW_TRUE) {
        state.SkipWithError("no X display for OpenGL");
        return;
    }
    // Hidden 640 by 480 window with a forward-compatible OpenGL 3.3 core context.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    GLFWwindow* window = glfwCreateWindow(640, 480, "gfx bench", nullptr, nullptr);
    if (window == nullptr) {
        state.SkipWithError("no OpenGL 3.3 window");
        glfwTerminate();
        return;
    }
    // The context is made current on this thread before gfx::init is given the window.
    glfwMakeContextCurrent(window);
    gfx::Init init;
    init.window = window;
    if (gfx::init(init)) {
        runFrames(state);
        gfx::shutdown();
    } else {
        state.SkipWithError("renderer did not start");
    }
    // The window is destroyed only after gfx::shutdown has run, or after a failed start.
    glfwDestroyWindow(window);
    glfwTerminate();
}
BENCHMARK(BM_FrameOpenGL)->Unit(benchmark::kMillisecond);

}  // namespace
