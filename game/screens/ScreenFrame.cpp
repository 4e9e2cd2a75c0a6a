/*
 * Sets up, resizes and tears down what each menu screen draws with: a vector display and a text
 * writer sized to the window, plus the current controller, label filler and optional vector input
 * renderer registered on the context. enterFrame must run before render can draw with them, and
 * leaveFrame unregisters from the context before freeing them. Each frame, render resizes if the
 * window changed, clears the base view, then lets the screen draw its picture. A LogicReturnEvent
 * stores its command for the screen's update to return.
 */
#include "game/screens/ScreenFrame.h"

#include "engine/gfx/Gfx.h"
#include "engine/inputrender/VectorInputRenderer.h"
#include "engine/shell/AppContext.h"
#include "engine/util/FlatText.h"
#include "game/config/GameOptions.h"
#include "game/config/InputMethods.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"

namespace Zelmo {
namespace {

constexpr float kTextSize = 512.0f;
constexpr float kLineThickness = 12.0f;

gfx::ViewId viewId(int view) { return gfx::ViewId(view); }

// The accessible methods keep the overlay's filled boxes: they read at a glance, and their
// countdowns fill the box as the time runs.
bool wantsVectorMenus() {
    // Vector menus need both the standard input method and a nonzero vectorMenus option; with
    // either missing, the context keeps whatever input renderer it has.
    return getPref(Setting::kInputMethod) == kStandardMethod && readGameOption(&GameOptions::vectorMenus) != 0.0f;
}

}  // namespace

std::unique_ptr<VectorDisplay> makeScreenDisplay(int width, int height, int view, int designWidth) {
    const gfx::Caps caps = gfx::caps();
    auto display = std::make_unique<VectorDisplay>(caps.originBottomLeft, caps.halfTexel ? 0.5f : 0.0f);
    display->init(1, uint16_t(width), uint16_t(height), view, 0);
    // Line thickness scales with the window's width over the design width: a 1920 wide window on a
    // 960 design doubles it.
    display->setThicknessScale(float(width) / float(designWidth));
    display->setThickness(kLineThickness);
    display->setBrightness(0);
    return display;
}

ScreenFrame::ScreenFrame(AppContext& context, Views views) : m_context(context), m_views(std::move(views)) {}

void ScreenFrame::setActive(bool current) { EVT::EventReceiver<LogicReturnEvent>::listen(current); }

void ScreenFrame::receive(const LogicReturnEvent& event) { m_command = Util::toStdString(event.command()); }

void ScreenFrame::enterFrame(const std::string& controller, Game::IStringConvertor* labels) {
    m_text = std::make_unique<DrawVectorText>(1.0f, 1.0f, kTextSize);
    m_context.inputControllers().setCurrent(controller);
    m_context.setRenderer(this);
    const Util::FrameGeometry& geometry = m_context.geometry();
    m_designWidth = geometry.designWidth;
    m_designHeight = geometry.designHeight;
    // The display does not exist yet here, so this only records the size and sets up the text; the
    // display below is made at that size.
    resize(geometry.windowWidth, geometry.windowHeight);
    m_display = makeScreenDisplay(m_width, m_height, m_views.display, m_designWidth);
    if (labels) m_context.setStringConvertor(labels);
    if (wantsVectorMenus()) {
        // The renderer draws on the display with the text, so it is made after both.
        m_context.setInputRenderer(std::make_unique<Vector::VectorInputRenderer>(*m_display, m_text.get()));
    }
    // Drops any choice left over from an earlier visit, so update returns nothing until a new
    // event arrives.
    m_command.clear();
}

void ScreenFrame::leaveFrame(bool clearBase) {
    // Unregistering first keeps render from running against the display and text freed below.
    m_context.setRenderer(nullptr);
    if (clearBase) clearBaseView();
    // The vector menus write with the text and draw on the display: they go first.
    m_context.setInputRenderer(nullptr);
    m_context.setStringConvertor(nullptr);
    m_text.reset();
    m_display.reset();
}

void ScreenFrame::clearBaseView() {
    const gfx::ViewId base = viewId(m_views.base);
    gfx::setViewClear(base, gfx::Clear::Colour | gfx::Clear::Depth, 0x000000ff, 1.0f, 0);
    gfx::setViewRect(base, 0, 0, uint16_t(m_width), uint16_t(m_height));
    gfx::touch(base);
}

void ScreenFrame::resize(int width, int height) {
    m_width = width;
    m_height = height;
    const float widthRatio = float(width) / float(m_designWidth);
    if (m_display) {
        m_display->resize(uint16_t(width), uint16_t(height));
        m_display->setThicknessScale(widthRatio);
    }
    // The text takes the height and both ratios: a 1080 high window on a 540 design gives a
    // vertical ratio of 2.
    if (m_text) m_text->init(float(height), widthRatio, float(height) / float(m_designHeight));
}

void ScreenFrame::render(const Util::FrameGeometry& frame) {
    // Resizes only when the window changed, so an unchanged frame does no extra work.
    if (frame.windowWidth != m_width || frame.windowHeight != m_height) resize(frame.windowWidth, frame.windowHeight);
    m_designWidth = frame.designWidth;
    m_designHeight = frame.designHeight;
    clearBaseView();
    drawPicture();
}

}  // namespace Zelmo
