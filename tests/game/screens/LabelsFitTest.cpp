// Every label of every screen's input areas, in every way to play, drawn as the player sees it in
// the smallest window the settings take and in full HD: inside its box, and with its words whole
// (a word cut over two lines reads as two). STANDARD's pages are drawn by the overlay and by the
// line menus alike, since the player can turn either on. The words of the intro's and the game
// over's pictures stand clear of the areas those screens lay over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/AreaStyle.h"
#include "engine/input/InputControllers.h"
#include "engine/input/ScreenArea.h"
#include "engine/inputrender/InputRenderer.h"
#include "engine/inputrender/LabelAlignment.h"
#include "engine/inputrender/VectorInputRenderer.h"
#include "engine/util/Colour.h"
#include "engine/vector/DrawingFactory.h"
#include "engine/vector/DrawingLibrary.h"
#include "engine/vector/VectorDisplay.h"
#include "engine/vg/Context.h"
#include "game/config/Config.h"
#include "game/config/ConfigReaders.h"
#include "game/config/SettingChecks.h"
#include "game/config/Settings.h"
#include "game/config/TuningTable.h"
#include "game/input/GetExternalTrigger.h"
#include "game/input/GlobalInputRefs.h"
#include "game/screens/BoundInputs.h"
#include "game/screens/ControlBindings.h"
#include "game/screens/OptionChoices.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/TitleSettings.h"
#include "game/vector/DrawVectorText.h"
#include "game/vector/ShapeLibrary.h"
#include "game/vector/ViewIds.h"
#include "tests/engine/gfx/RecordingTest.h"

namespace {

struct WindowSize {
    int width, height;
};
// The smallest window, the one the game opens first and full HD.
const WindowSize kFitWindows[] = {{Zelmo::kLeastWindowWidth, Zelmo::kLeastWindowHeight}, {960, 720}, {1920, 1080}};
const char* const kFitMethods[] = {"STANDARD", "ONEKEY", "ONESWITCH", "HEADTRACKER"};
const char* const kFitPages[] = {"INTRO",    "TITLE", "SETTINGS", "HELP",    "OPTIONS",
                                 "CONTROLS", "GAME",  "PAUSE",    "GAMEOVER"};
// The menus, which STANDARD draws in lines when the player keeps the line menus on.
const char* const kLineMenuPages[] = {"TITLE", "SETTINGS", "HELP", "OPTIONS", "CONTROLS", "PAUSE"};
// The picture screens and the words of their drawings.
const char* const kPictureInputs[] = {"INTRO", "GAMEOVER", "GAMEOVER"};

// The labels filled in as the screens fill them, at the bindings and options the game comes with
// and the longest values the settings page shows.
class ShownLabels : public Game::IStringConvertor {
public:
    std::string convert(const std::string& text) override {
        Zelmo::SettingsValues widest;
        widest.masterPercent = widest.effectsPercent = widest.musicPercent = widest.speechPercent = 100;
        widest.windowWidth = 1920;
        widest.windowHeight = 1080;
        widest.fullscreen = true;
        const std::string filled = Zelmo::fillSettingsLabels(
            Zelmo::fillOptionLabels(Zelmo::fillControlLabels(Zelmo::fillBoundInputs(text))), widest);
        // The controls' request for a new input, for the control of the longest name.
        return filled == "[CAPTURE_HINT]" ? "PRESS THE NEW KEY OR BUTTON FOR SHIELD" : filled;
    }
};

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Whether rows of these many glyphs each hold whole words, in order: a space draws no glyph.
bool rowsHoldWholeWords(const std::vector<size_t>& rowGlyphs, const std::vector<std::string>& words) {
    size_t word = 0;
    for (size_t glyphs : rowGlyphs) {
        while (glyphs > 0 && word < words.size() && words[word].size() <= glyphs) glyphs -= words[word++].size();
        if (glyphs != 0) return false;
    }
    return word == words.size();
}

struct OverlayVertex {
    float x, y;
    float u, v;
    uint32_t abgr;
};

class LabelsFit : public RecordingTest {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(Zelmo::loadConfig(Zelmo::kDefaultConfigName, "no-preferences-for-the-labels.cfg"));
        ASSERT_TRUE(Zelmo::loadTuningTable());
        Zelmo::setDefaultOptions();
        std::string error;
        ASSERT_TRUE(Zelmo::initShapeLibrary(error)) << error;
        Zelmo::installKeyBindings();
    }
    static void TearDownTestSuite() {
        Zelmo::unloadConfig();
        Zelmo::settings().clear();
    }

    void SetUp() override {
        RecordingTest::SetUp();
        overlay = std::make_unique<vg::Context>(ViewIds::kOverlay);
        for (const auto& font : Zelmo::readFonts()) overlay->createFont(font.name, font.path);
        static Zelmo::GlobalInputRefs s_refs;
        static const bool s_loaded = s_refs.load("data/Accessibility.fbs", "data/accessibility");
        ASSERT_TRUE(s_loaded);
        refs = &s_refs;
        ASSERT_TRUE(controllers.loadSchema("data/InputConfig.fbs"));
    }
    void TearDown() override {
        overlay.reset();
        RecordingTest::TearDown();
    }

    Input::InputController& page(const std::string& method, const std::string& name) {
        const std::string id = method + "/" + name;
        if (controllers.find(id) == nullptr) {
            EXPECT_TRUE(controllers.load(id, "data/input/" + id + ".json", refs)) << id;
        }
        return *controllers.find(id);
    }

    static Util::FrameGeometry frameOf(const WindowSize& window) {
        const Zelmo::GameTable game = Zelmo::readGameTable();
        return {window.width, window.height, game.designWidth, game.designHeight, window.width, window.height};
    }

    // The area alone in a controller, as the page draws it lit or not.
    static std::unique_ptr<Input::InputController> alone(const Input::IScreenArea& shipped, bool lit) {
        auto controller = std::make_unique<Input::InputController>("ALONE", nullptr, nullptr);
        auto area = std::make_unique<Input::ScreenArea>(shipped.getName());
        const Input::AreaRect rect = shipped.getRect();
        area->setMode(1);
        area->setRect(rect.x, rect.y, rect.width, rect.height);
        area->setLabel(shipped.getLabel());
        area->setStyle(styleOf(shipped, lit));
        controller->getScreenAreaController().add(std::move(area));
        return controller;
    }

    static const std::string& styleOf(const Input::IScreenArea& area, bool lit) {
        return lit && !area.getSelStyle().empty() ? area.getSelStyle() : area.getStyle();
    }

    static bool hasWords(const Input::IScreenArea& area) {
        return !area.getLabel().empty() && area.getLabel() != "*FILLAREA*";
    }

    // The overlay's glyphs of the area's words: whether they lie inside its box and hold whole
    // words, row by row; empty when they do.
    std::string overlayFault(const Input::IScreenArea& area, bool lit, const Util::FrameGeometry& frame) {
        const std::unique_ptr<Input::InputController> controller = alone(area, lit);
        overlay->beginFrame(frame.windowWidth, frame.windowHeight, 1.0f);
        renderer.render(*controller, &labels, *overlay, frame);
        EXPECT_TRUE(overlay->endFrame());
        gfx::frame();
        const uint32_t colour = Util::rgbaToAbgr(Input::parseAreaStyle(styleOf(area, lit)).colour);
        const Input::AreaRect rect = area.getRect();
        const float left = float(frame.windowWidth) * rect.x / 100,
                    right = left + float(frame.windowWidth) * rect.width / 100;
        const float top = float(frame.windowHeight) * rect.y / 100,
                    bottom = top + float(frame.windowHeight) * rect.height / 100;
        const std::vector<OverlayVertex> vertices = indexedVertices<OverlayVertex>(ViewIds::kOverlay);
        std::vector<size_t> rowGlyphs;
        float lastX = 1e9f;
        // Each glyph is a quad of two triangles, laid row after row from the left.
        for (size_t quad = 0; quad + 6 <= vertices.size(); quad += 6) {
            if (vertices[quad].abgr != colour) continue;
            for (size_t corner = quad; corner < quad + 6; ++corner) {
                const OverlayVertex& v = vertices[corner];
                if (v.x < left - 0.5f || v.x > right + 0.5f || v.y < top - 0.5f || v.y > bottom + 0.5f) {
                    return "a glyph outside the box";
                }
            }
            if (vertices[quad].x < lastX) rowGlyphs.push_back(0);
            ++rowGlyphs.back();
            lastX = vertices[quad].x;
        }
        const std::vector<std::string> words = wordsOf(Input::alignLabel(labels.convert(area.getLabel())).text);
        if (!rowsHoldWholeWords(rowGlyphs, words)) return "a word cut over two lines";
        return "";
    }

    Input::InputControllers controllers;
    Zelmo::GlobalInputRefs* refs = nullptr;
    std::unique_ptr<vg::Context> overlay;
    Game::InputRenderer renderer;
    ShownLabels labels;
};

TEST_F(LabelsFit, EveryLabelOfEveryPageLiesInItsBoxWithItsWordsWhole) {
    for (const WindowSize& window : kFitWindows) {
        const Util::FrameGeometry frame = frameOf(window);
        for (const char* method : kFitMethods) {
            for (const char* name : kFitPages) {
                for (const auto& area : page(method, name).getScreenAreaController().getAreas()) {
                    if (!hasWords(*area)) continue;
                    for (const bool lit : {false, true}) {
                        EXPECT_EQ(overlayFault(*area, lit, frame), "")
                            << window.width << " x " << window.height << ", " << method << " " << name << " "
                            << area->getName() << (lit ? " lit" : "") << " \"" << labels.convert(area->getLabel())
                            << "\"";
                    }
                }
            }
        }
    }
}

// The game's vector font, noting what the line menus write and where it lands.
class NotingVectorText : public Vector::IDrawVectorText {
public:
    struct Written {
        std::string text;
        Vector::VectorTextStyle style;
        Vector::TextRect rect;  // window pixels, y upward
    };

    int lineHeight(float scale) override { return m_font.lineHeight(scale); }
    Vector::TextRect& measure(Vector::TextRect& out, const Vector::VectorTextStyle& style,
                              const std::string& text) override {
        return m_font.measure(out, style, text);
    }
    Vector::TextRect& draw(Vector::TextRect& out, VectorDisplay* display, const Vector::VectorTextStyle& style,
                           const std::string& text, const ScopeSweep* sweep, gfx::ProgramHandle fill) override {
        m_font.draw(out, display, style, text, sweep, fill);
        written.push_back({text, style, out});
        return out;
    }
    void fitTo(const Util::FrameGeometry& frame) {
        m_font.init(float(frame.windowHeight), float(frame.windowWidth) / float(frame.designWidth),
                    float(frame.windowHeight) / float(frame.designHeight));
    }

    std::vector<Written> written;

private:
    Zelmo::DrawVectorText m_font{1.0f, 1.0f, 512.0f};
};

std::string joinedLines(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

TEST_F(LabelsFit, EveryLabelOfTheLineMenusLiesInItsBoxWithItsWordsWhole) {
    // The line menus' glyphs reach half a line's thickness past their outlines.
    constexpr float kStrokeRoom = 2;
    // The vector font's capital height, in its units at scale 1.
    constexpr float kCapitalHeight = 22.5f;
    for (const WindowSize& window : kFitWindows) {
        const Util::FrameGeometry frame = frameOf(window);
        std::unique_ptr<VectorDisplay> display =
            Zelmo::makeScreenDisplay(window.width, window.height, ViewIds::kScreenMenu, frame.designWidth);
        NotingVectorText font;
        font.fitTo(frame);
        Vector::VectorInputRenderer lines(*display, &font);
        for (const char* name : kLineMenuPages) {
            for (const auto& area : page("STANDARD", name).getScreenAreaController().getAreas()) {
                if (!hasWords(*area)) continue;
                font.written.clear();
                // The line menus draw a lit choice in the same size, with thicker lines.
                lines.render(*alone(*area, false), &labels, *overlay, frame);
                gfx::frame();
                const std::string shown = Input::alignLabel(labels.convert(area->getLabel())).text;
                const std::string where = std::to_string(window.width) + " x " + std::to_string(window.height) + ", " +
                                          name + " " + area->getName() + " \"" + shown + "\"";
                ASSERT_EQ(font.written.size(), 1u) << where;
                const NotingVectorText::Written& written = font.written.front();
                EXPECT_EQ(wordsOf(joinedLines(written.text)), wordsOf(shown)) << where << ": a word cut";
                // The capitals stand on the lines' centres, which are a line box's height apart;
                // the font's extent is of those boxes, taller than the capitals.
                const float firstLine = float(written.style.y);
                const float lineStep = 2 * (float(written.rect.y + written.rect.h) - firstLine);
                const float halfCapital =
                    kCapitalHeight / 2 * written.style.scale * float(window.height) / float(frame.designHeight);
                const float lines = float(std::count(written.text.begin(), written.text.end(), '\n'));
                const float inkTop = firstLine + halfCapital, inkBottom = firstLine - lines * lineStep - halfCapital;
                const Input::AreaRect rect = area->getRect();
                const float left = float(window.width) * rect.x / 100;
                const float right = float(window.width) * (rect.x + rect.width) / 100;
                const float high = float(window.height) * (100 - rect.y) / 100;
                const float low = float(window.height) * (100 - rect.y - rect.height) / 100;
                EXPECT_GE(float(written.rect.x), left - kStrokeRoom) << where;
                EXPECT_LE(float(written.rect.x + written.rect.w), right + kStrokeRoom) << where;
                EXPECT_GE(inkBottom, low - kStrokeRoom) << where;
                EXPECT_LE(inkTop, high + kStrokeRoom) << where;
            }
        }
    }
}

// The placements of a drawing file, by name.
std::vector<std::string> placementNames(const std::string& drawingFile) {
    std::ifstream in(drawingFile);
    std::vector<std::string> names;
    std::string line;
    bool placements = false;
    while (std::getline(in, line)) {
        if (line.find("\"placements\"") != std::string::npos) placements = true;
        const size_t key = line.find("\"name\": \"");
        if (placements && key != std::string::npos) {
            const size_t start = key + 9;
            names.push_back(line.substr(start, line.find('"', start) - start));
        }
    }
    return names;
}

TEST_F(LabelsFit, ThePicturesWordsStandClearOfTheirScreensAreas) {
    const Zelmo::GameTable game = Zelmo::readGameTable();
    const std::string drawings[] = {game.introDrawing, game.lostDrawing, game.wonDrawing};
    const Vector::DrawingFactory factory("data/VectorDrawing.fbs");
    for (const WindowSize& window : kFitWindows) {
        const Util::FrameGeometry frame = frameOf(window);
        NotingVectorText font;
        font.fitTo(frame);
        for (size_t picture = 0; picture < std::size(drawings); ++picture) {
            const std::unique_ptr<DrawingLibrary> drawing = factory.create("data/" + drawings[picture]);
            const std::vector<std::string> names = placementNames("data/" + drawings[picture] + ".json");
            ASSERT_FALSE(names.empty()) << drawings[picture];
            for (const std::string& name : names) {
                DrawingObject* object = drawing->object(name);
                ASSERT_NE(object, nullptr) << drawings[picture] << " " << name;
                for (const auto& text : object->texts()) {
                    // Placed as the drawing places it, in window pixels from the top.
                    Vector::VectorTextStyle style = text->style;
                    style.x = int((text->x + object->origin().x) * float(window.width) / 100);
                    style.y = int((text->y + object->origin().y) * float(window.height) / 100);
                    Vector::TextRect words;
                    font.measure(words, style, text->text);
                    const float wordsLeft = float(words.x), wordsRight = float(words.x + words.w);
                    const float wordsTop = float(window.height - (words.y + words.h));
                    const float wordsBottom = float(window.height - words.y);
                    for (const char* method : kFitMethods) {
                        for (const auto& area :
                             page(method, kPictureInputs[picture]).getScreenAreaController().getAreas()) {
                            if (!hasWords(*area)) continue;
                            const Input::AreaRect rect = area->getRect();
                            const float left = float(window.width) * rect.x / 100;
                            const float right = left + float(window.width) * rect.width / 100;
                            const float top = float(window.height) * rect.y / 100;
                            const float bottom = top + float(window.height) * rect.height / 100;
                            const bool apart =
                                wordsRight <= left || right <= wordsLeft || wordsBottom <= top || bottom <= wordsTop;
                            EXPECT_TRUE(apart)
                                << window.width << " x " << window.height << ", " << drawings[picture] << " \""
                                << text->text << "\" runs under " << method << " " << area->getName();
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
