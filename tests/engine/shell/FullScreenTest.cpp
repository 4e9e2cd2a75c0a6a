// Full screen and back on a real window: the window keeps its own size for when full screen is
// turned off, and that size (not the desktop's) is what the game saves.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/shell/AppContext.h"

namespace {

// Runs one step of its script a frame, each once the last has taken effect; writes what it saw
// to standard error and quits at the end. A step that waits too long ends the script.
class ScriptState : public Game::ILogicState {
public:
    struct Step {
        std::function<bool()> ready;  // the last step has taken effect
        std::function<void()> act;
    };
    ScriptState(AppContext& context, std::vector<Step> steps) : m_context(context), m_steps(std::move(steps)) {}
    void enter(const Game::LogicEntry&, const std::string&) override {}
    std::string update(float) override {
        // Some 20 s at 60 steps a second, for a loaded machine.
        constexpr int kMostWaits = 1200;
        if (m_next < m_steps.size() && !m_steps[m_next].ready() && ++m_waits < kMostWaits) return "";
        if (m_next == m_steps.size() || m_waits == kMostWaits) {
            std::fputs(m_waits == kMostWaits ? " (waited too long)\n" : "\n", stderr);
            m_context.requestQuit();
            return "";
        }
        m_waits = 0;
        m_steps[m_next++].act();
        return "";
    }

private:
    AppContext& m_context;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_waits = 0;
};

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// What the script saw, as one line: the window's size at each step, and the size it keeps.
void runScript(bool startFull, int width, int height) {
    AppContext context(false, 640, 480, false, 60, 0);
    const auto window = [&] { return sizeText(context.geometry().windowWidth, context.geometry().windowHeight); };
    const auto kept = [&] { return sizeText(context.windowedSize().first, context.windowedSize().second); };
    const auto say = [](const std::string& text) { std::fputs(text.c_str(), stderr); };
    const std::string own = sizeText(width, height);
    std::vector<ScriptState::Step> steps = {
        {[] { return true; },
         [&] {
             say("start " + window() + " keeps " + kept());
             context.setFullscreen(true);
         }},
        {[&] { return window() != own; },
         [&] {
             say(", full " + window() + " keeps " + kept());
             context.setWindowSize(1024, 768);
         }},
        {[] { return true; },
         [&] {
             say(", resized " + window() + " keeps " + kept());
             context.setFullscreen(false);
         }},
        {[&] { return window() == "1024x768"; }, [&] { say(", back " + window() + " keeps " + kept()); }},
    };
    context.logicController().add("SCRIPT", std::make_unique<ScriptState>(context, std::move(steps)), {});
    std::_Exit(context.run("ZELMO", width, height, startFull, 1.0f) ? 0 : 2);
}

class FullScreenDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (script/test starts Xvfb)";
    }
};

// In a process of its own, which ends without unloading the GL driver. The desktop is whatever
// size the display has.
TEST_F(FullScreenDeathTest, TurnedOnFromAWindowKeepsTheWindowsSize) {
    EXPECT_EXIT(runScript(false, 800, 600), ::testing::ExitedWithCode(0),
                "^start 800x600 keeps 800x600, full [0-9]+x[0-9]+ keeps 800x600, resized [0-9]+x[0-9]+ keeps "
                "1024x768, back 1024x768 keeps 1024x768\n$");
}

TEST_F(FullScreenDeathTest, StartedFullScreenKeepsTheSizeItWasGiven) {
    EXPECT_EXIT(runScript(true, 800, 600), ::testing::ExitedWithCode(0),
                "^start [0-9]+x[0-9]+ keeps 800x600, full [0-9]+x[0-9]+ keeps 800x600, resized [0-9]+x[0-9]+ keeps "
                "1024x768, back 1024x768 keeps 1024x768\n$");
}

}  // namespace
