/*
 * Draws solid-coloured axis-aligned rectangles in pixel space as a four-vertex triangle strip from
 * the frame's transient vertex storage. drawColourRect turns a percentage rectangle measured from
 * the top-left corner into the bottom-up pixel corners that drawColourQuad takes.
 */
#include "engine/gfx/ColourQuad.h"

#include "engine/gfx/Gfx.h"
#include "engine/gfx/Projection.h"
#include "engine/gfx/ShaderLoader.h"
#include "engine/gfx/VertexFormats.h"

namespace Game {

void drawColourQuad(gfx::ViewId view, int width, int height, float x0, float y0, float x1, float y1, uint32_t abgr) {
    gfx::TransientVertexBuffer buffer;
    if (!gfx::allocTransientVertexBuffer(&buffer, 4, PosColorVertex::layout)) {
        return;
    }
    PosColorVertex* vertex = buffer.vertices<PosColorVertex>();
    // The strip order (bottom-left, top-left, bottom-right, top-right) makes two triangles that
    // cover the rectangle.
    vertex[0] = PosColorVertex{x0, y0, 0.0f, abgr};
    vertex[1] = PosColorVertex{x0, y1, 0.0f, abgr};
    vertex[2] = PosColorVertex{x1, y0, 0.0f, abgr};
    vertex[3] = PosColorVertex{x1, y1, 0.0f, abgr};
    gfx::setViewTransform(
        view, gfx::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 100.0f, gfx::caps().homogeneousDepth));
    gfx::setViewRect(view, 0, 0, uint16_t(width), uint16_t(height));
    gfx::setVertexBuffer(buffer);
    gfx::setState(gfx::DrawState().with(gfx::Primitive::TriangleStrip));
    gfx::submit(view, shaderProgram(kColourShaders));
}

void drawColourRect(gfx::ViewId view, int width, int height, uint32_t abgr, const PercentRect& rect) {
    double w = width;
    double h = height;
    float x0 = float(int(rect.x * w / 100));
    // The y values flip from top-down percent to bottom-up pixels, and int() truncates each one.
    // For example, rect {x 10, y 20, width 30, height 40} in a 300x200 view gives x 30..120 and y0
    // (100-40-20)*2 = 80, y1 (100-20)*2 = 160.
    float y0 = float(int((100 - rect.height - rect.y) * h / 100));
    float x1 = float(int((rect.x + rect.width) * w / 100));
    float y1 = float(int((100 - rect.y) * h / 100));
    drawColourQuad(view, width, height, x0, y0, x1, y1, abgr);
}

}  // namespace Game
