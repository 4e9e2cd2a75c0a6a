#include "game/screens/PauseLogicView.h"

#include "engine/shell/AppContext.h"
#include "engine/shell/LogicController.h"
#include "game/config/ControllerNames.h"
#include "game/vector/ViewIds.h"

namespace Zelmo {
namespace {

const std::string kDestructor = "DESTRUCTOR";

}  // namespace

PauseLogicView::PauseLogicView(AppContext& context)
    : ScreenFrame(context, {ViewIds::kPauseBase, ViewIds::kPauseMenu}) {}

PauseLogicView::~PauseLogicView() { leave(kDestructor); }

void PauseLogicView::enter(const Game::LogicEntry& previous, const std::string&) {
    m_pausedState = previous.name;
    // The game's looping sounds would drone on over the menu; it starts them again on resuming.
    m_context.soundController().stopAll();
    enterFrame(Controllers::kPause, nullptr);
}

std::string PauseLogicView::update(float) {
    if (m_command.empty()) return m_command;
    leave("THIS");
    if (m_command == "QUIT") {
        if (Game::ILogicState* paused = m_context.logicController().find(m_pausedState)) paused->leave("PAUSE");
    }
    return m_command;
}

void PauseLogicView::leave(const std::string& /*reason*/) {
    if (!m_display && !m_text) return;
    // The game draws its own picture from here on: this view must not clear it.
    leaveFrame(false);
}

std::vector<std::string> PauseLogicView::shownInputs() const { return {Controllers::kPause}; }

}  // namespace Zelmo
