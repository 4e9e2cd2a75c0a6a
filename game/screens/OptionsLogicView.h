#pragma once
#include <string>

#include "engine/input/IRenderAreaNameFilter.h"
#include "engine/inputrender/StringConvertor.h"
#include "game/input/ActionReceiver.h"
#include "game/screens/ScreenFrame.h"

namespace Zelmo {

// The OPTIONS state: four pages of the game options, the areas of the "OPTIONS" controller one
// page's at a time. Each option's value area steps it forwards or backwards through its values;
// the labels show the chosen values, and the choice is kept in the option's setting. The page
// shown last is shown again on the next visit.
class OptionsLogicView : public ScreenFrame,
                         public Game::IStringConvertor,
                         public IActionReceiver,
                         public Input::IRenderAreaNameFilter,
                         public EVT::QuietReceiver<MenuPageEvent>,
                         public EVT::QuietReceiver<MenuOptionEvent>,
                         public EVT::QuietReceiver<GotoPageAreaEvent> {
public:
    static constexpr int kPageCount = 4;

    explicit OptionsLogicView(AppContext& context);
    ~OptionsLogicView() override;

    void enter(const Game::LogicEntry& previous, const std::string& command) override;
    std::string update(float dtMs) override;
    void leave(const std::string& reason) override;

    // "[OPT_...]" shows the option's chosen value.
    std::string convert(const std::string& text) override;
    // Areas of the other pages are neither drawn nor reached.
    bool isRendered(const std::string& areaName) const override;
    void setActive(bool current) override;
    using ScreenFrame::receive;
    // "OPT..." turns the page.
    void receive(const MenuPageEvent& event) override;
    // Steps the option of the value area named; an area that names no option is ignored.
    void receive(const MenuOptionEvent& event) override;
    // Goes to the area of that name on the page shown ("NEXT" is "PAGE2_NEXT" on page 2).
    void receive(const GotoPageAreaEvent& event) override;

    // Its own controller; page turns ("OPT..."), option steps of a value area of an option with
    // values, and going to an area that each page has.
    std::vector<std::string> shownInputs() const override;
    std::optional<std::string> actionFault(const Input::ActionId& action,
                                           const std::vector<std::string>& areas) const override;

    int page() const { return m_page; }

private:
    void showPage();
    void lightPageStart();
    // The area of that name on the page shown ("NEXT" is "PAGE2_NEXT" on page 2).
    std::string pageArea(const std::string& name) const;

    int m_page = 0;
};

}  // namespace Zelmo
