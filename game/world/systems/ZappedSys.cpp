/*
 * Lays lightning along the outline of each entity whose zapped time is running. update counts that
 * time down. For kinds that have a lightning definition, it reads the outline either from the
 * entity's vector shape in the shared shape library or from its own point lists. It then passes
 * each line, with the entity's position, angle and scale, to arcs, which turns each pair of
 * neighbouring points into one lightning strike.
 */
#include "game/world/systems/ZappedSys.h"

#include <algorithm>
#include <cmath>

#include "data/VectorGraphics_generated.h"
#include "engine/util/Random.h"
#include "engine/vector/GameVectors.h"
#include "game/effects/LightningDef.h"
#include "game/vector/PolyComp.h"
#include "game/world/factories/EntityFactory.h"
#include "game/world/services/GameServices.h"

namespace Zelmo {
namespace {

constexpr double kRadiansPerDegree = 0.017453292;

}  // namespace

void ZappedSys::update(float dt) {
    GameServices* game = m_game;
    if (!game) return;
    const GameVectors& library = GameVectors::instance();
    const std::vector<ecs::Entity> zapped = entities();
    for (const ecs::Entity& entity : zapped) {
        if (!entity.isValid() || !entity.has<ZappedComp>()) continue;
        ZappedComp& zap = entity.get<ZappedComp>();
        if (zap.remaining == 0.0f) continue;
        // The update that brings remaining down to 0 still lays arcs; later updates skip the
        // entity at the check above.
        zap.remaining = std::max(0.0f, zap.remaining - dt);
        // A kind with no lightning of its own has no arcs to lay.
        if (!lightningDef(zap.kind)) continue;
        const PVAComp& pva = entity.get<PVAComp>();
        if (entity.has<VectorComp>()) {
            const VectorComp& vector = entity.get<VectorComp>();
            float factor = zap.factorFrom;
            if (zap.factorTo != zap.factorFrom) {
                // A random factor between the two ends, used only for vector shapes: with 0.8 to
                // 1.2 and a draw of 0.5, the factor is 1.0. Point lists use their own scale alone.
                factor = zap.factorFrom + (*game->random).nextFloat() * (zap.factorTo - zap.factorFrom);
            }
            // The angle is negated and turned into radians: 90 degrees gives about -1.5708.
            const double phi = -double(vector.angle) * kRadiansPerDegree;
            const Vector::ShapeDef* shape = library.shapeTable(uint32_t(vector.shape), vector.shapeSet);
            if (!shape || !shape->graphic() || !shape->graphic()->outline()) continue;
            for (const Vector::Polyline* line : *shape->graphic()->outline()) {
                if (!line->points()) continue;
                arcs(zap.kind, line->points()->data(), line->points()->size(), pva.x, pva.y, float(std::cos(phi)),
                     float(std::sin(phi)), factor * vector.scale);
            }
        } else if (entity.has<PolyComp>()) {
            const PolyComp& poly = entity.get<PolyComp>();
            const double phi = -double(poly.angle) * kRadiansPerDegree;
            for (const std::vector<float>& points : poly.pointLists) {
                arcPointList(zap.kind, points, pva.x, pva.y, float(std::cos(phi)), float(std::sin(phi)), poly.scale);
            }
        }
    }
}

void ZappedSys::arcPointList(int kind, const std::vector<float>& points, float x, float y, float cosA, float sinA,
                             float scale) {
    arcs(kind, points.data(), points.size(), x, y, cosA, sinA, scale);
}

void ZappedSys::arcs(int kind, const float* points, size_t count, float x, float y, float cosA, float sinA,
                     float scale) {
    GameServices* game = m_game;
    const size_t pointCount = count / 2;
    if (!game || pointCount < 2) return;
    // Rotates a local point by the angle, scales it, then offsets it. Point (1, 0) at cos 0 and
    // sin -1 lands at (x, y - scale).
    auto place = [&](size_t i, float& px, float& py) {
        const float lx = points[2 * i];
        const float ly = points[2 * i + 1];
        px = x + scale * lx * cosA - scale * ly * sinA;
        py = y + scale * ly * cosA + scale * lx * sinA;
    };
    float x0 = 0, y0 = 0;
    place(0, x0, y0);
    // n points give n - 1 strikes between neighbours; the last point is not joined back to the
    // first.
    for (size_t i = 1; i < pointCount; ++i) {
        float x1 = 0, y1 = 0;
        place(i, x1, y1);
        game->make->createLightning(kind, 1, 1, x0, y0, x1, y1, false).activate();
        x0 = x1;
        y0 = y1;
    }
}

}  // namespace Zelmo
