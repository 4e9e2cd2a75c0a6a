#include <gtest/gtest.h>

#include "game/screens/PauseLogicView.h"
#include "game/vector/ViewIds.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

// Stands in for the paused game: notes how it was told to leave.
class PausedGame : public Game::ILogicState {
public:
    explicit PausedGame(std::vector<std::string>& leaves) : m_leaves(leaves) {}
    void enter(const Game::LogicEntry&, const std::string&) override {}
    std::string update(float) override { return ""; }
    void leave(const std::string& reason) override { m_leaves.push_back(reason); }

private:
    std::vector<std::string>& m_leaves;
};

class PauseTest : public ScreenFixture {
protected:
    PauseTest() { context.logicController().add("RUNNING", std::make_unique<PausedGame>(leaves), {}); }
    void TearDown() override {
        // The view is released before the fixture's own teardown runs.
        pause.reset();
        ScreenFixture::TearDown();
    }

    std::vector<std::string> leaves;
    std::unique_ptr<Zelmo::PauseLogicView> pause = std::make_unique<Zelmo::PauseLogicView>(context);
};

TEST_F(PauseTest, ResumeGoesBackWithoutTellingTheGameAndQuitMakesItLeave) {
    const struct {
        const char* choice;
        std::vector<std::string> gameLeaves;
    } cases[] = {{"RESUME", {}}, {"QUIT", {"PAUSE"}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.choice);
        // Cleared each round, so each case sees only the leave its own choice caused.
        leaves.clear();
        enter(*pause, "RUNNING");
        EXPECT_EQ(context.inputControllers().getCurrentName(), "PAUSE");
        // Nothing has been chosen yet, so the view stays.
        EXPECT_EQ(pause->update(16), "");
        act("LOGIC_RETURN", each.choice);
        EXPECT_EQ(pause->update(16), each.choice);
        // QUIT makes the game leave with the reason "PAUSE"; RESUME returns without telling it
        // anything.
        EXPECT_EQ(leaves, each.gameLeaves);
        EXPECT_EQ(pause->display(), nullptr);
        // Deactivated so the next round enters the view as the logic controller would.
        pause->setActive(false);
    }
}

TEST_F(PauseTest, AChoiceWhileTheGameRunsIsNotTaken) {
    // A choice played before the view is entered, and another played while it is inactive, must
    // both be gone once it is active again.
    act("LOGIC_RETURN", "QUIT");
    enter(*pause, "RUNNING");
    pause->setActive(false);
    act("LOGIC_RETURN", "QUIT");
    pause->setActive(true);
    EXPECT_EQ(pause->update(16), "");
    EXPECT_TRUE(leaves.empty());
}

// The game draws over the pause view once it runs again: the view stops clearing.
TEST_F(PauseTest, LeavingStopsClearingThePauseView) {
    enter(*pause, "RUNNING");
    // This frame records the pause view while it is still shown.
    gfx::frame();
    act("LOGIC_RETURN", "RESUME");
    pause->update(16);
    // Touching the view puts it in the next frame's pass, so its clear flags can be read after the
    // view has left.
    gfx::touch(ViewIds::kPauseBase);  // as whatever draws there next
    gfx::frame();
    const gfx::ViewPass* view = recording().pass(ViewIds::kPauseBase);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->state.clearFlags, gfx::Clear::None);
}

}  // namespace
