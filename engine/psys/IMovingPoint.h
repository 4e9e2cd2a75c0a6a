#pragma once
#include <cstdint>
#include <memory>

namespace Util {

// A point whose (x, y) offset changes with time; particle emitters use two of them to move
// their spawn point. A definition's points are patterns: each emitter moves copies of its own.
class IMovingPoint {
public:
    virtual ~IMovingPoint() = default;
    // A copy where this point stands; a point that moves at random draws its next positions from
    // a generator of this seed.
    virtual std::unique_ptr<IMovingPoint> clone(uint64_t seed) const = 0;
    virtual void update(float dt) = 0;
    virtual float getX() const = 0;
    virtual float getY() const = 0;
    // Current position minus the previously recorded one.
    virtual float getDX() const = 0;
    virtual float getDY() const = 0;
};

}  // namespace Util
