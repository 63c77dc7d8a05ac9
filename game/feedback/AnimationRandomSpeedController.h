#pragma once
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

// Gives animator float parameters random values at every enabling, so that a crowd of the
// same animation does not move in step.
class AnimationRandomSpeedController : public engine::Component {
public:
    struct AnimationSpeed {
        std::string parameter;   // an animator float parameter
        engine::Vec2 range{0};   // minimum in x, maximum in y
    };

    std::vector<AnimationSpeed> animationSpeeds;

    engine::Animator* CurrentAnimator() const { return animator.Get(); }

    // Nothing while the animator is disabled.
    void SetRandomSpeed();

    void Awake() override;
    void OnEnable() override { SetRandomSpeed(); }

private:
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
