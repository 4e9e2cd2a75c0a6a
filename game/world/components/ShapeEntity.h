#pragma once
#include "engine/ecs/Entity.h"

namespace Zelmo {

// Draws the entity as the shape at the scale, animated by the animation, with the shape's boxes
// and the same shape on the minimap. The entity has its animation, vector and minimap components.
void setShape(const ecs::Entity& entity, int shape, int animation, float scale);

}  // namespace Zelmo
