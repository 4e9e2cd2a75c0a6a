/*
 * The minimap system for a level. init gathers the maze's nodes and leaves the zoom finished at
 * its closed end. setShown reverses the zoom and restarts it, and update advances it by dt and
 * counts how long the map has stayed fully open. draw eases the margin out of the zoom and paints
 * a rounded backdrop, then the walls, recording where they landed, then each entity's shape mapped
 * into that area, and finally the player's ring. init runs once per level, and update runs before
 * draw each frame because it decides whether draw paints at all.
 */
#include "game/world/render/MazeMapDisplaySys.h"

#include <algorithm>
#include <cmath>

#include "data/VectorGraphics_generated.h"
#include "engine/shell/AppContext.h"
#include "engine/tween/Penner.h"
#include "engine/vector/GameVectors.h"
#include "engine/vg/Context.h"
#include "game/world/level/Level.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {
namespace {

// Just under half a second, however the float rounds.
constexpr float kZoomMs = 499.99997f;
// Period of the player's ring pulse, in the same milliseconds as dt.
constexpr float kRingMs = 1000.0f;
constexpr int kMinimapShapeSet = 2;
constexpr uint32_t kWallColour = vg::rgba(0, 255, 0, 255);
constexpr uint32_t kExcludedColour = vg::rgba(175, 0, 0, 255);
constexpr uint32_t kRingColour = vg::rgba(255, 255, 255, 255);

// A data colour, 0xRRGGBBAA, for the overlay.
uint32_t overlayColour(uint32_t rgba) {
    // Splits 0xRRGGBBAA into bytes, so 0xff000080 becomes red 255, green 0, blue 0, alpha 128.
    return vg::rgba(uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba));
}

// Map coordinates run y upward from the window's bottom edge; the overlay's y runs downward.
struct MapPen {
    vg::Context& overlay;
    float windowHeight;

    void segment(float x0, float y0, float x1, float y1) const {
        overlay.beginPath();
        overlay.moveTo(x0, windowHeight - y0);
        overlay.lineTo(x1, windowHeight - y1);
        overlay.stroke();
    }

    // One path through the polyline's points, placed at (x, y) and scaled.
    void polyline(const Vector::Polyline& line, float x, float y, float scaleX, float scaleY) const {
        overlay.beginPath();
        const auto* points = line.points();
        // beginPath has already run, so a polyline without points leaves an empty path that the
        // caller still fills or strokes.
        if (!points) return;
        // The points are flat x,y pairs; the i + 1 bound drops a trailing lone value.
        for (flatbuffers::uoffset_t i = 0; i + 1 < points->size(); i += 2) {
            const float px = x + points->Get(i) * scaleX;
            const float py = windowHeight - (y + points->Get(i + 1) * scaleY);
            if (i == 0) {
                overlay.moveTo(px, py);
            } else {
                overlay.lineTo(px, py);
            }
        }
    }
};

}  // namespace

void MazeMapDisplaySys::init(GameServices& game) {
    m_context = game.app;
    m_game = &game;
    // Zoom{} runs from 10 to 99, and setting elapsed to kZoomMs marks that run finished, so the
    // margin sits at 99 and update draws nothing until setShown(true).
    m_zoom = Zoom{};
    m_zoom.elapsed = kZoomMs;
    m_shown = false;
    m_drawing = false;
    m_holdTime = 0.0f;
    m_nodes.clear();
    Maze::collectNodes(game.level->mazeData().getStartNode(), m_nodes);
}

void MazeMapDisplaySys::setShown(bool on) {
    // Repeating the current state must not reverse the zoom.
    if (on == m_shown) return;
    m_shown = on;
    // After init, from=10 and to=99, so setShown(true) makes it 99 to 10, which opens the map; the
    // next call swaps it back and closes it.
    std::swap(m_zoom.from, m_zoom.to);
    m_zoom.elapsed = 0.0f;
}

void MazeMapDisplaySys::update(float dt) {
    m_drawing = m_shown;
    // The exact equality holds because the std::min below clamps elapsed to kZoomMs; any frame not
    // shown and fully open resets the hold to 0, which stops the ring.
    m_holdTime = m_shown && m_zoom.elapsed == kZoomMs ? m_holdTime + dt : 0.0f;
    // While a zoom runs the map is drawn even if it is closing.
    if (m_zoom.elapsed < kZoomMs) {
        m_drawing = true;
        m_zoom.elapsed = std::min(m_zoom.elapsed + dt, kZoomMs);
    }
}

void MazeMapDisplaySys::draw(int windowWidth, int windowHeight, int designWidth, int designHeight) {
    vg::Context* overlay = m_context ? m_context->overlay() : nullptr;
    if (overlay) draw(*overlay, windowWidth, windowHeight, designWidth, designHeight);
}

void MazeMapDisplaySys::draw(vg::Context& overlay, int windowWidth, int windowHeight, int designWidth,
                             int designHeight) {
    if (!m_drawing || !m_game) return;
    const float w = float(windowWidth), h = float(windowHeight);
    const float change = m_zoom.to - m_zoom.from;
    // The Penner signature is (time, begin, change, duration), so this yields the margin in
    // percent.
    const float margin =
        Penner::Cubic::easeOut(std::clamp(m_zoom.elapsed, 0.0f, kZoomMs), m_zoom.from, change, kZoomMs);
    // With a 1000 px window and margin 10, marginX is 100, so the map spans 900 px with 50 px on
    // each side.
    const float marginX = float(double(windowWidth) * double(margin) / 100.0);
    const float marginY = float(double(windowHeight) * double(margin) / 100.0);
    // How far the current opening or closing has come, 0 to 1 either way.
    const float progress = (margin - m_zoom.from) / change;

    // Integer math: a 1000 px width gives frame 30 and radius 15, and the backdrop reaches that
    // much past the map on every side.
    const int frame = windowWidth * 3 / 100;
    const float radius = float(frame / 2);
    const int opacity = int(m_game->options.mapOpacity);
    overlay.beginPath();
    overlay.roundedRect(marginX * 0.5f - radius, marginY * 0.5f - radius, w - marginX + float(frame),
                        h - marginY + float(frame), radius);
    // mapOpacity is a percentage; 50 gives alpha 127.
    overlay.fillColor(vg::rgba(128, 128, 128, uint8_t(int(double(opacity) * 255.0 / 100.0))));
    overlay.fill();

    const Maze::LevelParams& params = m_game->level->params();
    overlay.strokeColor(kWallColour);
    overlay.strokeWidth(3.0f * progress);
    overlay.lineCap(vg::LineCap::Round);
    Extent extent;
    // Cell sizes make the grid fill the window minus the margin, starting half a margin in; y runs
    // upward here and MapPen flips it.
    drawWalls(overlay, h, (w - marginX) / float(params.cellsWide), (h - marginY) / float(params.cellsHigh),
              marginX * 0.5f, marginY * 0.5f, extent);

    // Shapes scale with the window against the design size and grow with progress; their stroke
    // width never drops below 2.
    const float scaleX = w / float(designWidth) * progress;
    const float scaleY = h / float(designHeight) * progress;
    drawEntities(overlay, h, extent, scaleX, scaleY, std::max(2.0f, 2.0f * scaleX));
}

void MazeMapDisplaySys::drawWalls(vg::Context& overlay, float windowHeight, float cellWidth, float cellHeight,
                                  float left, float bottom, Extent& extent) const {
    const MapPen pen{overlay, windowHeight};
    // Each wall also widens the extent: width and height are measured from the lowest start seen
    // so far to the farthest end.
    auto wall = [&](float x0, float y0, float x1, float y1) {
        const float sx = x0 * cellWidth + left, sy = y0 * cellHeight + bottom;
        const float ex = x1 * cellWidth + left, ey = y1 * cellHeight + bottom;
        pen.segment(sx, sy, ex, ey);
        extent.minX = std::min(extent.minX, sx);
        extent.minY = std::min(extent.minY, sy);
        extent.width = std::max(extent.width, ex - extent.minX);
        extent.height = std::max(extent.height, ey - extent.minY);
    };
    const Maze::LevelParams& params = m_game->level->params();
    const float across = float(params.cellsWide), down = float(params.cellsHigh);
    // The top row and right column are drawn here because nodes draw only exit 0, as their lower
    // edge, and exit 3, as their left edge.
    for (int i = 0; i < params.cellsWide; ++i) wall(float(i), down, float(i + 1), down);
    for (int j = 0; j < params.cellsHigh; ++j) wall(across, float(j), across, float(j + 1));
    for (const Maze::Node* node : m_nodes) {
        const float x = float(node->getPosition()[0]), y = float(node->getPosition()[1]);
        if (node->isExitClosed(0)) wall(x, y, x + 1.0f, y);
        if (node->isExitClosed(3)) wall(x, y, x, y + 1.0f);
    }
    // Excluded cells get all four edges in red and also count toward the extent; green is restored
    // afterwards.
    overlay.strokeColor(kExcludedColour);
    for (const Maze::Position& cell : m_game->level->mazeData().getExcludedCells()) {
        const float x = float(cell[0]), y = float(cell[1]);
        wall(x, y, x + 1.0f, y);
        wall(x, y, x, y + 1.0f);
        wall(x, y + 1.0f, x + 1.0f, y + 1.0f);
        wall(x + 1.0f, y, x + 1.0f, y + 1.0f);
    }
    overlay.strokeColor(kWallColour);
}

void MazeMapDisplaySys::drawEntities(vg::Context& overlay, float windowHeight, const Extent& extent, float scaleX,
                                     float scaleY, float strokeWidth) const {
    const Maze::LevelParams& params = m_game->level->params();
    int x0 = 0, y0 = 0, x1 = params.cellsWide, y1 = params.cellsHigh;
    // The cell corners are converted in place to world coordinates, which then map linearly onto
    // the drawn extent.
    m_game->level->cellToWorld(x0, y0, -0.5f, -0.5f);
    m_game->level->cellToWorld(x1, y1, -0.5f, -0.5f);
    const float toMapX = extent.width / float(x1 - x0);
    const float toMapY = extent.height / float(y1 - y0);
    auto mapped = [&](const PVAComp& at, float& x, float& y) {
        x = (at.x - float(x0)) * toMapX + extent.minX;
        y = (at.y - float(y0)) * toMapY + extent.minY;
    };

    const MapPen pen{overlay, windowHeight};
    overlay.strokeWidth(strokeWidth);
    const GameVectors& library = GameVectors::instance();
    for (const ecs::Entity& entity : entities()) {
        const Vector::ShapeDef* shape =
            library.shapeTable(uint32_t(entity.get<MazeMapDisplayComp>().shape), kMinimapShapeSet);
        // An entity whose shape id has no entry in this set, or has no graphic, is skipped.
        if (!shape || !shape->graphic()) continue;
        float x = 0.0f, y = 0.0f;
        mapped(entity.get<PVAComp>(), x, y);
        // A shape colour of 0 falls back to opaque white, and each polyline's own nonzero colour
        // overrides it.
        const uint32_t own = shape->colour() ? shape->colour() : 0xffffffffu;
        if (const auto* fills = shape->graphic()->fill()) {
            for (const Vector::Polyline* fill : *fills) {
                pen.polyline(*fill, x, y, scaleX, scaleY);
                overlay.fillColor(overlayColour(fill->colour() ? fill->colour() : own));
                overlay.fill();
            }
        }
        if (const auto* outlines = shape->graphic()->outline()) {
            for (const Vector::Polyline* outline : *outlines) {
                pen.polyline(*outline, x, y, scaleX, scaleY);
                overlay.strokeColor(overlayColour(outline->colour() ? outline->colour() : own));
                overlay.stroke();
            }
        }
    }

    const ecs::Entity player = m_game->player;
    if (m_holdTime == 0.0f || !player.isValid()) return;
    // Hold 1250 ms gives pulse 250 and ring 0.75; the ring shrinks from 1 to 0 over each period,
    // so the radius runs from 20·scaleX down to 1.
    const float pulse = std::fmod(m_holdTime, kRingMs);
    const float ring = Penner::Linear::easeIn(pulse < 0.0f ? pulse + kRingMs : pulse, 1.0f, -1.0f, kRingMs);
    float x = 0.0f, y = 0.0f;
    mapped(player.get<PVAComp>(), x, y);
    overlay.beginPath();
    // circle bypasses MapPen, so y is flipped here.
    overlay.circle(x, windowHeight - y, ring * 19.0f * scaleX + 1.0f);
    overlay.strokeColor(kRingColour);
    overlay.stroke();
}

}  // namespace Zelmo
