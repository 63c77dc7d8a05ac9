#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

// Pops a UI element in and out through its animator's "show" and "hide" triggers, and can
// hide it again after a while of real time.
class PopElementController : public engine::Component {
public:
    static constexpr const char* kShow = "show";
    static constexpr const char* kHide = "hide";

    bool showOnEnable = true;
    bool autoHide = false;              // on enabling, show for durationBeforeAutoHide only
    float durationBeforeAutoHide = 0;   // s of real time

    engine::Animator* CurrentAnimator();
    // The pending automatic hide; empty when none.
    const engine::Tween& PendingHide() const { return currentTween; }

    void Show();
    // Shows, then hides after `duration` s of real time. The new hide is the one held, but a
    // hide still pending from an earlier call is not cancelled: whichever fires first hides
    // the element and drops the held one.
    void ShowFor(float duration);
    // Hides at once and drops the held automatic hide (an older one not held still fires).
    void Hide();

    void OnEnable() override;
    // Shrinks the element to nothing, so that it pops up from small the next time.
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Animator> animator;
    engine::Tween currentTween;
};

}  // namespace game
