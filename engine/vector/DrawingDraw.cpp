// Drawing one layer of a drawing: filled polygon groups, glowing line groups, and texts written
// normally or revealed by a sweep that moves on every frame.
#include "engine/util/Colour.h"
#include "engine/vector/DrawingLibrary.h"
#include "engine/vector/FillStrip.h"
#include "engine/vector/IDrawVectorText.h"
#include "engine/vector/VectorDisplay.h"

namespace {

// The event updateText returns when a sweep passes the top or bottom of its text's rectangle; draw
// keeps it in the text's pendingEvent.
const char* const ScopeDone = "SCOPEDONE";

// Polygon groups are opaque: their colour replaces what lies under them.
const gfx::DrawState PolygonState = gfx::DrawState().with(gfx::Primitive::TriangleStrip);

// A group's points as the flat x, y list the outline helpers read.
struct PointCoordinates {
    const std::vector<std::unique_ptr<DrawingPoint>>& points;
    // An even i is the x of point i / 2 and an odd i its y: i = 5 reads points[2]->y.
    float operator[](size_t i) const { return i % 2 == 0 ? points[i / 2]->x : points[i / 2]->y; }
};

// Drawing percent to display units, y upward as the lines are drawn.
struct Placement {
    float ox, oy;  // the object's origin, percent
    float sx, sy;  // display units per percent
    float height;  // display height, to turn y upward on the fill view

    // With a 1920-wide display sx is 19.2, so px 10 on an object at ox 5 lands at x 288.
    float x(float px) const { return (px + ox) * sx; }
    float y(float py) const { return (py + oy) * sy; }
};

void fillGroup(const DrawingGroup& group, const Placement& at, gfx::ViewId view, gfx::ProgramHandle program) {
    const PointCoordinates coordinates{group.points};
    // The outline reads two coordinates per point, and the vertex callback maps each index back to
    // its point. Its y is flipped as height minus y, so that fills land where the lines of the
    // same points are drawn.
    submitFillStrip(view, program, PolygonState, outlineCorners(coordinates, group.points.size() * 2), [&](size_t i) {
        const DrawingPoint& p = *group.points[i];
        return PosColorVertex{at.x(p.x), at.height - at.y(p.y), 0.0f, group.colour};
    });
}

void drawLines(const DrawingGroup& group, const Placement& at, VectorDisplay& display, float entryThickness) {
    // A line needs two ends, so an empty group or one with a single point draws nothing.
    if (group.points.size() < 2) {
        return;
    }
    // Each group's thickness multiplies the display's thickness as it was when draw began, never
    // the previous group's.
    display.setThickness(group.thickness * entryThickness);
    display.setDrawColor(Util::rgbaToAbgr(group.colour));
    const DrawingPoint& first = *group.points.front();
    display.beginDraw(at.x(first.x), at.y(first.y), true);
    for (size_t i = 1; i < group.points.size(); ++i) {
        display.drawTo(at.x(group.points[i]->x), at.y(group.points[i]->y));
    }
    display.endDraw();
}

}  // namespace

// Draws the visible objects of one layer in their placement order: each object's polygon groups,
// then its line groups, then its texts. The scale factors are worked out again on every call and
// kept in the library's members, where updateText reads them.
void DrawingLibrary::draw(int layer, VectorDisplay& display, gfx::ProgramHandle fillProgram,
                          Vector::IDrawVectorText* text, float sweepFactor) {
    float width;
    float height;
    display.getSize(width, height);
    // One percent of the display: a width of 1920 gives 19.2 units per percent.
    m_scaleX = width * 0.01f;
    m_scaleY = height * 0.01f;
    // Read once here and put back at the end, so that the groups' setThickness calls do not
    // outlast the call.
    const float entryThickness = display.getThickness();
    const gfx::ViewId fillView = gfx::ViewId(display.getFirstView());
    for (const auto& object : m_objects) {
        if (!object->visible() || object->layer() != layer) {
            continue;
        }
        const DrawingPoint& origin = object->origin();
        const Placement at{origin.x, origin.y, m_scaleX, m_scaleY, height};
        for (const auto& group : object->polygonGroups()) {
            if (group->visible) {
                fillGroup(*group, at, fillView, fillProgram);
            }
        }
        for (const auto& group : object->lineGroups()) {
            if (group->visible) {
                drawLines(*group, at, display, entryThickness);
            }
        }
        // Without a text writer, texts are not drawn and their pendingEvent keeps its last value.
        if (text == nullptr) {
            continue;
        }
        for (const auto& drawingText : object->texts()) {
            if (drawingText->visible) {
                // Written on every frame, with an empty string or ScopeDone.
                drawingText->pendingEvent =
                    updateText(*drawingText, origin.x, origin.y, *text, display, fillProgram, sweepFactor);
            }
        }
    }
    display.setThickness(entryThickness);
}

std::string DrawingLibrary::updateText(DrawingText& text, float ox, float oy, Vector::IDrawVectorText& writer,
                                       VectorDisplay& display, gfx::ProgramHandle fillProgram, float sweepFactor) {
    Vector::VectorTextStyle& style = text.style;
    const Vector::TextRect& rect = text.rect;
    // Measured once, at the text's own position without the object's origin; measuredX and
    // measuredY record where that was, so the sweep can follow the text later.
    if (text.needsMeasure) {
        text.needsMeasure = false;
        style.x = int(text.x * m_scaleX);
        style.y = int(text.y * m_scaleY);
        writer.measure(text.rect, style, text.text);
        text.measuredX = style.x;
        text.measuredY = style.y;
        if (text.sweepMode) {
            const bool downward = text.sweep.upperSide;
            // The sweep moves stepX on every draw: a rectangle 200 wide with a sweep speed of 50
            // moves 4 units a frame.
            text.stepX = float(rect.w) / text.sweepSpeed;
            text.stepY = float(rect.h) / text.sweepRate * (downward ? 1.0f : -1.0f);
            text.sweep.sweepX = float(rect.x);
            // With upperSide set, stepY is positive, and the sweep starts at rect.y + rect.h and
            // falls toward rect.y; otherwise it starts at rect.y and rises.
            text.sweep.sweepY = float(downward ? rect.y + rect.h : rect.y);
            text.sweep.beamEndX = text.beamEndX * m_scaleX;
            text.sweep.beamEndY = text.beamEndY * m_scaleY;
        }
    }
    // Worked out on every frame with the origin added, so a text moves with its object's origin.
    style.x = int((text.x + ox) * m_scaleX);
    style.y = int((text.y + oy) * m_scaleY);
    Vector::TextRect drawn;
    if (!text.sweepMode) {
        writer.draw(drawn, &display, style, text.text, nullptr, fillProgram);
        return "";
    }
    // The sweep was laid over the text where it was measured; it moves with the text.
    ScopeSweep sweep = text.sweep;
    sweep.sweepX += float(style.x - text.measuredX);
    sweep.sweepY += float(style.y - text.measuredY);
    writer.draw(drawn, &display, style, text.text, &sweep, fillProgram);
    // The step is fixed per call and does not depend on elapsed time.
    text.sweep.sweepX += text.stepX;
    // Passing the right edge wraps back by one width and moves one row: x 100, w 200 and sweepX
    // 302 give 102, and sweepY moves by stepY times sweepFactor.
    if (text.sweep.sweepX > float(rect.x + rect.w)) {
        text.sweep.sweepX -= float(rect.w);
        text.sweep.sweepY -= text.stepY * sweepFactor;
        // Passing either end of the rectangle puts the sweep back at its start edge and reports
        // the pass once.
        if (text.sweep.sweepY < float(rect.y)) {
            text.sweep.sweepY = float(rect.y + rect.h);
            return ScopeDone;
        }
        if (text.sweep.sweepY > float(rect.y + rect.h)) {
            text.sweep.sweepY = float(rect.y);
            return ScopeDone;
        }
    }
    return "";
}
