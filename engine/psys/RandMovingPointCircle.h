#pragma once
#include "engine/psys/IMovingPoint.h"
#include "engine/util/Random.h"

namespace Util {

// A point that jumps to random positions in a disc (or ring) about the origin, every interval
// milliseconds (0: at every update). It starts at a random position.
class RandMovingPointCircle : public IMovingPoint {
public:
    RandMovingPointCircle(float minRadius, float maxRadius, float interval);

    std::unique_ptr<IMovingPoint> clone(uint64_t seed) const override;
    void update(float dt) override;
    float getX() const override { return m_x; }
    float getY() const override { return m_y; }
    float getDX() const override { return m_x - m_prevX; }
    float getDY() const override { return m_y - m_prevY; }

private:
    void redraw();

    // A fixed stream: the same positions in every run of a program, and in each copy a stream of
    // the copy's seed.
    static constexpr uint64_t kStream = 11;
    Random m_random{kStream};
    float m_minRadius;
    float m_maxRadius;
    float m_interval;
    float m_elapsed = 0.0f;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_prevX = 0.0f;
    float m_prevY = 0.0f;
};

}  // namespace Util
