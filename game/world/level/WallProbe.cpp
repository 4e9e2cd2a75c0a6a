/*
 * Reads the level's collision grid for walkers: valueAt samples one pixel, probe tests a list of
 * relative points and stops at the first blocking value, and valueAhead projects a step along a
 * heading and probes its two axis moves in its quadrant's order. init must be called first, since
 * every read goes through the stored grid pointer.
 */
#include "game/world/level/WallProbe.h"

#include <cmath>

#include "engine/map/TileCollisionMap.h"
#include "engine/psys/Angles.h"

namespace Zelmo {

int WallProbe::valueAt(float px, float py) const { return m_collision->valueAtPixel(int(px), int(py), kOutsideMap); }

int WallProbe::probe(bool isRobot, int x, int y, const std::vector<float>& points) {
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        const float px = points[i] + float(x);
        const float py = points[i + 1] + float(y);
        const int value = valueAt(px, py);
        // A robot barrier counts as free for everything but robots.
        if (value == 0 || (value == kRobotBarrier && !isRobot)) continue;
        // Only a hit updates the stored point, so a free probe leaves the previous hit in place.
        m_hitX = int(px);
        m_hitY = int(py);
        return value;
    }
    return 0;
}

WallProbe::StepPoints WallProbe::stepPoints(float x, float y, int heading, float d) {
    const float radians = float(heading) * Util::kRadiansPerDegree;
    // Heading 0 steps along +y and 90 along +x, since sin gives x and cos gives y.
    const float nx = x + std::sin(radians) * d;
    const float ny = y + std::cos(radians) * d;
    // A heading outside 0 to 359 has no quadrant and takes A along x.
    const bool aAlongY = heading >= 0 && heading <= 359 && kQuadrants[heading / 90].aAlongY;
    return {{nx, ny}, aAlongY ? Point{x, ny} : Point{nx, y}, aAlongY ? Point{nx, y} : Point{x, ny}};
}

int WallProbe::valueAhead(float x, float y, int heading, float d, const SideProbes* probes, bool isRobot) {
    const StepPoints step = stepPoints(x, y, heading, d);
    if (!probes || heading < 0 || heading > 359) return valueAt(step.to.x, step.to.y);
    const Quadrant& quadrant = kQuadrants[heading / 90];
    const int valueA = probe(isRobot, int(step.a.x), int(step.a.y), (*probes)[size_t(quadrant.sideA)]);
    if (valueA != 0) return valueA;
    return probe(isRobot, int(step.b.x), int(step.b.y), (*probes)[size_t(quadrant.sideB)]);
}

}  // namespace Zelmo
