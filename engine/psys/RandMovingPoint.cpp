/*
 * Moves a point by random jumps within a rectangle; the constructor draws a first position for
 * each axis, update redraws an axis when its interval has elapsed, keeping the old value for getDX
 * and getDY, and clone reseeds the copy's generator from the given seed.
 */
#include "engine/psys/RandMovingPoint.h"

namespace Util {

std::unique_ptr<IMovingPoint> RandMovingPoint::clone(uint64_t seed) const {
    auto copy = std::make_unique<RandMovingPoint>(*this);
    copy->m_random.seed(seed, kStream);
    return copy;
}

RandMovingPoint::RandMovingPoint(float intervalX, Range xRange, float intervalY, Range yRange)
    : m_minX(xRange.first),
      m_maxX(xRange.second),
      m_minY(yRange.first),
      m_maxY(yRange.second),
      m_intervalX(intervalX),
      m_intervalY(intervalY) {
    m_x = draw(m_minX, m_maxX);
    m_y = draw(m_minY, m_maxY);
    m_prevX = m_x;
    m_prevY = m_y;
}

void RandMovingPoint::update(float dt) {
    m_elapsedX += dt;
    if (m_intervalX <= m_elapsedX) {
        m_prevX = m_x;
        // Subtracting rather than zeroing keeps the overshoot: interval 100 and dt 130 redraw once
        // and leave 30, so the next draw comes 70 ms later.
        m_elapsedX -= m_intervalX;
        m_x = draw(m_minX, m_maxX);
    }
    m_elapsedY += dt;
    if (m_intervalY <= m_elapsedY) {
        m_prevY = m_y;
        m_elapsedY -= m_intervalY;
        m_y = draw(m_minY, m_maxY);
    }
}

// An empty range draws no number, so a fixed axis leaves the generator's sequence alone.
float RandMovingPoint::draw(float min, float max) {
    if (min == max) return min;
    return min + m_random.nextFloat() * (max - min);
}

}  // namespace Util
