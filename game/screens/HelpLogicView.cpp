/*
 * Runs the HELP state on top of ScreenFrame. enter opens the frame with the HELP controller and
 * makes this view the context's area filter, so that only the current page's areas are drawn and
 * reached. It then gives the figures a display of their own and tells the controller which page is
 * shown. Page-turn events whose parameter begins with "HELP" step m_page round both ends, and
 * drawPicture draws that page's figures from pageShapes. leave undoes all of this, and the
 * destructor calls leave with a reason of its own.
 */
#include "game/screens/HelpLogicView.h"

#include "engine/shell/AppContext.h"
#include "engine/util/FlatText.h"
#include "engine/util/Text.h"
#include "engine/vector/GameVectors.h"
#include "game/config/ControllerNames.h"
#include "game/screens/BoundInputs.h"
#include "game/screens/MenuPages.h"
#include "game/vector/ViewIds.h"

namespace Zelmo {
namespace {

// Passed by the destructor; with it, leave calls leaveFrame with false.
const std::string kDestructor = "DESTRUCTOR";

}  // namespace

// Indexed by m_page. Each figure is a shape id, x and y as fractions of the window, and a scale.
const std::array<std::vector<HelpLogicView::PageShape>, HelpLogicView::kPageCount>& HelpLogicView::pageShapes() {
    // The player with a blow and the shield; the power-ups; a robot, an arrow and the power-ups
    // its box may hold; a prisoner, a map terminal and the lift; a robot; a tower and a spinner.
    static const std::array<std::vector<PageShape>, kPageCount> s_shapes = {{
        {{26, 0.225f, 0.75f, 0.4f},
         {75, 0.225f, 0.55f, 0.4f},
         {78, 0.225f, 0.35f, 0.4f},
         {78, 0.225f, 0.35f, 0.4f},
         {118, 0.225f, 0.35f, 0.4f}},
        {{124, 0.225f, 0.75f, 0.4f}, {123, 0.225f, 0.55f, 0.4f}, {128, 0.225f, 0.35f, 0.4f}},
        {{4, 0.225f, 0.75f, 0.4f},
         {21, 0.225f, 0.55f, 0.4f},
         {124, 0.185f, 0.35f, 0.4f},
         {123, 0.225f, 0.35f, 0.4f},
         {128, 0.265f, 0.35f, 0.4f}},
        {{121, 0.225f, 0.75f, 0.4f}, {23, 0.225f, 0.55f, 0.4f}, {24, 0.225f, 0.35f, 0.4f}},
        {{0, 0.225f, 0.75f, 0.4f}, {19, 0.225f, 0.55f, 0.4f}, {1, 0.225f, 0.35f, 0.4f}},
        {{20, 0.225f, 0.75f, 0.4f}, {8, 0.225f, 0.55f, 0.4f}, {16, 0.225f, 0.35f, 0.4f}},
    }};
    // A function-local static, built on the first call and shared by every later one.
    return s_shapes;
}

HelpLogicView::HelpLogicView(AppContext& context)
    : ScreenFrame(context, {ViewIds::kScreenBase, ViewIds::kScreenMenu}) {}

// Leaving here undoes a screen destroyed while it is still entered; leave returns early when there
// is nothing to undo.
HelpLogicView::~HelpLogicView() { leave(kDestructor); }

void HelpLogicView::enter(const Game::LogicEntry&, const std::string&) {
    enterFrame(Controllers::kHelp, this);
    // From here on the context asks isRendered about each area.
    m_context.setAreaFilter(this);
    // Made afresh on each entry at the current window size, on a view of its own.
    m_pictureDisplay = makeScreenDisplay(m_width, m_height, ViewIds::kScreenPicture, m_designWidth);
    // m_page survives leave, so a later visit opens on the page last shown.
    showPage();
}

std::string HelpLogicView::update(float) {
    if (!m_command.empty()) leave("THIS");
    return m_command;
}

void HelpLogicView::leave(const std::string& reason) {
    // Does nothing when the frame holds neither a display nor a text writer, so a second leave,
    // such as the destructor's, changes nothing.
    if (!m_display && !m_text) return;
    m_context.setAreaFilter(nullptr);
    // Page 0 is set back on the controller; showPage otherwise sets it to the page counted from 1.
    if (Input::InputController* controller = m_context.inputControllers().getCurrent()) controller->setPage(0);
    m_pictureDisplay.reset();
    // leaveFrame's flag is false when the destructor leaves and when the reason is "HELP".
    leaveFrame(reason != kDestructor && reason != Controllers::kHelp);
}

std::string HelpLogicView::convert(const std::string& text) { return fillBoundInputs(text); }

bool HelpLogicView::isRendered(const std::string& areaName) const { return isAreaOnPage(areaName, m_page); }

void HelpLogicView::setActive(bool current) {
    ScreenFrame::setActive(current);
    EVT::EventReceiver<MenuPageEvent>::listen(current);
}

void HelpLogicView::receive(const MenuPageEvent& event) {
    // Turns for other screens, whose parameters begin otherwise, are ignored.
    if (!Util::startsWith(Util::toStdString(event.parameter()), Controllers::kHelp)) return;
    // Turns go round both ends: forward from page 5 gives 0, and backward from 0 gives 5.
    m_page = stepPage(m_page, event.increase(), kPageCount);
    showPage();
}

std::vector<std::string> HelpLogicView::shownInputs() const { return {Controllers::kHelp}; }

std::optional<std::string> HelpLogicView::actionFault(const Input::ActionId& action,
                                                      const std::vector<std::string>&) const {
    // Only page turns are judged here; every other action gets nothing back.
    return pageTurnFault(action, Controllers::kHelp);
}

// The pointer reaches only the page shown, as the eye does.
void HelpLogicView::showPage() {
    // m_page counts from 0 and the controller's pages from 1, so page 0 is the areas named
    // "PAGE1".
    if (Input::InputController* controller = m_context.inputControllers().getCurrent()) controller->setPage(m_page + 1);
}

void HelpLogicView::resize(int width, int height) {
    ScreenFrame::resize(width, height);
    if (m_pictureDisplay) {
        m_pictureDisplay->resize(uint16_t(width), uint16_t(height));
        // Line thickness follows the width: at 1920 wide on a 1280 design it is scaled by 1.5.
        m_pictureDisplay->setThicknessScale(float(width) / float(m_designWidth));
    }
}

void HelpLogicView::drawPicture() {
    // Nothing is drawn when another controller is current or before enter has made the display.
    if (m_context.inputControllers().getCurrentName() != Controllers::kHelp || !m_pictureDisplay) return;
    VectorDisplay& display = *m_pictureDisplay;
    const float ratio = float(m_width) / float(m_designWidth);
    const GameVectors& shapes = GameVectors::instance();
    display.beginFrame();
    for (const PageShape& each : pageShapes()[size_t(m_page)]) {
        // Here the position is a fraction of the window, and the size works out like this: a
        // figure of scale 0.4 in a window 1.5 times the design width is drawn at 0.4 * 2 * 1.5 =
        // 1.2.
        shapes.drawShape(display, 0, uint32_t(each.shape), float(m_width) * each.x, float(m_height) * each.y, 1.0f,
                         each.scale * kFigureEnlargement * ratio, 0, 0.0f);
    }
    display.endFrame(true);
}

}  // namespace Zelmo
