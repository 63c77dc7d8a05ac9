#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// Gives a pooled object back after a while: `duration` seconds of real time after each
// enabling, the object deactivates itself.
class AutoDisabler : public engine::Component {
public:
    float duration = 0;  // seconds of unscaled time, >= 0

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Tween tween;  // the pending delayed call
};

}  // namespace game
