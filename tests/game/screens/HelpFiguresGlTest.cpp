// Each help page of each way to play on OpenGL, in the window the game opens, words and figures
// drawn as the frame loop draws them: every figure the page's words talk about lies on the page,
// and its lines are lit there as they are when it is drawn alone in that place. The pages are
// kept in $ZELMO_PICTURES ("help-METHOD-PAGE.png").
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/Gfx.h"
#include "engine/input/InputControllers.h"
#include "engine/shell/AppContext.h"
#include "engine/vector/GameVectors.h"
#include "engine/vg/Context.h"
#include "game/config/Config.h"
#include "game/config/ConfigReaders.h"
#include "game/config/SettingKeys.h"
#include "game/config/Settings.h"
#include "game/config/TuningTable.h"
#include "game/input/GetExternalTrigger.h"
#include "game/input/GlobalInputRefs.h"
#include "game/input/InputAction.h"
#include "game/input/InputActionHandler.h"
#include "game/screens/HelpLogicView.h"
#include "game/screens/ScreenFrame.h"
#include "game/vector/ShapeLibrary.h"
#include "game/vector/ViewIds.h"
#include "tests/engine/gfx/GlContext.h"
#include "tests/engine/gfx/PicturePng.h"
#include "tests/engine/gfx/ReadBackTarget.h"

namespace {

using Zelmo::HelpLogicView;

constexpr int kHelpWidth = 960, kHelpHeight = 720;
constexpr int kHelpDesignWidth = 640, kHelpDesignHeight = 480;
constexpr int kHelpFrames = 6;
// Red, green and blue together: where a figure's line runs when drawn alone, and the least that
// the page must show there (a line's glow fades towards its edges).
constexpr int kFigureLine = 240, kShownLit = 90;
// A figure drawn alone lights at least this many pixels of the page.
constexpr int kLeastFigurePixels = 60;

struct Figure {
    const char* what;
    int shape;
};

// The figures that each page's words talk about.
const std::array<std::vector<Figure>, HelpLogicView::kPageCount>& pageFigures() {
    static const std::array<std::vector<Figure>, HelpLogicView::kPageCount> s_figures = {{
        {{"the player", 26}, {"a blow", 75}, {"the shield", 78}, {"the shield held", 118}},
        {{"the power punch", 124}, {"the armour", 123}, {"the fish", 128}},
        {{"a robot", 4}, {"an arrow", 21}, {"the power punch", 124}, {"the armour", 123}, {"the fish", 128}},
        {{"a prisoner", 121}, {"a map terminal", 23}, {"the lift", 24}},
        {{"the health bar", 0}, {"an arrow", 19}, {"a robot", 1}},
        {{"an arrow", 20}, {"a tower", 8}, {"a spinner", 16}},
    }};
    return s_figures;
}

using Picture = std::vector<uint8_t>;  // RGBA, the bottom row first

int lightAt(const Picture& picture, size_t pixel) {
    return int(picture[pixel * 4]) + int(picture[pixel * 4 + 1]) + int(picture[pixel * 4 + 2]);
}

class HelpFigures : public GlTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(Zelmo::loadConfig(Zelmo::kDefaultConfigName, "no-preferences-for-the-help.cfg"));
        ASSERT_TRUE(Zelmo::loadTuningTable());
        Zelmo::setDefaultOptions();
        std::string error;
        ASSERT_TRUE(Zelmo::initShapeLibrary(error)) << error;
        Zelmo::installKeyBindings();
        Zelmo::setPref(Zelmo::Setting::kInputMethod, GetParam());

        context = std::make_unique<AppContext>(false, kHelpDesignWidth, kHelpDesignHeight, true, 60, 0);
        context->setWindowSize(kHelpWidth, kHelpHeight);
        static Zelmo::GlobalInputRefs s_helpRefs;
        static const bool s_loaded = s_helpRefs.load("data/Accessibility.fbs", "data/accessibility");
        ASSERT_TRUE(s_loaded);
        Input::InputControllers& controllers = context->inputControllers();
        ASSERT_TRUE(controllers.loadSchema("data/InputConfig.fbs"));
        ASSERT_TRUE(controllers.load("HELP", std::string("data/input/") + GetParam() + "/HELP.json", &s_helpRefs));
        overlay = std::make_unique<vg::Context>(ViewIds::kOverlay);
        for (const auto& font : Zelmo::readFonts()) overlay->createFont(font.name, font.path);
        context->setOverlayWithoutWindow(overlay.get());
        actions = std::make_unique<Zelmo::InputActionHandler>(context.get());
        target = gfx::createFrameBuffer(kHelpWidth, kHelpHeight, gfx::TextureFormat::RGBA8, gfx::Sampler::Point);
        gfx::setWindowTarget(target);
    }

    void TearDown() override {
        actions.reset();
        if (context) context->setOverlayWithoutWindow(nullptr);
        overlay.reset();
        context.reset();
        gfx::setWindowTarget(gfx::FrameBufferHandle());
        gfx::destroy(target);
        Zelmo::unloadConfig();
        Zelmo::settings().clear();
        GlTest::TearDown();
    }

    // The help turned to the page (counted from 0) and drawn frame after frame as the loop draws it.
    Picture helpPage(int page) {
        HelpLogicView help(*context);
        Game::LogicEntry title;
        title.name = "TITLE";
        help.setActive(true);
        help.enter(title, "");
        for (int turn = 0; turn < page; ++turn) actions->handleAction(Zelmo::readAction("PAGE_INC", "HELP"));
        EXPECT_EQ(help.page(), page);
        for (int i = 0; i < kHelpFrames; ++i) {
            context->render(16.0f);
            gfx::frame();
        }
        Picture picture = readBack(target, kHelpWidth, kHelpHeight);
        help.setActive(false);
        return picture;
    }

    // The figure alone on black, where the help places it and as large, on a display made as
    // the screens make theirs.
    Picture figureAlone(const HelpLogicView::PageShape& figure) {
        std::unique_ptr<VectorDisplay> display =
            Zelmo::makeScreenDisplay(kHelpWidth, kHelpHeight, ViewIds::kScreenPicture, kHelpDesignWidth);
        for (int i = 0; i < kHelpFrames; ++i) {
            gfx::setViewRect(ViewIds::kScreenBase, 0, 0, kHelpWidth, kHelpHeight);
            gfx::setViewClear(ViewIds::kScreenBase, gfx::Clear::Colour | gfx::Clear::Depth, 0x000000ff, 1.0f, 0);
            gfx::touch(ViewIds::kScreenBase);
            display->beginFrame();
            GameVectors::instance().drawShape(*display, 0, uint32_t(figure.shape), kHelpWidth * figure.x,
                                              kHelpHeight * figure.y, 1.0f, figureScale(figure), 0, 0.0f);
            display->endFrame(true);
            gfx::frame();
        }
        return readBack(target, kHelpWidth, kHelpHeight);
    }

    static float figureScale(const HelpLogicView::PageShape& figure) {
        return figure.scale * HelpLogicView::kFigureEnlargement * float(kHelpWidth) / float(kHelpDesignWidth);
    }

    // Drawn alone, each figure looks the same in every way to play.
    Picture figureAloneOnce(int page, size_t entry) {
        static std::map<std::pair<int, size_t>, Picture> s_drawn;
        auto found = s_drawn.find({page, entry});
        if (found == s_drawn.end()) {
            found = s_drawn.emplace(std::make_pair(page, entry), figureAlone(HelpLogicView::pageShapes()[page][entry]))
                        .first;
        }
        return found->second;
    }

    std::unique_ptr<AppContext> context;
    std::unique_ptr<vg::Context> overlay;
    std::unique_ptr<Zelmo::InputActionHandler> actions;
    gfx::FrameBufferHandle target;
};

TEST_P(HelpFigures, EveryFigureThePageTalksAboutIsDrawnOnIt) {
    const GameVectors& shapes = GameVectors::instance();
    for (int page = 0; page < HelpLogicView::kPageCount; ++page) {
        SCOPED_TRACE("help page " + std::to_string(page + 1));
        const Picture shown = helpPage(page);
        keepPicture(std::string("help-") + GetParam() + "-" + std::to_string(page + 1) + ".png", shown, kHelpWidth,
                    kHelpHeight);
        const std::vector<HelpLogicView::PageShape>& placed = HelpLogicView::pageShapes()[size_t(page)];
        for (const Figure& figure : pageFigures()[size_t(page)]) {
            SCOPED_TRACE(figure.what);
            const auto entry = std::find_if(placed.begin(), placed.end(), [&](const HelpLogicView::PageShape& each) {
                return each.shape == figure.shape;
            });
            ASSERT_TRUE(entry != placed.end()) << "the page shows no figure of shape " << figure.shape;
            const GameVectors::Shape* shape = shapes.shape(uint32_t(figure.shape), 0);
            ASSERT_NE(shape, nullptr) << "the shape library has no shape " << figure.shape;

            // Its lines' extent, in window pixels, lies within the window.
            const float scale = figureScale(*entry);
            const float left = kHelpWidth * entry->x + shape->bbox.x * scale;
            const float bottom = kHelpHeight * entry->y + shape->bbox.y * scale;
            EXPECT_GE(left, 0) << "off the page";
            EXPECT_GE(bottom, 0) << "off the page";
            EXPECT_LE(left + shape->bbox.w * scale, kHelpWidth) << "off the page";
            EXPECT_LE(bottom + shape->bbox.h * scale, kHelpHeight) << "off the page";

            // The page lights every pixel that the figure's lines light when drawn alone there.
            const Picture alone = figureAloneOnce(page, size_t(entry - placed.begin()));
            int lines = 0, shownToo = 0;
            for (size_t pixel = 0; pixel < size_t(kHelpWidth) * kHelpHeight; ++pixel) {
                if (lightAt(alone, pixel) < kFigureLine) continue;
                ++lines;
                if (lightAt(shown, pixel) >= kShownLit) ++shownToo;
            }
            EXPECT_GE(lines, kLeastFigurePixels) << "drawn alone in its place, the figure lights nothing on the page";
            EXPECT_GE(shownToo, lines * 9 / 10) << "the page does not show the figure's lines where it belongs";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachWay, HelpFigures, ::testing::Values("STANDARD", "ONEKEY", "ONESWITCH", "HEADTRACKER"));

}  // namespace
