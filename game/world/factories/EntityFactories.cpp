/*
 * Makes non-weapon entities during play: animated entities, minimap nodes, on-screen texts and
 * flying door pieces. Each gets its components added and filled in one go. Map nodes, texts and
 * door pieces are activated before they are returned, while animated entities are left for the
 * caller to activate. Shape sizes come from GameVectors, and texts are measured through the game
 * view so they can be centred and swept.
 */
#include "data/VectorGraphics_generated.h"
#include "engine/ecs/World.h"
#include "engine/shell/AppContext.h"
#include "engine/vector/GameVectors.h"
#include "game/vector/ShapeIds.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/MotionComps.h"
#include "game/world/factories/CubicFades.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/level/Level.h"
#include "game/world/render/GameView.h"

// Entities made during play that are not weapons: drawings, map nodes, texts and door pieces.
namespace Zelmo {
namespace {

constexpr int kMapNodeShape = ShapeIds::kMapNode;
constexpr uint32_t kDoorColour = 0xffff0000;
// A door piece lives, fades and turns for this long.
constexpr float kDoorPieceMs = 1000.0f;
constexpr float kDoorPieceSpeed = 8.0f;
constexpr uint32_t kSweepColour = 0xff00ffff;

// Returns the shape of an animation's first frame, or 0 when the animation is unknown or has no
// frames.
int firstFrameShape(int animation) {
    const Vector::AnimationDef* def = GameVectors::instance().animation(uint32_t(animation));
    if (!def || !def->frames() || def->frames()->size() == 0) return 0;
    return def->frames()->Get(0)->shape();
}

}  // namespace

ecs::Entity EntityFactory::createEntity() { return m_game.world->createEntity(); }

ecs::Entity EntityFactory::createAnimatedEntity(int animation, bool withBoxes) {
    ecs::Entity entity = createEntity();
    entity.add<AnimationComp>().animation = animation;
    VectorComp& vector = entity.add<VectorComp>();
    vector.shape = firstFrameShape(animation);
    vector.filled = true;
    // With boxes, the shape's full set of boxes is added; without, only a bounding box sized from
    // the shape and scale.
    if (withBoxes) {
        addShapeBoxes(entity, vector.shape, vector.scale);
    } else {
        static_cast<IntBox&>(entity.add<BBoxComp>()) =
            GameVectors::instance().bbox(uint32_t(vector.shape), vector.scale);
    }
    entity.add<PVAComp>();
    return entity;
}

ecs::Entity EntityFactory::createMapNode(int x, int y, int animation) {
    ecs::Entity node = createEntity();
    PVAComp& pva = node.add<PVAComp>();
    pva.x = float(x);
    pva.y = float(y);
    node.add<AnimationComp>().animation = animation;
    VectorComp& vector = node.add<VectorComp>();
    vector.shape = kMapNodeShape;
    vector.filled = true;
    const GameVectors& shapes = GameVectors::instance();
    static_cast<IntBox&>(node.add<BBoxComp>()) = shapes.bbox(kMapNodeShape, vector.scale);
    static_cast<IntBox&>(node.add<CBoxComp>()) = shapes.cbox(kMapNodeShape, vector.scale);
    node.add<MazeMapDisplayComp>().shape = kMapNodeShape;
    node.activate();
    return node;
}

ecs::Entity EntityFactory::createText(float xPercent, float yPercent, const std::string& text, uint32_t colour,
                                      bool centre, float scale, float lifetime, bool filled, bool scroll) {
    const Util::FrameGeometry& frame = (*m_game.app).geometry();
    ecs::Entity entity = createEntity();
    TextComp& placed = entity.add<TextComp>();
    placed.text = text;
    placed.x = xPercent;
    placed.y = yPercent;
    VectorComp& style = entity.add<VectorComp>();
    style.scale = m_game.options.gameZoom * scale;
    style.colour = colour;
    style.filled = filled;
    style.lifetime = lifetime;
    // Percent becomes window pixels: 50 percent of an 800-pixel-wide window is 400.
    style.screenX = int(float(frame.windowWidth) * xPercent / 100.0f);
    style.screenY = int(float(frame.windowHeight) * yPercent / 100.0f);
    IntBox bounds = (*m_game.view).textBounds(style, text);
    // Centring uses the measured box. At screenX 400 with bounds.x 410 and width 100, screenX
    // becomes 400 - 50 - 10 = 340, so the text's left lands at 350 and its middle at 400. The
    // percent and the bounds are then redone for the new place.
    if (centre) {
        const int x = style.screenX;
        style.screenX = int(float(x) - float(bounds.w) * 0.5f + float(x - bounds.x));
        placed.x = float(style.screenX) * 100.0f / float(frame.windowWidth);
        bounds = (*m_game.view).textBounds(style, text);
    }
    // The sweep covers the text's bounds and moves a tenth of its width and a fortieth of its
    // height per step. It starts at the box's left edge, at y + h.
    if (scroll) {
        VectorScopeComp& scope = entity.add<VectorScopeComp>();
        scope.box = bounds;
        scope.sweep.upperSide = true;
        scope.sweepSpeedX = float(bounds.w) / 10.0f;
        scope.sweepSpeedY = float(bounds.h) / 40.0f;
        scope.sweep.beamEndX = float(bounds.w) * 0.5f + float(style.screenX);
        scope.sweep.beamEndY = float(style.screenY) - float(bounds.h) * 0.5f;
        scope.sweep.beamColour = kSweepColour;
        scope.sweep.sweepX = float(bounds.x);
        scope.sweep.sweepY = float(bounds.y + bounds.h);
    }
    entity.activate();
    return entity;
}

ecs::Entity EntityFactory::createDoorPiece(int x, int y, int heading, float finalAngle) {
    // The piece is one tile wide and half a tile high: with tileShiftX 5 a tile is 32 pixels and
    // hx is 16.
    const float hx = float(1 << m_game.level->params().tileShiftX) * 0.5f;
    const float hy = float(1 << m_game.level->params().tileShiftY) * 0.25f;
    ecs::Entity piece = createEntity();
    PolyComp& poly = piece.add<PolyComp>();
    PVAComp& pva = piece.add<PVAComp>();
    BBoxComp& box = piece.add<BBoxComp>();
    CollisionPointsComp& probes = piece.add<CollisionPointsComp>();
    FXsComp& effects = piece.add<FXsComp>();

    poly.colour = kDoorColour;
    poly.lifetime = kDoorPieceMs;
    poly.pointLists.push_back({-hx, -hy, -hx, hy, hx, hy, hx, -hy});
    // The box spans the whole piece, not a corner of it: a piece stops being drawn once its box
    // has left the view, and pieces fly off the screen by every edge.
    static_cast<IntBox&>(box) = {int(-hx), int(-hy), int(2.0f * hx), int(2.0f * hy)};
    // The fade and the turn to finalAngle both last as long as the piece lives.
    fadeOut(effects, poly.colour, kDoorPieceMs);
    easeTo(effects, poly.angle, finalAngle, kDoorPieceMs);

    const FloatBox rectangle{-hx, -hy, 2.0f * hx, 2.0f * hy};
    for (int side = 0; side < 4; ++side) makeEdgeProbes(side, rectangle, probes.probes[size_t(side)]);
    probes.slide = false;

    pva.x = float(x);
    pva.y = float(y);
    pva.heading = heading;
    // Equal start and end speeds keep the piece moving steadily along its heading.
    pva.speed.from = kDoorPieceSpeed;
    pva.speed.to = kDoorPieceSpeed;
    pva.moved = true;
    piece.activate();
    return piece;
}

}  // namespace Zelmo
