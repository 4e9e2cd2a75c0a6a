/*
 * Keeps the camera rectangle, the mappings from world to screen and from screen to overlay, and
 * the layout of texts. startLevel sets the design size before resize, because resize computes the
 * scales and the camera from it. Zoom enters twice: the camera covers zoom times the design size,
 * and the projection covers zoom times the window, centred, so overlay points divide it back out.
 */
#include "game/world/render/GameView.h"

#include <algorithm>
#include <cmath>

namespace Zelmo {

void GameView::startLevel(const Util::FrameGeometry& frame, float zoom, const Map::MapView& mapView) {
    m_zoom = std::max(zoom, 1.0f);
    // Only the address is kept, so the map view must outlive its use here.
    m_mapView = &mapView;
    setDesignSize(frame.designWidth, frame.designHeight);
    resize(frame.windowWidth, frame.windowHeight);
    clearDraws();
    m_glyphDraws.clear();
}

void GameView::setDesignSize(int designWidth, int designHeight) {
    // Sizes are at least 1, so the scales never divide by zero.
    m_designWidth = std::max(designWidth, 1);
    m_designHeight = std::max(designHeight, 1);
    m_scaleX = float(m_windowWidth) / float(m_designWidth);
    m_scaleY = float(m_windowHeight) / float(m_designHeight);
}

void GameView::resize(int windowWidth, int windowHeight) {
    m_windowWidth = windowWidth;
    m_windowHeight = windowHeight;
    m_scaleX = float(windowWidth) / float(m_designWidth);
    m_scaleY = float(windowHeight) / float(m_designHeight);
    cameraRect();
}

IntBox GameView::cameraRect() {
    int cx = 0, cy = 0;
    if (m_mapView) m_mapView->getCentre(cx, cy);
    // A 640x480 design at zoom 2 gives a 1280x960 rectangle whose corner is the map centre minus
    // (640, 480).
    m_camera.w = int(float(m_designWidth) * m_zoom);
    m_camera.h = int(float(m_designHeight) * m_zoom);
    m_camera.x = cx - m_camera.w / 2;
    m_camera.y = cy - m_camera.h / 2;
    return m_camera;
}

void GameView::worldToScreen(int wx, int wy, int& sx, int& sy) const {
    // wx - camera.w/2 - camera.x is the offset from the map centre for even widths, scaled and set
    // about the window's middle. With a 1280 window over a 640 design, 100 right of centre lands
    // at 200 + 640 = 840.
    sx = int(std::nearbyint(double(wx - m_camera.w / 2 - m_camera.x) * m_scaleX + m_windowWidth * 0.5));
    sy = int(std::nearbyint(double(wy - m_camera.h / 2 - m_camera.y) * m_scaleY + m_windowHeight * 0.5));
}

void GameView::screenProjection(float& left, float& right, float& bottom, float& top) const {
    const float halfW = float(m_windowWidth) * 0.5f;
    const float halfH = float(m_windowHeight) * 0.5f;
    // A 640 window at zoom 2 gives left -320 and right 960.
    left = halfW - halfW * m_zoom;
    right = halfW + halfW * m_zoom;
    bottom = halfH - halfH * m_zoom;
    top = halfH + halfH * m_zoom;
}

void GameView::screenToOverlay(float sx, float sy, float& ox, float& oy) const {
    float left = 0, right = 0, bottom = 0, top = 0;
    screenProjection(left, right, bottom, top);
    // With that projection, sx 960 gives ox (960 + 320) / 2 = 640; y is flipped to run down.
    ox = (sx - left) / m_zoom;
    oy = float(m_windowHeight) - (sy - bottom) / m_zoom;
}

float GameView::windowFractionX(double fraction) const {
    float left = 0, right = 0, bottom = 0, top = 0;
    screenProjection(left, right, bottom, top);
    return float(left + fraction * (right - left));
}

float GameView::windowFractionY(double fraction) const {
    float left = 0, right = 0, bottom = 0, top = 0;
    screenProjection(left, right, bottom, top);
    return float(bottom + fraction * (top - bottom));
}

void GameView::clearDraws() {
    m_shapeDraws.clear();
    m_polyDraws.clear();
    m_beamDraws.clear();
    m_glyphDraws.clear();
}

IntBox GameView::addTextDraw(const VectorComp& style, const std::string& text, const ScopeSweep* clip) {
    return layOutText(style, text, clip, true);
}

IntBox GameView::textBounds(const VectorComp& style, const std::string& text) {
    return layOutText(style, text, nullptr, false);
}

// The arithmetic keeps the renderer's own truncations, so texts land on the same pixels as the
// bounds the factories measured.
IntBox GameView::layOutText(const VectorComp& style, const std::string& text, const ScopeSweep* clip, bool queue) {
    const GameVectors::FontMetrics& font = m_library.fontMetrics();
    const float gap = float(font.spacing);
    const double sx = double(m_scaleX) * style.scale;
    const double lineH = double(font.lineStep) * m_scaleY * style.scale;

    int x = style.screenX;
    int y = style.screenY;
    const int top = int(y + lineH * 0.5);
    int minX = x, maxX = x;
    bool lineStart = true;
    VectorComp glyphDraw = style;
    for (const char c : text) {
        const GameVectors::Glyph* glyph = m_library.glyph(c);
        // A character without a glyph never clears lineStart: a newline goes back to the start x
        // one lineH lower (y counts up), and any other character advances one glyph cell plus the
        // gap.
        if (!glyph) {
            if (c == '\n') {
                lineStart = true;
                x = style.screenX;
                y = int(y - lineH);
            } else {
                x = int(x + (gap + float(font.glyphSize)) * sx);
            }
            continue;
        }
        const double halfWidth = glyph->w * 0.5 * sx;
        glyphDraw.shape = int32_t(glyph->shape);
        if (lineStart) {
            minX = std::min(minX, x - int(halfWidth));
            lineStart = false;
        } else {
            x = int(x + halfWidth);
        }
        if (queue) {
            glyphDraw.screenX = x;
            glyphDraw.screenY = y;
            if (clip) {
                m_glyphDraws.push_back({glyphDraw, *clip});
            } else {
                m_shapeDraws.push_back(glyphDraw);
            }
        }
        // The pen moves to the glyph's truncated right edge, then the gap.
        x = int(float(int(x + halfWidth)) + gap * sx);
        maxX = std::max(maxX, x);
    }
    IntBox box;
    box.x = minX;
    box.w = int(maxX - gap * sx) - minX;
    // For a single line at y 100 with lineH 20: top 110, bottom 80, h 20, box.y 90, so the box
    // spans 90..110.
    const int bottom = lineStart ? y : int(y - lineH);
    box.h = int((top - bottom) - lineH * 0.5);
    box.y = top - box.h;
    return box;
}

}  // namespace Zelmo
