/*
 * Reshapes an entity in place: its animation, its filled vector shape and scale, the boxes sized
 * for that shape and scale, and its minimap shape all change together.
 */
#include "game/world/components/ShapeEntity.h"

#include "game/world/components/DisplayComps.h"
#include "game/world/components/MotionComps.h"

namespace Zelmo {

void setShape(const ecs::Entity& entity, int shape, int animation, float scale) {
    entity.get<AnimationComp>().animation = animation;
    VectorComp& vector = entity.get<VectorComp>();
    vector.shape = shape;
    vector.filled = true;
    vector.scale = scale;
    addShapeBoxes(entity, shape, scale);
    entity.get<MazeMapDisplayComp>().shape = shape;
}

}  // namespace Zelmo
