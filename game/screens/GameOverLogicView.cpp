/*
 * Runs the GAMEOVER state on top of DrawingScreen. enter picks the won or lost drawing from the
 * game table, starts the title music and, for a lost game, one of the lost lines. update holds the
 * drawing still while that line's handle is valid and otherwise plays it. leave stops both sounds
 * and hides the drawing. For a lost game, drawOverLayer adds an enlarged face and a trace of the
 * speech bus's wave at its mouth to layer 0.
 */
#include "game/screens/GameOverLogicView.h"

#include <algorithm>
#include <array>

#include "engine/gfx/Gfx.h"
#include "engine/gfx/Projection.h"
#include "engine/shell/AppContext.h"
#include "engine/util/Random.h"
#include "engine/vector/GameVectors.h"
#include "game/config/ConfigReaders.h"
#include "game/config/ControllerNames.h"
#include "game/config/SoundCatalogue.h"
#include "game/screens/SpeechTrace.h"
#include "game/vector/ViewIds.h"

namespace Zelmo {
namespace {

// The bus whose wave speechTrace turns into the line at the face's mouth.
constexpr int kSpeechBus = 2;
// Set on the display only while the face's outline is drawn; the display's own thickness is put
// back afterwards.
constexpr float kFaceLineThickness = 10.0f;
// The face is drawn in the shape library at the size of the game's figures; the closing
// picture shows it this much larger, with its mouth where the trace of the words runs.
constexpr float kFaceEnlargement = 8.0f;
constexpr std::array<SoundCue, 5> kLostLines = {SoundCue::LostLine1, SoundCue::LostLine2, SoundCue::LostLine3,
                                                SoundCue::LostLine4, SoundCue::LostLine5};

}  // namespace

GameOverLogicView::GameOverLogicView(AppContext& context) : DrawingScreen(context, ViewIds::kScreenBase) {}

void GameOverLogicView::enter(const Game::LogicEntry&, const std::string& command) {
    // Any command but "WON" shows the lost ending.
    m_won = command == "WON";
    const GameTable game = readGameTable();
    showDrawing(m_won ? game.wonDrawing : game.lostDrawing, Controllers::kGameOver);
    Sound::SoundController& sound = m_context.soundController();
    sound.stopAll();
    m_musicHandle = sound.play(soundId(SoundCue::TitleMusic), 100, 0);
    // The chooser is drawn from on every entry, won or lost, and is given the table's size, 5.
    const uint32_t line = m_lineChooser.nextInt(uint32_t(kLostLines.size()));
    // A won game keeps 0 as its voice handle.
    m_lostVoice = m_won ? 0 : sound.play(soundId(kLostLines[line]), 100, 0);
}

std::string GameOverLogicView::update(float dtMs) {
    // The drawing waits while the words are being said.
    m_waiting = m_context.soundController().isValidHandle(m_lostVoice);
    // While waiting, play is not called, so the drawing's time stands still; it goes on from the
    // same point once the line's handle is no longer valid.
    if (!m_waiting) play(dtMs);
    // The screen tears itself down before it hands the command back, so the sounds are already
    // stopped when the next state enters.
    if (!m_command.empty()) leave("THIS");
    return m_command;
}

void GameOverLogicView::leave(const std::string&) {
    Sound::SoundController& sound = m_context.soundController();
    sound.stop(m_musicHandle);
    sound.stop(m_lostVoice);
    // Zeroed so that no handle of a finished showing lingers into the next.
    m_musicHandle = 0;
    m_lostVoice = 0;
    hideDrawing();
}

void GameOverLogicView::drawOverLayer(int layer, VectorDisplay& display) {
    // Only layer 0 of a lost game gets the face and the trace.
    if (layer != 0 || m_won) return;
    const float width = float(m_width);
    const float height = float(m_height);
    // The window's fit to the design size, as in this example: at 1920x1080 on a 1280x720 design e
    // = min(1.5, 1.5) = 1.5, and the scale below is 1.5 * 0.5 * 8 = 6.
    const float e = std::min(width / float(m_designWidth), height / float(m_designHeight));
    const float scale = e * 0.5f * kFaceEnlargement;
    const float cx = width * 0.47f;
    const float cy = height * 0.5f;
    const gfx::ViewId view = gfx::ViewId(ViewIds::kScreenBase);
    // The fill goes into the base view, under a pixel projection of the window with y counted from
    // the bottom.
    gfx::setViewTransform(view, gfx::ortho(0.0f, width, 0.0f, height, -1.0f, 100.0f, gfx::caps().homogeneousDepth));
    gfx::setViewRect(view, 0, 0, uint16_t(m_width), uint16_t(m_height));
    const GameVectors& shapes = GameVectors::instance();
    // The fill goes into the base view and the outline onto the layer's display.
    shapes.drawShapeFilled(view, m_program, 0, kLostFace, cx, cy, -1.0f, Util::Colour{}, scale, 0.0f);
    // The library's line thickness multiplies the display's: the face's lines are set outright.
    const float thickness = display.getThickness();
    display.setThickness(kFaceLineThickness);
    shapes.drawShape(display, 0, kLostFace, cx, cy, 1.0f, scale, 0, 0.0f);
    display.setThickness(thickness);

    const std::vector<TracePoint> trace =
        speechTrace(m_context.soundController().getBusWave(kSpeechBus), width, height, cx, cy, e);
    // With no points there is nothing to draw.
    if (trace.empty()) return;
    display.setDrawColor(1.0f, 1.0f, 1.0f, 1.0f);
    // The trace is drawn a second time one unit higher, which thickens the line.
    for (const float lift : {0.0f, 1.0f}) {
        display.beginDraw(trace.front().x, trace.front().y + lift, true);
        for (size_t i = 1; i < trace.size(); ++i) display.drawTo(trace[i].x, trace[i].y + lift);
        display.endDraw();
    }
}

std::vector<std::string> GameOverLogicView::shownInputs() const { return {Controllers::kGameOver}; }

}  // namespace Zelmo
