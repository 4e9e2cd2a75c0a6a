/*
 * Recognises the game's screens in captured pictures of the fixed looks size: the title, the pause
 * menu, which control is lit, green that moved and pink pixels. Pages come from
 * data/input/<method>/<name>.json, laid out for kWidth × kHeight, with trigger lookups answered
 * empty by NoBindings. Most probes measure litShare, the fraction of a box's pixels brighter than
 * a threshold, against small fixed shares.
 */
#include "tests/e2e/ScreenLooks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/TriggerId.h"
#include "game/input/GlobalInputRefs.h"

namespace E2E {
namespace {

constexpr int kWidth = kLooksWidth, kHeight = kLooksHeight;

// Reading the pages for their areas only: the player's bindings do not matter here.
class NoBindings : public Input::TriggerId::IExternals {
public:
    Input::TriggerId getKeyTrigger(KeyCode) override { return {}; }
    Input::TriggerId getMouseTrigger(uint32_t) override { return {}; }
    Input::TriggerId getJoypadTrigger(uint32_t) override { return {}; }
};

// All three statics are made on the first call and shared; externals is set before the refs are
// built and loaded. A failed load is reported on every call.
Zelmo::GlobalInputRefs& references() {
    static NoBindings s_none;
    Input::TriggerId::externals = &s_none;
    static Zelmo::GlobalInputRefs s_refs;
    static const bool s_loaded = s_refs.load("data/Accessibility.fbs", "data/accessibility");
    EXPECT_TRUE(s_loaded);
    return s_refs;
}

bool choicesLit(const PickerPage& page, const Picture& picture) {
    // A picture of another width cannot match the page's areas, and a page without choices never
    // counts as shown.
    if (page.choices().empty() || picture.width != kWidth) return false;
    for (const std::string& choice : page.choices()) {
        if (litShare(picture, page.box(choice)) < 0.05) return false;
    }
    return true;
}

// The left fifth of the screen from 30% to 70% of its height: the title has light here (over 2%),
// the pause screen nearly none.
Box leftOfMenu() { return {0, kHeight * 3 / 10, kWidth / 5, kHeight * 7 / 10}; }

}  // namespace

double litShare(const Picture& picture, const Box& box, uint32_t threshold) {
    // At least 1, so an empty box does not divide by zero.
    const int area = std::max(1, box.width() * box.height());
    return double(picture.litPixels(box.x0, box.y0, box.x1, box.y1, threshold)) / area;
}

std::string litControl(const PickerPage& controls, const Picture& picture) {
    const auto litFill = [&](int x, int y) {
        const uint8_t* rgb = &picture.rgb[(size_t(y) * size_t(picture.width) + size_t(x)) * 3];
        // The lit fill: red under 90, green over 80 and at least 40 above red, blue over 90.
        return rgb[0] < 90 && rgb[1] > 80 && rgb[2] > 90 && rgb[1] > rgb[0] + 40;
    };
    std::string lit;
    for (const std::string& control : controls.choices()) {
        const Box box = controls.box(control);
        int filled = 0;
        for (int y = box.y0; y < std::min(box.y1, picture.height); ++y) {
            for (int x = box.x0; x < std::min(box.x1, picture.width); ++x) filled += litFill(x, y) ? 1 : 0;
        }
        // Lit when at least two fifths of the box is that fill: a 100×20 box needs 800 of its 2000
        // pixels.
        if (filled * 5 < box.width() * box.height() * 2) continue;
        // Two lit controls give an empty name, as does none.
        if (!lit.empty()) return {};
        lit = control;
    }
    return lit;
}

GreenShift greenShift(const Picture& before, const Picture& after, const Box& box) {
    const auto green = [](const Picture& p, int x, int y) {
        const uint8_t* rgb = &p.rgb[size_t(y * p.width + x) * 3];
        return rgb[1] > 120 && rgb[1] > rgb[0] + 30 && rgb[1] > rgb[2] + 10;
    };
    GreenShift shift;
    // Only pixels inside the box and both pictures are compared; the coordinate sums let a caller
    // take the mean position of what appeared and of what vanished.
    const int bottom = std::min({box.y1, before.height, after.height});
    const int right = std::min({box.x1, before.width, after.width});
    for (int y = std::max(0, box.y0); y < bottom; ++y) {
        for (int x = std::max(0, box.x0); x < right; ++x) {
            const bool was = green(before, x, y), is = green(after, x, y);
            if (is && !was) {
                ++shift.appeared;
                shift.appearedX += x;
                shift.appearedY += y;
            } else if (was && !is) {
                ++shift.vanished;
                shift.vanishedX += x;
                shift.vanishedY += y;
            }
        }
    }
    return shift;
}

int pinkPixels(const Picture& picture, const Box& box) {
    int pink = 0;
    for (int y = box.y0; y < box.y1 && y < picture.height; ++y) {
        for (int x = box.x0; x < box.x1 && x < picture.width; ++x) {
            const uint8_t* rgb = &picture.rgb[size_t(y * picture.width + x) * 3];
            // Pink here means red more than 40 above green.
            if (rgb[0] > rgb[1] + 40) ++pink;
        }
    }
    return pink;
}

bool menuShown(const Picture& picture, const PickerPage& page, const std::vector<std::string>& choices) {
    if (picture.width != kWidth) return false;
    for (const std::string& choice : choices) {
        if (litShare(picture, page.box(choice)) < 0.03) return false;
    }
    // Besides every choice being at least 3% lit, the left edge (first 25th of the width, a fifth
    // to three quarters down) must stay nearly dark.
    return litShare(picture, {0, kHeight / 5, kWidth / 25, kHeight * 3 / 4}) < 0.002;
}

ScreenLooks::ScreenLooks(const std::string& method) : m_title(page(method, "TITLE")), m_pause(page(method, "PAUSE")) {}

PickerPage ScreenLooks::page(const std::string& method, const std::string& name) {
    return PickerPage("data/input/" + method + "/" + name + ".json", kWidth, kHeight, &references());
}

bool ScreenLooks::title(const Picture& picture) const {
    // A thin band above the menu and one down each side of it must stay at most 0.5% lit on the
    // title.
    const Box blackBehindMenu[] = {{kWidth * 30 / 100, kHeight * 255 / 1000, kWidth * 70 / 100, kHeight * 265 / 1000},
                                   {kWidth * 282 / 1000, kHeight * 42 / 100, kWidth * 288 / 1000, kHeight * 78 / 100},
                                   {kWidth * 712 / 1000, kHeight * 42 / 100, kWidth * 718 / 1000, kHeight * 78 / 100}};
    for (const Box& black : blackBehindMenu) {
        if (litShare(picture, black) > 0.005) return false;
    }
    return choicesLit(m_title, picture) && litShare(picture, leftOfMenu()) > 0.02;
}

bool ScreenLooks::pause(const Picture& picture) const {
    return choicesLit(m_pause, picture) && litShare(picture, leftOfMenu()) < 0.002;
}

}  // namespace E2E
