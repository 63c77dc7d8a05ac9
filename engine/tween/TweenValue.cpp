/*
 * Rotation arithmetic on boxed tween values, done by unpacking to quaternions.
 */
#include "engine/tween/TweenValue.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::tweenbox {

TweenBox BlendRotation(const TweenBox& a, const TweenBox& b, float t) {
    // Slerp along the shorter arc can end on b negated, so the ends bypass it.
    if (t == 0.f) return a;
    if (t == 1.f) return b;
    return TweenValue<Quat>::Box(glm::slerp(TweenValue<Quat>::Unbox(a), TweenValue<Quat>::Unbox(b), t));
}

TweenBox ComposeRotation(const TweenBox& a, const TweenBox& b) {
    return TweenValue<Quat>::Box(TweenValue<Quat>::Unbox(a) * TweenValue<Quat>::Unbox(b));
}

}  // namespace engine::tweenbox
