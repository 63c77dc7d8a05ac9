#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

// A food item on the course. A bite plays "pick"; the item stays where it is and comes back
// ("unpick") after delayReappear seconds of real time, so slow motion does not starve the
// racers behind.
class FoodController : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;  // triggers "pick" and "unpick"
    float delayReappear = 0;                 // seconds of real time before it can be eaten again

    bool IsEaten() const { return isEaten_; }

    // Called by the eater. A second bite before the item is back does nothing.
    void Eat();

    void Start() override;
    void OnDestroy() override;

private:
    void Reappear();

    bool isEaten_ = false;
    engine::Tween reappearTween;
};

}  // namespace game
