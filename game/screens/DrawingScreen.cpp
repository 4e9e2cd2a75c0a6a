/*
 * Plays a vector drawing full screen as the context's renderer until it ends or a command arrives.
 * showDrawing must run first: it loads the drawing, makes one display per layer and installs the
 * renderer. play then advances the drawing each frame at the speed an IntroSpeedEvent sets, and
 * render draws every layer. hideDrawing releases all of it and clears the base view.
 * LogicReturnEvent commands are heard only while setActive(true) holds.
 */
#include "game/screens/DrawingScreen.h"

#include "engine/gfx/ColourQuad.h"
#include "engine/gfx/Gfx.h"
#include "engine/gfx/ShaderLoader.h"
#include "engine/shell/AppContext.h"
#include "engine/util/FlatText.h"
#include "game/config/ConfigReaders.h"
#include "game/screens/ScreenFrame.h"

namespace Zelmo {
namespace {

const std::string kDataFolder = "data";

}  // namespace

// Loads each drawing that the game table names once, up front, and discards the results.
void DrawingScreen::checkConfiguredDrawings() {
    const Vector::DrawingFactory factory(kDataFolder + "/VectorDrawing.fbs");
    const GameTable game = readGameTable();
    for (const std::string& name : {game.introDrawing, game.lostDrawing, game.wonDrawing}) {
        factory.create(kDataFolder + "/" + name, kMostLayer);
    }
}

DrawingScreen::DrawingScreen(AppContext& context, int baseView) : m_context(context), m_baseView(baseView) {}

DrawingScreen::~DrawingScreen() = default;

// The speed is kept for later drawings too, and it multiplies dtMs in play.
void DrawingScreen::receive(const IntroSpeedEvent& event) { m_speed = event.speed(); }

void DrawingScreen::setActive(bool current) { EVT::EventReceiver<LogicReturnEvent>::listen(current); }

// The last command received wins; play sets "DONE" only while no command is waiting.
void DrawingScreen::receive(const LogicReturnEvent& event) { m_command = Util::toStdString(event.command()); }

std::optional<std::string> DrawingScreen::actionFault(const Input::ActionId& action,
                                                      const std::vector<std::string>&) const {
    // An empty text passes INTRO_SPEED; nullopt makes receiverFault report any other action as one
    // this state takes no.
    if (action.getName() == "INTRO_SPEED") return "";
    return std::nullopt;
}

void DrawingScreen::showDrawing(const std::string& drawingName, const std::string& controller) {
    // The factory is made on the first call and kept for later drawings.
    if (!m_factory) m_factory = std::make_unique<Vector::DrawingFactory>(kDataFolder + "/VectorDrawing.fbs");
    m_drawing = m_factory->create(kDataFolder + "/" + drawingName, kMostLayer);
    m_text = std::make_unique<DrawVectorText>(1.0f, 1.0f, 512.0f);
    const Util::FrameGeometry& geometry = m_context.geometry();
    m_designWidth = geometry.designWidth;
    m_designHeight = geometry.designHeight;
    m_program = Game::shaderProgram(Game::kColourShaders);
    m_layerDisplays.clear();
    // Each layer from 0 to highestLayer gets its own run of views: for example, layer 2 starts at
    // kFirstDrawingLayer + 2 * kViewsPerDrawingLayer.
    for (int layer = 0; layer <= m_drawing->highestLayer(); ++layer) {
        m_layerDisplays.push_back(
            makeScreenDisplay(geometry.windowWidth, geometry.windowHeight,
                              ViewIds::kFirstDrawingLayer + ViewIds::kViewsPerDrawingLayer * layer, m_designWidth));
    }
    // resize needs the text and the displays made above, and it scales from the design size just
    // read.
    resize(geometry.windowWidth, geometry.windowHeight);
    m_context.inputControllers().setCurrent(controller);
    m_context.setRenderer(this);
    // The text is drawn again, and any command left from the previous drawing is dropped.
    m_waiting = false;
    m_command.clear();
}

// With m_speed 2, a 16 ms frame advances the drawing by 32 ms.
void DrawingScreen::play(float dtMs) {
    m_drawing->update(dtMs * m_speed);
    if (m_drawing->done() && m_command.empty()) m_command = "DONE";
}

void DrawingScreen::hideDrawing() {
    // The context stops using this as its renderer before the parts are released.
    m_context.setRenderer(nullptr);
    m_layerDisplays.clear();
    m_drawing.reset();
    m_text.reset();
    m_program = gfx::ProgramHandle();
    // The base view is cleared once at the last size, so nothing of the drawing stays on it.
    clearBaseView();
}

void DrawingScreen::clearBaseView() {
    const gfx::ViewId base = gfx::ViewId(m_baseView);
    gfx::setViewClear(base, gfx::Clear::Colour | gfx::Clear::Depth, 0x000000ff, 1.0f, 0);
    gfx::setViewRect(base, 0, 0, uint16_t(m_width), uint16_t(m_height));
    gfx::touch(base);
}

void DrawingScreen::resize(int width, int height) {
    m_width = width;
    m_height = height;
    // Line thickness scales with the window width over the design width: a 1920-wide window on a
    // 960 design draws lines twice as thick.
    const float widthRatio = float(width) / float(m_designWidth);
    for (auto& display : m_layerDisplays) {
        display->resize(uint16_t(width), uint16_t(height));
        display->setThicknessScale(widthRatio);
    }
    m_text->init(float(height), widthRatio, float(height) / float(m_designHeight));
}

void DrawingScreen::render(const Util::FrameGeometry& frame) {
    if (!m_drawing) return;
    // A change of window size is applied before drawing, using the design size held so far.
    if (frame.windowWidth != m_width || frame.windowHeight != m_height) resize(frame.windowWidth, frame.windowHeight);
    m_designWidth = frame.designWidth;
    m_designHeight = frame.designHeight;
    clearBaseView();
    for (size_t layer = 0; layer < m_layerDisplays.size(); ++layer) {
        VectorDisplay& display = *m_layerDisplays[layer];
        display.beginFrame();
        // While m_waiting is set, the drawing gets no text to draw.
        m_drawing->draw(int(layer), display, m_program, m_waiting ? nullptr : m_text.get(), m_speed);
        drawOverLayer(int(layer), display);
        display.endFrame(layer == 0);
    }
}

}  // namespace Zelmo
