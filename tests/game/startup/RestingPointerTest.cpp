// A head-tracker player takes a choice by resting the pointer on it, and the screen or page it
// opens comes up under that same pointer, still trembling where it was: whatever lies there now
// is no choice of the player's. Walked through the program as main makes it, every screen's
// choices that open another, with the shipped files; the controls screen reloads every input
// file as it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/shell/AppContext.h"
#include "game/config/Config.h"
#include "game/config/ConfigReaders.h"
#include "game/config/Settings.h"
#include "game/startup/SetUp.h"
#include "tests/engine/gfx/RecordingTest.h"
#include "tests/game/startup/StartUp.h"

namespace {

// A head's tremor: a new place this far either way, across and up and down, at this rate.
constexpr float kTremorPx = 4;
constexpr float kTremorHz = 30;
// Longer than any menu's dwell with its cool-down, several times over.
constexpr float kStillOpenMs = 5000;
// Long enough for any choice to be taken, and for the intro to end.
constexpr float kPatienceMs = 60000;

class RestingPointer : public StartUpTest::StartUp {
protected:
    void SetUp() override {
        StartUp::SetUp();
        start("INPUT_METHOD = HEADTRACKER\n");
    }

    // "STATE/CONTROLLER/PAGE".
    std::string shown() const {
        Input::InputController* current = m_context->inputControllers().getCurrent();
        const int page = current ? current->getScreenAreaController().getPage() : 0;
        return m_context->logicController().currentName() + "/" + m_context->inputControllers().getCurrentName() + "/" +
               std::to_string(page);
    }

    void step() {
        if (m_context->pass(m_context->stepMs(), {})) gfx::frame();
        m_restedMs += m_context->stepMs();
    }

    // In percent of the window.
    void pointAt(float x, float y) {
        Game::PointerState& pointer = m_context->pointerState();
        pointer.x = int(x * float(m_context->geometry().windowWidth) / 100.0f);
        pointer.y = int(y * float(m_context->geometry().windowHeight) / 100.0f);
        pointer.changedButtons = 0;
        pointer.pressed = 0;
        m_context->onPointer(pointer);
    }

    // The pointer trembles about the point until the shown screen is another than from, or the
    // time is up; what is shown then.
    std::string restAbout(float x, float y, const std::string& from, float ms) {
        std::uniform_real_distribution<float> shake(-kTremorPx, kTremorPx);
        const float width = float(m_context->geometry().windowWidth);
        const float height = float(m_context->geometry().windowHeight);
        float nextShakeMs = 0;
        for (m_restedMs = 0; m_restedMs < ms && shown() == from && !m_context->quitRequested();) {
            if (m_restedMs >= nextShakeMs) {
                nextShakeMs += 1000.0f / kTremorHz;
                pointAt(x + shake(m_draws) * 100 / width, y + shake(m_draws) * 100 / height);
            }
            step();
        }
        return shown();
    }

    // The head turns to the choice from the top of the window and rests on its middle.
    std::string take(const std::string& choice) {
        const Input::IScreenArea* area =
            m_context->inputControllers().getCurrent()->getScreenAreaController().find(choice);
        EXPECT_NE(area, nullptr) << choice << " on " << shown();
        if (area == nullptr) return shown();
        const Input::AreaRect box = area->getRect();
        m_x = box.x + box.width / 2;
        m_y = box.y + box.height / 2;
        pointAt(m_x, 0);
        step();
        return restAbout(m_x, m_y, shown(), kPatienceMs);
    }

    // Where the pointer rests.
    float m_x = 50, m_y = 50;

private:
    std::mt19937 m_draws{11};
    float m_restedMs = 0;
};

TEST_F(RestingPointer, TheScreenAChoiceOpensTakesNothingUnderTheRestingPointer) {
    for (int steps = 0; steps < 10 && shown().rfind("INTRO/", 0) != 0; ++steps) step();
    ASSERT_EQ(shown(), "INTRO/INTRO/0");
    const struct {
        const char* choice;
        const char* opens;
    } walk[] = {
        {"SKIP", "TITLE/TITLE/0"},
        {"SETTINGS", "TITLE/SETTINGS/0"},
        {"CONTROLS", "CONTROLS/CONTROLS/0"},
        {"DONE", "TITLE/SETTINGS/0"},
        {"OPTIONS", "OPTIONS/OPTIONS/1"},
        {"PAGE1_NEXT", "OPTIONS/OPTIONS/2"},
        {"PAGE2_PREV", "OPTIONS/OPTIONS/1"},
        {"PAGE1_BACK", "TITLE/SETTINGS/0"},
        {"BACK", "TITLE/TITLE/0"},
        {"HELP", "HELP/HELP/1"},
        {"NEXT", "HELP/HELP/2"},
        {"BACK", "TITLE/TITLE/0"},
        {"NEWGAME", "RUNNING/GAME/0"},
        {"PAUSE", "PAUSE/PAUSE/0"},
        {"RESUME", "RUNNING/GAME/0"},
        {"PAUSE", "PAUSE/PAUSE/0"},
        {"QUIT", "TITLE/TITLE/0"},
    };
    for (const auto& each : walk) {
        SCOPED_TRACE(each.choice);
        ASSERT_EQ(take(each.choice), each.opens);
        EXPECT_EQ(restAbout(m_x, m_y, each.opens, kStillOpenMs), each.opens)
            << "the tremor took what lay under the pointer as the screen opened";
    }
}

}  // namespace
