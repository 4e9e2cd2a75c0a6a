/*
 * Steps each entity's animation by game time and copies the current frame's shape and angle into
 * its VectorComp, rebuilding its boxes when the shape changes.
 */
#include "game/world/systems/AnimationSys.h"

#include "data/VectorGraphics_generated.h"
#include "game/world/components/MotionComps.h"

namespace Zelmo {

void AnimationSys::update(float dt) {
    // Iterates over a copy of the entity list taken before any frame is stepped.
    const std::vector<ecs::Entity> animated = entities();
    for (const ecs::Entity& entity : animated) animate(entity, dt);
}

// A frame whose shape is -1 hands over to the follow-on animation and is never shown itself.
void AnimationSys::animate(const ecs::Entity& entity, float dt) {
    AnimationComp& animation = entity.get<AnimationComp>();
    const Vector::AnimationDef* def = m_library.animation(uint32_t(animation.animation));
    if (!def || !def->frames() || def->frames()->size() == 0) return;
    const auto frameCount = int(def->frames()->size());
    // A frame index out of range, such as one kept from a longer animation, restarts at 0.
    if (animation.frame < 0 || animation.frame >= frameCount) animation.frame = 0;

    // frameTime is an int, so each step drops the fraction of dt: steps of 16.7 ms give 16, 32,
    // 48.
    animation.frameTime = int(float(animation.frameTime) + dt);
    const float duration = float(def->frames()->Get(flatbuffers::uoffset_t(animation.frame))->duration());
    // speed scales the elapsed time: at speed 2, a 100 ms frame lasts 50 ms.
    if (animation.advanceNow || float(animation.frameTime) * animation.speed >= duration) {
        animation.frame += 1;
        animation.advanceNow = false;
        animation.frameTime = 0;
        if (animation.frame >= frameCount) {
            animation.frame = 0;
        } else if (def->frames()->Get(flatbuffers::uoffset_t(animation.frame))->shape() == -1) {
            const Vector::AnimationDef* next = m_library.animation(def->next());
            if (!next || !next->frames() || next->frames()->size() == 0) return;
            animation.animation = int32_t(def->next());
            animation.frame = 0;
            def = next;
        }
    }

    const Vector::AnimationFrame* frame = def->frames()->Get(flatbuffers::uoffset_t(animation.frame));
    VectorComp& vector = entity.get<VectorComp>();
    const int32_t oldShape = vector.shape;
    vector.shape = frame->shape();
    // The angle is truncated to whole degrees.
    vector.angle = float(int(frame->angle()));
    // Boxes are rebuilt from the library only when the shape changes, at the VectorComp's scale.
    if (vector.shape == oldShape) return;
    const auto shape = uint32_t(vector.shape);
    if (entity.has<BBoxComp>()) static_cast<IntBox&>(entity.get<BBoxComp>()) = m_library.bbox(shape, vector.scale);
    if (entity.has<CBoxComp>()) static_cast<IntBox&>(entity.get<CBoxComp>()) = m_library.cbox(shape, vector.scale);
    if (entity.has<HBoxComp>()) static_cast<IntBox&>(entity.get<HBoxComp>()) = m_library.hbox(shape, vector.scale);
}

}  // namespace Zelmo
