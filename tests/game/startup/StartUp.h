#pragma once
// The start as main makes it, for the tests of the program's states and screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/shell/AppContext.h"
#include "game/config/Config.h"
#include "game/config/ConfigReaders.h"
#include "game/config/Settings.h"
#include "game/input/InputAction.h"
#include "game/input/InputActionHandler.h"
#include "game/startup/SetUp.h"
#include "tests/engine/gfx/RecordingTest.h"
#include "tests/engine/util/TempFolder.h"

namespace StartUpTest {

// Enough steps for any state here to answer, and for the intro to play to its end.
constexpr int kPatienceSteps = 60 * 60;

// The start as main makes it: the shipped configuration and data, sound off, the renderer on its
// recording back end, in a folder of its own where the preferences file is read and written.
class StartUp : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        std::filesystem::create_directory_symlink(std::filesystem::absolute("data"), m_folder.path("data"));
        m_home = std::filesystem::current_path();
        std::filesystem::current_path(m_folder.path(""));
    }

    void TearDown() override {
        m_actions.reset();
        m_context.reset();
        Zelmo::unloadConfig();
        Zelmo::settings().clear();
        std::filesystem::current_path(m_home);
        RecordingTest::TearDown();
    }

    // Starts with a preferences file of these lines, or none.
    void start(const std::string& preferences = "") {
        if (!preferences.empty()) m_folder.write("preferences.cfg", preferences);
        Zelmo::loadConfig(Zelmo::kDefaultConfigName);
        const Zelmo::GameTable game = Zelmo::readGameTable();
        m_context = std::make_unique<AppContext>(false, game.designWidth, game.designHeight, game.keepAspect, game.rate,
                                                 game.frameSkip);
        ASSERT_TRUE(Zelmo::setUp(Zelmo::CommandLine(), *m_context));
        m_actions = std::make_unique<Zelmo::InputActionHandler>(m_context.get());
    }

    AppContext& context() { return *m_context; }
    std::string state() const { return m_context->logicController().currentName(); }
    std::string controller() const { return m_context->inputControllers().getCurrentName(); }
    std::string savedPreferences() const { return m_folder.read("preferences.cfg"); }

    // One pass of the main loop at its step: one update, then the frame is drawn and submitted.
    // Each state entered is added to the path.
    void step() {
        if (m_context->pass(m_context->stepMs(), {})) gfx::frame();
        if (path.empty() || path.back() != state()) path.push_back(state());
    }

    // Steps until the current state is another than from, or until a quit was asked for; the
    // state then.
    std::string stepOutOf(const std::string& from) {
        for (int steps = 0; steps < kPatienceSteps && state() == from && !m_context->quitRequested(); ++steps) step();
        return state();
    }

    // What a menu's input files fire for a choice.
    void choose(const std::string& command) { m_actions->handleAction(Zelmo::readAction("LOGIC_RETURN", command)); }

    void press(uint8_t key) {
        m_context->onKey(key, true, 0);
        step();
        m_context->onKey(key, false, 0);
    }

    // Moves the pointer onto the point (in percent of the window) and clicks there. The pointer
    // counts once it moves further than a head's tremor: where it first shows is where it rests.
    void clickAt(float xPercent, float yPercent) {
        Game::PointerState& pointer = m_context->pointerState();
        for (const int nearer : {40, 0}) {
            pointer.x = int(xPercent * float(m_context->geometry().windowWidth) / 100.0f) + nearer;
            pointer.y = int(yPercent * float(m_context->geometry().windowHeight) / 100.0f);
            pointer.changedButtons = 0;
            pointer.pressed = 0;
            m_context->onPointer(pointer);
            step();
        }
        constexpr int kLeftButton = 1;
        for (const int pressed : {1, 0}) {
            pointer.heldButtons = pressed ? kLeftButton : 0;
            pointer.changedButtons = kLeftButton;
            pointer.pressed = pressed;
            m_context->onPointer(pointer);
            step();
        }
    }

    // A start with keyboard and mouse saved, up to the title (space skips the intro).
    void startAtTheTitle() {
        start("INPUT_METHOD = STANDARD\n");
        ASSERT_EQ(stepOutOf(""), "INIT");
        ASSERT_EQ(stepOutOf("INIT"), "INTRO");
        press(' ');
        ASSERT_EQ(stepOutOf("INTRO"), "TITLE");
    }

    std::vector<std::string> path;

protected:
    std::unique_ptr<AppContext> m_context;

private:
    TempFolder m_folder;
    std::filesystem::path m_home;
    std::unique_ptr<Zelmo::InputActionHandler> m_actions;
};

}  // namespace StartUpTest
