// The window's live paths on a real window: a resize reaching the game through the size callback,
// the full-screen toggle and back, and the keep-aspect snap of a dragged window. The main loop
// runs as in the game; the test's own logic state acts on the window and waits for the callbacks
// to bring what it expects. Xvfb has no window manager: the test resizes and moves the window
// itself, as a desktop's would for a player's drag, and full screen covers the Xvfb screen.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/shell/AppContext.h"
#include "engine/shell/Viewport.h"

namespace {

// Far more than a loaded machine takes to bring a window event back.
constexpr std::chrono::seconds kPatience{20};

struct Step {
    std::string expects;            // for the failure line
    std::function<void()> act;      // once, when the step starts
    std::function<bool()> reached;  // asked every pass until it holds
};

GLFWwindow* window() { return glfwGetCurrentContext(); }

// Records the frame geometry the picture was last drawn with.
class GeometryRenderer : public Game::IRenderer {
public:
    void render(const Util::FrameGeometry& frame) override { drawn = frame; }
    Util::FrameGeometry drawn{};
};

// Runs the steps one after the other inside the main loop, and ends the loop when all have run
// or one waited in vain; failure then says which, and how the window stood.
class Visit : public Game::ILogicState {
public:
    Visit(AppContext& context, const GeometryRenderer& renderer, std::vector<Step> steps)
        : m_context(context), m_renderer(renderer), m_steps(std::move(steps)) {}

    void enter(const Game::LogicEntry&, const std::string&) override {}

    std::string update(float) override {
        if (m_next == m_steps.size()) return quit();
        Step& step = m_steps[m_next];
        if (!m_started) {
            m_started = true;
            m_since = std::chrono::steady_clock::now();
            if (step.act) step.act();
        }
        if (step.reached()) {
            ++m_next;
            m_started = false;
        } else if (std::chrono::steady_clock::now() - m_since > kPatience) {
            failure = "waited in vain for " + step.expects + ": " + describe();
            return quit();
        }
        return "";
    }

    std::string failure;

private:
    std::string quit() {
        m_context.requestQuit();
        return "";
    }

    std::string describe() const {
        int width = 0, height = 0, x = 0, y = 0;
        glfwGetWindowSize(window(), &width, &height);
        glfwGetWindowPos(window(), &x, &y);
        const Util::FrameGeometry& geometry = m_context.geometry();
        std::ostringstream text;
        text << "the game's window " << geometry.windowWidth << " x " << geometry.windowHeight << ", view "
             << geometry.viewWidth << " x " << geometry.viewHeight << ", drawn at " << m_renderer.drawn.windowWidth
             << " x " << m_renderer.drawn.windowHeight << (m_context.isFullscreen() ? ", full screen" : "")
             << "; the X window " << width << " x " << height << " at (" << x << ", " << y << ")";
        return text.str();
    }

    AppContext& m_context;
    const GeometryRenderer& m_renderer;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_started = false;
    std::chrono::steady_clock::time_point m_since;
};

// The game's window and what the test reads of it.
struct LiveWindow {
    AppContext& context;
    const GeometryRenderer& renderer;

    bool gameSizeIs(int width, int height) const {
        const Util::FrameGeometry& geometry = context.geometry();
        return geometry.windowWidth == width && geometry.windowHeight == height;
    }
    bool viewIs(int width, int height) const {
        const Util::FrameGeometry& geometry = context.geometry();
        return geometry.viewWidth == width && geometry.viewHeight == height;
    }
    bool drawnAt(int width, int height) const {
        return renderer.drawn.windowWidth == width && renderer.drawn.windowHeight == height;
    }
    bool xSizeIs(int width, int height) const {
        int actualWidth = 0, actualHeight = 0;
        glfwGetWindowSize(window(), &actualWidth, &actualHeight);
        return actualWidth == width && actualHeight == height;
    }
    bool xPositionIs(int x, int y) const {
        int actualX = 0, actualY = 0;
        glfwGetWindowPos(window(), &actualX, &actualY);
        return actualX == x && actualY == y;
    }
    // The size of the screen the window is on (under Xvfb, its one screen).
    static Game::Size screen() {
        const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
        return mode ? Game::Size{mode->width, mode->height} : Game::Size{0, 0};
    }
};

using Script = std::function<std::vector<Step>(LiveWindow&)>;

// Opens the game's window (a 640 x 480 design) at the size, runs the script in its main loop
// and ends the process: with 0 when every step was reached, else with 1 and a line saying why.
// It ends without closing GLFW: closing it unloads the GL driver, and the leak checker could then
// neither name nor be told to ignore what the driver keeps.
[[noreturn]] void runVisit(bool keepAspect, int width, int height, const Script& script) {
    AppContext context(false, 640, 480, keepAspect, 60, 0);
    GeometryRenderer renderer;
    context.setRenderer(&renderer);
    LiveWindow live{context, renderer};
    auto made = std::make_unique<Visit>(context, renderer, script(live));
    const Visit& visit = *made;
    context.logicController().add("VISIT", std::move(made), {});
    const bool ran = context.run("ZELMO", width, height, false, 1.0f);
    const std::string failure = ran ? visit.failure : "the window did not open";
    if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
    std::fflush(stderr);
    std::_Exit(failure.empty() ? 0 : 1);
}

// Each visit in a process of its own.
class LiveWindowDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (script/test starts Xvfb)";
    }

    void visit(bool keepAspect, int width, int height, const Script& script) {
        EXPECT_EXIT(runVisit(keepAspect, width, height, script), ::testing::ExitedWithCode(0), "^$");
    }
};

TEST_F(LiveWindowDeathTest, AResizedWindowIsStoredAndItsViewportFitted) {
    visit(false, 640, 480, [](LiveWindow& live) {
        return std::vector<Step>{
            {"the picture at 640 x 480", {}, [&] { return live.drawnAt(640, 480); }},
            {"a window wider than the design, drawn with a viewport of the design's height",
             [] { glfwSetWindowSize(window(), 1280, 480); },
             [&] { return live.gameSizeIs(1280, 480) && live.viewIs(640, 480) && live.drawnAt(1280, 480); }},
            {"a window taller than the design, drawn with a viewport of the design's width",
             [] { glfwSetWindowSize(window(), 640, 960); },
             [&] { return live.gameSizeIs(640, 960) && live.viewIs(640, 480) && live.drawnAt(640, 960); }},
        };
    });
}

// Keep-aspect on, as shipped: the full screen keeps the screen's size whatever its shape.
TEST_F(LiveWindowDeathTest, FullScreenAndBackRestoresTheWindowsSizeAndPlace) {
    visit(true, 800, 600, [](LiveWindow& live) {
        return std::vector<Step>{
            {"the window moved to (120, 80)", [] { glfwSetWindowPos(window(), 120, 80); },
             [&] { return live.xPositionIs(120, 80) && live.drawnAt(800, 600); }},
            {"the window covering the screen", [&] { live.context.setFullscreen(true); },
             [&] {
                 const Game::Size screen = LiveWindow::screen();
                 return live.context.isFullscreen() && live.gameSizeIs(screen.width, screen.height) &&
                        live.xSizeIs(screen.width, screen.height) && live.drawnAt(screen.width, screen.height);
             }},
            {"the window back at 800 x 600 at (120, 80)", [&] { live.context.setFullscreen(false); },
             [&] {
                 return !live.context.isFullscreen() && live.gameSizeIs(800, 600) && live.xSizeIs(800, 600) &&
                        live.xPositionIs(120, 80) && live.drawnAt(800, 600);
             }},
        };
    });
}

// With keep-aspect on, a window dragged out of the design's shape comes back to it: 1000 x 480
// with a 640 x 480 design becomes 640 x 480.
TEST_F(LiveWindowDeathTest, KeepAspectSnapsADraggedWindowBackToTheDesignsShape) {
    visit(true, 800, 600, [](LiveWindow& live) {
        return std::vector<Step>{
            {"the picture at 800 x 600", {}, [&] { return live.drawnAt(800, 600); }},
            {"the window dragged to 1000 x 480 snapped to 640 x 480", [] { glfwSetWindowSize(window(), 1000, 480); },
             [&] {
                 return live.gameSizeIs(640, 480) && live.viewIs(640, 480) && live.xSizeIs(640, 480) &&
                        live.drawnAt(640, 480);
             }},
        };
    });
}

}  // namespace
