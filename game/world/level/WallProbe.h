#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace Map {
class TileCollisionMap;
}

namespace Zelmo {

// The walls a step would meet on the level's collision grid. The movement moves every walker by
// these probes, and a robot asks them what stops its slant before it turns: both must read the
// walls alike, or a robot would turn off walls it never meets. The point of the last hit is one
// record for both, as a run into a door breaks the door where a probe met it.
class WallProbe {
public:
    // What the world beyond the map reads as: a plain wall.
    static constexpr uint16_t kOutsideMap = 1;
    // Blocks robots only.
    static constexpr int kRobotBarrier = 5;
    static constexpr int kDoorRun = 4;

    struct Point {
        float x;
        float y;
    };
    // Where a step of d along a heading leads, and the two points its probes try: A along the
    // axis the heading's quarter tries first, B along the other.
    struct StepPoints {
        Point to;
        Point a;
        Point b;
    };
    // Per quarter of the compass: whether probe A is the step along y, A's and B's probe sides
    // (0 up, 1 down, 2 left, 3 right) and the headings a slide turns to.
    struct Quadrant {
        bool aAlongY;
        int sideA;
        int sideB;
        int lo;
        int hi;
    };
    static constexpr Quadrant kQuadrants[4] = {
        {true, 0, 3, 0, 89}, {false, 3, 1, 90, 179}, {true, 1, 2, 180, 269}, {false, 2, 0, 270, 359}};
    // A walker's probe points on each side (up, down, left, right): x, y pairs relative to where
    // it stands.
    using SideProbes = std::array<std::vector<float>, 4>;

    // The current level's grid; each level start gives its own.
    void init(const Map::TileCollisionMap& collision) { m_collision = &collision; }

    int valueAt(float px, float py) const;
    // The first blocking grid value under the probe points (x, y pairs relative to (x, y)),
    // remembering its point; 0 when every point is free.
    int probe(bool isRobot, int x, int y, const std::vector<float>& points);
    static StepPoints stepPoints(float x, float y, int heading, float d);
    // The value that would stop a step of d along the heading from (x, y), probed as such a step
    // is (the axis the heading's quadrant tries first, then the other); 0 when the step is free.
    // A walker without probes is stopped only by what lies under the step's end.
    int valueAhead(float x, float y, int heading, float d, const SideProbes* probes, bool isRobot);

    int hitX() const { return m_hitX; }
    int hitY() const { return m_hitY; }

private:
    const Map::TileCollisionMap* m_collision = nullptr;
    int m_hitX = 0;
    int m_hitY = 0;
};

}  // namespace Zelmo
