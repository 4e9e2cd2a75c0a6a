#include "game/screens/OptionsLogicView.h"

#include <algorithm>

#include "engine/shell/AppContext.h"
#include "engine/util/FlatText.h"
#include "engine/util/Text.h"
#include "game/config/ControllerNames.h"
#include "game/screens/MenuPages.h"
#include "game/screens/OptionChoices.h"
#include "game/vector/ViewIds.h"

namespace Zelmo {
namespace {

const std::string kPageEventPrefix = "OPT";
const std::string kDestructor = "DESTRUCTOR";
// The area of each page whose entering lights the page's first row, where the method scans.
const std::string kPageStart = "START";

// A step names the option by its value area, "PAGE<n>_VAL_" and the option's name, as the page
// showing it does.
std::string optionStepFault(const std::string& areaName) {
    if (isSteppableOption(areaName)) return "";
    for (int page = 0; page < OptionsLogicView::kPageCount; ++page) {
        const std::string setting = optionSettingOfArea(areaName, page);
        if (setting == areaName) continue;
        return isSteppableOption(setting) ? "" : "no option " + setting + " with values in the tuning table";
    }
    return "names no value area PAGE<n>_VAL_ of an option";
}

}  // namespace

OptionsLogicView::OptionsLogicView(AppContext& context)
    : ScreenFrame(context, {ViewIds::kScreenBase, ViewIds::kScreenMenu}) {}

OptionsLogicView::~OptionsLogicView() { leave(kDestructor); }

void OptionsLogicView::enter(const Game::LogicEntry&, const std::string&) {
    enterFrame(Controllers::kOptions, this);
    m_context.setAreaFilter(this);
    showPage();
    lightPageStart();
}

std::string OptionsLogicView::update(float) {
    if (!m_command.empty()) leave("THIS");
    return m_command;
}

void OptionsLogicView::leave(const std::string& reason) {
    if (!m_display && !m_text) return;
    m_context.setAreaFilter(nullptr);
    if (Input::InputController* controller = m_context.inputControllers().getCurrent()) controller->setPage(0);
    leaveFrame(reason != kDestructor && reason != Controllers::kOptions);
}

std::string OptionsLogicView::convert(const std::string& text) { return fillOptionLabels(text); }

bool OptionsLogicView::isRendered(const std::string& areaName) const { return isAreaOnPage(areaName, m_page); }

void OptionsLogicView::setActive(bool current) {
    ScreenFrame::setActive(current);
    EVT::EventReceiver<MenuPageEvent>::listen(current);
    EVT::EventReceiver<MenuOptionEvent>::listen(current);
    EVT::EventReceiver<GotoPageAreaEvent>::listen(current);
}

void OptionsLogicView::receive(const MenuPageEvent& event) {
    if (!Util::startsWith(Util::toStdString(event.parameter()), kPageEventPrefix)) return;
    m_page = stepPage(m_page, event.increase(), kPageCount);
    showPage();
}

void OptionsLogicView::receive(const MenuOptionEvent& event) {
    stepOption(optionSettingOfArea(Util::toStdString(event.parameter()), m_page), event.increase());
}

void OptionsLogicView::receive(const GotoPageAreaEvent& event) {
    if (Input::InputController* controller = m_context.inputControllers().getCurrent()) {
        controller->gotoArea(pageArea(Util::toStdString(event.area())));
    }
}

std::vector<std::string> OptionsLogicView::shownInputs() const { return {Controllers::kOptions}; }

std::optional<std::string> OptionsLogicView::actionFault(const Input::ActionId& action,
                                                         const std::vector<std::string>& areas) const {
    if (const auto turn = pageTurnFault(action, kPageEventPrefix)) return turn;
    const std::string& name = action.getName();
    if (name == "OPTION_INC" || name == "OPTION_DEC") return optionStepFault(action.getParam());
    if (name != "GOTO_PAGE_AREA") return std::nullopt;
    // The area is looked for on the page shown, whichever it is.
    for (int page = 0; page < kPageCount; ++page) {
        const std::string area = pagePrefix(page) + "_" + action.getParam();
        if (std::find(areas.begin(), areas.end(), area) == areas.end()) {
            return "no area " + area + " to go to on page " + std::to_string(page + 1);
        }
    }
    return "";
}

std::string OptionsLogicView::pageArea(const std::string& name) const { return pagePrefix(m_page) + "_" + name; }

// A page opens as a page turned to does: a scanning player's light is on its first row at once,
// not on nothing for a rest's length. The keyboard's light and the pointer's have no start: they
// wait for the player.
void OptionsLogicView::lightPageStart() {
    Input::InputController* controller = m_context.inputControllers().getCurrent();
    const std::string start = pageArea(kPageStart);
    if (controller && controller->getScreenAreaController().find(start)) controller->gotoArea(start);
}

void OptionsLogicView::showPage() {
    if (Input::InputController* controller = m_context.inputControllers().getCurrent()) controller->setPage(m_page + 1);
}

}  // namespace Zelmo
