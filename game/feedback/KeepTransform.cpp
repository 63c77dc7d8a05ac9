/*
 * Captures the world pose once and writes it back in every LateUpdate, overriding whatever moved
 * the object earlier in the frame.
 */
#include "game/feedback/KeepTransform.h"

#include "engine/core/Transform.h"

namespace game {

void KeepTransform::OnEnable() {
    if (recomputeOnEnable) Compute();
}

void KeepTransform::Compute() {
    if (keepPosition) initialPosition = GetTransform().Position();
    if (keepRotation) initialRotation = GetTransform().Rotation();
}

void KeepTransform::LateUpdate() {
    engine::Transform& t = GetTransform();
    if (keepPosition) {
        if (specificPositionValue) {
            t.SetPosition(specificPosition);
        } else {
            // Starting from the current position leaves the unpinned axes as they are: captured
            // (1, 2, 3), now at (5, 6, 7) with only Y pinned, gives (5, 2, 7).
            engine::Vec3 p = t.Position();
            if (keepPositionX) p.x = initialPosition.x;
            if (keepPositionY) p.y = initialPosition.y;
            if (keepPositionZ) p.z = initialPosition.z;
            t.SetPosition(p);
        }
    }
    if (keepRotation) t.SetRotation(specificRotationValue ? engine::math::Euler(specificRotation) : initialRotation);
}

}  // namespace game
