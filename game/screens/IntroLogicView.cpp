/*
 * Runs the INTRO state on top of DrawingScreen. enter shows the game table's intro drawing with
 * the INTRO controller and starts the intro sound. update plays the drawing and, once a command is
 * set, leaves before handing it back. leave stops the sound and hides the drawing.
 */
#include "game/screens/IntroLogicView.h"

#include "engine/shell/AppContext.h"
#include "game/config/ConfigReaders.h"
#include "game/config/ControllerNames.h"
#include "game/config/SoundCatalogue.h"
#include "game/vector/ViewIds.h"

namespace Zelmo {

IntroLogicView::IntroLogicView(AppContext& context) : DrawingScreen(context, ViewIds::kScreenBase) {}

void IntroLogicView::enter(const Game::LogicEntry&, const std::string&) {
    showDrawing(readGameTable().introDrawing, Controllers::kIntro);
    m_introVoice = m_context.soundController().play(soundId(SoundCue::Intro), 100, 0);
}

std::string IntroLogicView::update(float dtMs) {
    play(dtMs);
    if (!m_command.empty()) leave("THIS");
    return m_command;
}

void IntroLogicView::leave(const std::string&) {
    m_context.soundController().stop(m_introVoice);
    // Zeroed so the handle is not kept after this showing.
    m_introVoice = 0;
    hideDrawing();
}

std::vector<std::string> IntroLogicView::shownInputs() const { return {Controllers::kIntro}; }

}  // namespace Zelmo
