/*
 * Breaks things apart into flying polygon entities. breakDoor walks a door run both ways along the
 * tile row from the punched point. It turns each door tile into floor and throws one piece per
 * tile with fanned headings and turns, then raises dust and plays the door sound. shatter makes
 * one piece per polygon of a shape and centres each piece on its own bounds. It sends each piece
 * outward from the shape's middle on top of a shared push, with smaller pieces flying faster.
 */
#include <algorithm>
#include <cmath>

#include "engine/map/TileChange.h"
#include "game/config/SoundCatalogue.h"
#include "game/effects/ParticleSystems.h"
#include "game/vector/ShapePolygons.h"
#include "game/world/components/CombatComps.h"
#include "game/world/components/DisplayComps.h"
#include "game/world/components/FXsComp.h"
#include "game/world/components/GrowingBox.h"
#include "game/world/components/Heading.h"
#include "game/world/components/LifeComps.h"
#include "game/world/components/MotionComps.h"
#include "game/world/components/RobotComps.h"
#include "game/world/factories/BrokenDoorTiles.h"
#include "game/world/factories/CubicFades.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/level/Level.h"
#include "game/world/services/GameSounds.h"

// Things breaking apart: door runs under a punch, shapes into flying pieces.
namespace Zelmo {
namespace {

// The collision value that marks a door tile; each run ends at the first cell with another value.
constexpr int kDoorValue = 4;
constexpr int kDoorDust = 8;
constexpr float kPieceZappedMs = 3000.0f;

// std::nearbyint under the default rounding mode sends halves to the even neighbour: 2.5 gives 2
// and 3.5 gives 4.
int nearestEven(float value) { return int(std::nearbyint(value)); }

// Brings any degree count, negatives included, into 0..359: -10 gives 350 and 370 gives 10.
int wrapDegrees(int heading) { return ((heading % 360) + 360) % 360; }

// The collision value under a world pixel; nothing is a door outside the map.
int collisionAt(const Map::TileCollisionMap& grid, const Map::TileMap& map, int x, int y) {
    if (x < 0 || y < 0) return 0;
    // Pixels map to collision cells by the tile shift less the sub shift: a tile shift of 5 and a
    // sub shift of 1 make 16-pixel cells.
    const int gx = x >> (map.getTileShiftX() - grid.getSubShift());
    const int gy = y >> (map.getTileShiftY() - grid.getSubShift());
    if (gx >= grid.getGridWidth() || gy >= grid.getGridHeight()) return 0;
    return grid.getValue(gx, gy);
}

}  // namespace

void EntityFactory::breakDoor(int x, int y, int heading) {
    const int tw = 1 << m_game.level->params().tileShiftX;
    // A heading of 0 fans the pieces by +10 degrees each; any other heading fans them by -10.
    const int step = heading != 0 ? -10 : 10;
    std::vector<Map::TileChange> changes;

    int h = heading;
    float angle = 0.0f;
    // Runs from the punched tile toward growing x. With heading 0, the headings go 0, 10, 20 and
    // the turns go 0, 90, 100.
    for (int px = x; collisionAt(m_game.level->collisionMap(), m_game.level->tileMap(), px, y) == kDoorValue;
         px += tw) {
        changes.push_back(
            {px >> m_game.level->params().tileShiftX, y >> m_game.level->params().tileShiftY, kBrokenDoorAhead});
        createDoorPiece(px, y, h, angle);
        h = wrapDegrees(h + step);
        angle = angle == 0.0f ? 90.0f : angle + float(step);
    }
    h = heading;
    angle = 270.0f;
    // Runs from the tile before x toward falling x, turning the heading the other way before each
    // piece. For heading 0 this gives headings 350, 340 with turns 270, 260.
    for (int px = x - tw; collisionAt(m_game.level->collisionMap(), m_game.level->tileMap(), px, y) == kDoorValue;
         px -= tw) {
        changes.push_back(
            {px >> m_game.level->params().tileShiftX, y >> m_game.level->params().tileShiftY, kBrokenDoorBehind});
        h = wrapDegrees(h - step);
        createDoorPiece(px, y, h, angle);
        angle -= float(step);
    }
    // The tiles change in one batch, only after both runs have been walked through the collision
    // map.
    m_game.level->tileMap().setCells(changes);
    spawnParticles(x, y, kEffectsSystem, kDoorDust, 0.0f);
    m_game.sounds->play(soundId(SoundCue::DoorBroken));
}

std::vector<ecs::Entity> EntityFactory::shatter(int shape, int x, int y, float fadeMs, int heading, float speed,
                                                float scale, bool filled) {
    // The whole shape's push, split with sin on x and cos on y.
    const float baseX = speed * std::sin(float(heading) * kRadiansPerDegree);
    const float baseY = speed * std::cos(float(heading) * kRadiansPerDegree);
    std::vector<ecs::Entity> pieces;
    for (const PolyComp& polygon : ShapePolygons::instance().polygons(uint32_t(shape))) {
        ecs::Entity piece = createEntity();
        PVAComp& pva = piece.add<PVAComp>();
        BBoxComp& box = piece.add<BBoxComp>();
        PolyComp& poly = piece.add<PolyComp>(polygon);
        CollisionPointsComp& probes = piece.add<CollisionPointsComp>();
        FXsComp& effects = piece.add<FXsComp>();
        ZappedComp& zapped = piece.add<ZappedComp>();
        zapped.kind = ZappedComp::kArcs;
        zapped.remaining = kPieceZappedMs;
        poly.scale = scale;
        poly.filled = filled;
        poly.lifetime = fadeMs;
        fadeOut(effects, poly.colour, fadeMs);

        // Each outline's bounds grow about their far corner, as the polygon is drawn scaled.
        GrowingBox extent;
        float area = 0.0f;
        for (const std::vector<float>& points : poly.pointLists) {
            const FloatBox own = pointListBounds(points);
            FloatBox scaled = own;
            scaled.w = own.w * scale;
            // With scale 2, an outline at x 10 of width 4 becomes x 6 of width 8, which keeps its
            // far edge at 14.
            scaled.x = own.x - own.w * (scale - 1.0f);
            scaled.h = own.h * scale;
            scaled.y = own.y - own.h * (scale - 1.0f);
            for (int side = 0; side < 4; ++side) makeEdgeProbes(side, scaled, probes.probes[size_t(side)]);
            extent.add(nearestEven(scaled.x), nearestEven(scaled.y), nearestEven(scaled.w), nearestEven(scaled.h));
            area += scaled.w * scaled.h;
        }
        const IntBox bounds = extent.box();
        const int w = bounds.w;
        const int h = bounds.h;
        // The piece's centre within the shape. The piece is placed there, and its points and
        // probes are shifted by it so they sit about the piece's own origin.
        const int cx = w / 2 + bounds.x;
        const int cy = h / 2 + bounds.y;
        pva.x = float(x + cx);
        pva.y = float(y + cy);

        // Outward from the shape's middle, on top of the push the whole shape was given.
        const float outward = float(headingOf(float(cx), float(-cy))) * kRadiansPerDegree;
        const float vx = baseX + 4.0f * std::sin(outward);
        const float vy = baseY + 4.0f * std::cos(outward);
        pva.heading = headingOf(vx, -vy);
        // Small pieces fly fastest.
        const float t = std::max(0.0f, 50.0f - area / 500.0f);
        const float factor = Penner::Cubic::easeIn(t, 3.0f, 17.0f, 50.0f);
        pva.speed.from = pva.speed.to = factor * std::sqrt(vx * vx + vy * vy) / 20.0f;
        pva.moved = true;

        for (std::vector<float>& points : poly.pointLists) {
            for (size_t i = 0; i + 1 < points.size(); i += 2) {
                points[i] -= float(cx);
                points[i + 1] -= float(cy);
            }
        }
        for (std::vector<float>& side : probes.probes) {
            for (size_t i = 0; i + 1 < side.size(); i += 2) {
                side[i] -= float(cx);
                side[i + 1] -= float(cy);
            }
        }
        probes.slide = false;
        // The box is centred on the piece's origin, matching the shifted points.
        static_cast<IntBox&>(box) = {-w / 2, -h / 2, w, h};
        piece.activate();
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace Zelmo
