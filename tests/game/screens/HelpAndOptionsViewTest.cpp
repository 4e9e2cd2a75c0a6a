/*
 * Checks the help and options screens against their controllers. Pages wrap and follow the
 * controller's own page; labels are filled from bindings and option values only while a screen
 * runs; value areas step their option. Each input method's shipped pages are also checked against
 * the tuning table and the help texts. The fixture adds empty HELP and OPTIONS controllers, and
 * loadShipped replaces one with a method's shipped page when a test needs real areas. Screen pages
 * count from 0, the controller's page is one more, and 0 there means every page is shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/util/Text.h"
#include "game/config/TuningTable.h"
#include "game/input/GetExternalTrigger.h"
#include "game/input/GlobalInputRefs.h"
#include "game/screens/HelpLogicView.h"
#include "game/screens/OptionChoices.h"
#include "game/screens/OptionsLogicView.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using Zelmo::HelpLogicView;
using Zelmo::OptionsLogicView;

// The help and options screens over their controllers: empty ones, or a method's shipped page.
class PagedScreenTest : public ScreenFixture {
protected:
    PagedScreenTest() {
        for (const char* page : {"HELP", "OPTIONS"}) {
            // Empty controllers, so the paging tests need no data files; real areas come only from
            // loadShipped.
            context.inputControllers().add(page, std::make_unique<Input::InputController>(page, nullptr, nullptr));
        }
        EXPECT_TRUE(Zelmo::loadTuningTable());
        Zelmo::installKeyBindings();
    }
    void TearDown() override {
        help.reset();
        options.reset();
        Zelmo::settings().clear();
        ScreenFixture::TearDown();
    }

    void loadShipped(const std::string& method, const std::string& page) {
        static Zelmo::GlobalInputRefs s_refs;
        // The references load once per run and are shared by every later call.
        static const bool s_loaded = s_refs.load("data/Accessibility.fbs", "data/accessibility");
        ASSERT_TRUE(s_loaded);
        Input::InputControllers& controllers = context.inputControllers();
        ASSERT_TRUE(controllers.loadSchema("data/InputConfig.fbs"));
        ASSERT_TRUE(controllers.load(page, "data/input/" + method + "/" + page + ".json", &s_refs));
    }
    Input::InputController& controller(const std::string& name) { return *context.inputControllers().find(name); }
    // While a screen runs this is its page plus one; after leaving, it is 0.
    int controllerPage(const std::string& name) { return controller(name).getScreenAreaController().getPage(); }

    std::unique_ptr<HelpLogicView> help = std::make_unique<HelpLogicView>(context);
    std::unique_ptr<OptionsLogicView> options = std::make_unique<OptionsLogicView>(context);
};

TEST_F(PagedScreenTest, HelpPagesGoRoundAndOnlyTheShownOneIsDrawnOrReached) {
    enter(*help, "TITLE");
    EXPECT_EQ(help->page(), 0);
    EXPECT_EQ(controllerPage("HELP"), 1);
    const struct {
        const char* action;
        const char* param;
        int page;
    } steps[] = {{"PAGE_DEC", "HELP", 5}, {"PAGE_INC", "HELP", 0}, {"PAGE_INC", "HELP_PAGES", 1},
                 {"PAGE_INC", "OPT", 1},  {"PAGE_DEC", "", 1},     {"PAGE_INC", "HELP", 2}};
    for (const auto& step : steps) {
        act(step.action, step.param);
        EXPECT_EQ(help->page(), step.page) << step.action << " " << step.param;
        EXPECT_EQ(controllerPage("HELP"), step.page + 1) << "the pointer reaches the page shown";
    }
    // Page 2 is shown, and its areas carry PAGE3 in their names; NEXT is drawn on every page.
    EXPECT_TRUE(help->isRendered("PAGE3_TEXT1"));
    EXPECT_FALSE(help->isRendered("PAGE2_TEXT1"));
    EXPECT_FALSE(help->isRendered("PAGE4_HEADING"));
    EXPECT_TRUE(help->isRendered("NEXT"));
}

TEST_F(PagedScreenTest, HelpShowsBoundControlsOnlyWhileItRuns) {
    Zelmo::setPref("INPUT_KEY_P", "KEY:UP");
    EXPECT_FALSE(fillsLabels(*help));
    enter(*help, "TITLE");
    EXPECT_TRUE(fillsLabels(*help));
    // Only a bound placeholder is filled: [KEY:P] names the binding set above, and [SPACE] stays
    // as written.
    EXPECT_EQ(help->convert("PUNCH [KEY:P] [SPACE]"), "PUNCH UP [SPACE]");
}

TEST_F(PagedScreenTest, LeavingTheHelpKeepsItsPageForTheNextVisit) {
    enter(*help, "TITLE");
    act("PAGE_DEC", "HELP");
    act("LOGIC_RETURN", "BACK");
    EXPECT_EQ(help->update(16), "BACK");
    EXPECT_EQ(help->display(), nullptr);
    EXPECT_EQ(controllerPage("HELP"), 0) << "the controller shows every page again";
    help->setActive(false);
    act("PAGE_INC", "HELP");
    // A page turn after setActive(false) is ignored, and the next visit starts on page 5 with the
    // controller on 6.
    EXPECT_EQ(help->page(), 5) << "not turned while another state runs";
    enter(*help, "TITLE");
    EXPECT_EQ(help->page(), 5);
    EXPECT_EQ(controllerPage("HELP"), 6);
}

TEST_F(PagedScreenTest, OptionsPagesGoRoundWithTheControllerAndAreKeptBetweenVisits) {
    enter(*options, "TITLE");
    EXPECT_EQ(controllerPage("OPTIONS"), 1);
    // There are four option pages: DEC from 0 wraps to 3. OPT and OPTIONS turn them, and HELP does
    // not.
    act("PAGE_DEC", "OPT");
    EXPECT_EQ(options->page(), 3);
    EXPECT_EQ(controllerPage("OPTIONS"), 4);
    act("PAGE_INC", "OPT");
    EXPECT_EQ(options->page(), 0);
    act("PAGE_INC", "HELP");  // another screen's pages
    EXPECT_EQ(options->page(), 0);
    act("PAGE_INC", "OPTIONS");
    EXPECT_EQ(options->page(), 1);
    // Only page 1's areas, named PAGE2, are drawn; BACK is on every page.
    EXPECT_FALSE(options->isRendered("PAGE1_VAL_PLAYER_LIVES"));
    EXPECT_TRUE(options->isRendered("PAGE2_VAL_PUNCH_DMG"));
    EXPECT_TRUE(options->isRendered("BACK"));
    act("LOGIC_RETURN", "BACK");
    EXPECT_EQ(options->update(16), "BACK");
    EXPECT_EQ(controllerPage("OPTIONS"), 0);
    options->setActive(false);
    enter(*options, "TITLE");
    EXPECT_EQ(options->page(), 1);
    EXPECT_EQ(controllerPage("OPTIONS"), 2);
}

TEST_F(PagedScreenTest, ValueAreasStepTheirOptionWhileTheirPageIsShown) {
    Zelmo::setPref("OPT_PLAYER_LIVES", "0");
    enter(*options, "TITLE");
    // The stored value is an index into the option's choices: 0 shows 3 lives and 1 shows 5. From
    // 1, two steps down reach 0 and then wrap to 3, the last of four.
    EXPECT_EQ(options->convert("LIVES [OPT_PLAYER_LIVES]"), "LIVES 3");
    act("OPTION_INC", "PAGE1_VAL_PLAYER_LIVES");
    EXPECT_EQ(Zelmo::getPref("OPT_PLAYER_LIVES"), "1");
    EXPECT_EQ(options->convert("LIVES [OPT_PLAYER_LIVES]"), "LIVES 5");
    act("OPTION_DEC", "PAGE1_VAL_PLAYER_LIVES");
    act("OPTION_DEC", "PAGE1_VAL_PLAYER_LIVES");
    EXPECT_EQ(Zelmo::getPref("OPT_PLAYER_LIVES"), "3") << "back from the first value to the last";
    // Steps are ignored for an area of a page not shown and for an option that does not exist; the
    // latter also creates no setting.
    act("OPTION_INC", "PAGE2_VAL_PLAYER_LIVES");  // not the page shown
    act("OPTION_INC", "PAGE1_VAL_NO_SUCH_OPTION");
    EXPECT_EQ(Zelmo::getPref("OPT_PLAYER_LIVES"), "3");
    EXPECT_EQ(Zelmo::settings().count("PREF_OPT_NO_SUCH_OPTION"), 0u);
    options->setActive(false);
    act("OPTION_INC", "PAGE1_VAL_PLAYER_LIVES");
    EXPECT_EQ(Zelmo::getPref("OPT_PLAYER_LIVES"), "3") << "not stepped while another state runs";
    options->leave("THIS");
    EXPECT_FALSE(fillsLabels(*options)) << "filled while another state runs";
}

TEST_F(PagedScreenTest, GoingToAnAreaOfThePageShown) {
    loadShipped("ONESWITCH", "OPTIONS");
    enter(*options, "TITLE");
    // The shown page's prefix is added to the name: NEXT on page 0 lights PAGE1_NEXT, and BACK
    // after one turn lights PAGE2_BACK.
    act("GOTO_PAGE_AREA", "NEXT");
    EXPECT_EQ(controller("OPTIONS").getCurrentAreaName(), "PAGE1_NEXT");
    act("PAGE_INC", "OPT");
    act("GOTO_PAGE_AREA", "BACK");
    EXPECT_EQ(controller("OPTIONS").getCurrentAreaName(), "PAGE2_BACK");
}

// Every option of the tuning table has one value area in each method's pages, and every value
// area names an option: a typo in the pages would show a value that never changes.
TEST_F(PagedScreenTest, TheShippedPagesStepEveryOptionOnce) {
    for (const std::string method : {"STANDARD", "ONEKEY", "ONESWITCH", "HEADTRACKER"}) {
        loadShipped(method, "OPTIONS");
        // A multiset, so an option stepped by two areas counts 2 and fails the check below.
        std::multiset<std::string> stepped;
        for (const auto& area : controller("OPTIONS").getScreenAreaController().getAreas()) {
            const std::string& name = area->getName();
            if (name.find("_VAL_") == std::string::npos) continue;
            // Area names start with "PAGE" and a digit: "PAGE1_VAL_PLAYER_LIVES" has '1' at index
            // 4 and gives page 0.
            const int page = name[4] - '1';
            const std::string setting = Zelmo::optionSettingOfArea(name, page);
            stepped.insert(setting);
            // From index 0 each option must step forward, and its area's label must be exactly
            // that option's placeholder.
            Zelmo::setPref(setting, "0");
            EXPECT_TRUE(Zelmo::stepOption(setting, true)) << method << " " << name;
            EXPECT_EQ(area->getLabel(), "[" + setting + "]") << method << " " << name;
        }
        for (const auto& option : Zelmo::gameOptionNames()) {
            EXPECT_EQ(stepped.count("OPT_" + option), 1u) << method << " " << option;
        }
    }
}

// Played a slower way, levels 6 to 8 are lost at the options the game comes with: the help of
// each of those ways says, in one of its texts, which options make them gentler and to what, as
// the options screen names them.
TEST_F(PagedScreenTest, TheSlowerWaysHelpNamesTheOptionsThatMakeTheLaterLevelsGentler) {
    for (const std::string method : {"ONEKEY", "ONESWITCH", "HEADTRACKER"}) {
        SCOPED_TRACE(method);
        loadShipped(method, "OPTIONS");
        loadShipped(method, "HELP");
        std::vector<std::string> named;
        for (const std::string option : {"BEAM_DMG", "STRIKE_DMG", "PARTICLE_DMG"}) {
            for (const auto& area : controller("OPTIONS").getScreenAreaController().getAreas()) {
                // Each label area ending in the option's name gives the name the options screen
                // shows, with every "$<" removed before it is looked for in the help.
                if (Util::endsWith(area->getName(), "_LABEL_" + option)) {
                    named.push_back(Util::replaceAll(area->getLabel(), "$<", ""));
                }
            }
            // The value that takes the damage away.
            for (int index = 0; index < 8 && Zelmo::getOptionValue(option) != 0.0f; ++index) {
                Zelmo::setPref("OPT_" + option, std::to_string(index));
            }
            ASSERT_EQ(Zelmo::getOptionValue(option), 0.0f) << option << " has no value without damage";
            named.push_back(Zelmo::fillOptionLabels("[OPT_" + option + "]"));
        }
        // There are six texts, a name then a value for each of three options, so named[0], [2] and
        // [4] are names and [1], [3] and [5] are values.
        ASSERT_EQ(named.size(), 6u);
        bool said = false;
        for (const auto& area : controller("HELP").getScreenAreaController().getAreas()) {
            const std::string& words = area->getLabel();
            // One help area must hold all six; said stays true once any area does.
            said = said || std::all_of(named.begin(), named.end(),
                                       [&](const std::string& name) { return words.find(name) != std::string::npos; });
        }
        EXPECT_TRUE(said) << "no help text names " << named[0] << ", " << named[2] << " and " << named[4] << " at "
                          << named[1];
    }
}

}  // namespace
