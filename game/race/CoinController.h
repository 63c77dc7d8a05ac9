#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/framework/PayloadedGameEvent.h"

namespace game {

// A coin on the course. The player's first touch collects it: it plays "get", announces
// itself on getCoin (which adds the coin and flies an icon) and is removed a little later.
class CoinController : public engine::Component {
public:
    std::string playerTag;                   // tag of the player's collider
    engine::Ref<engine::Animator> animator;  // trigger "get"
    GameEventSceneObject* getCoin = nullptr;  // raised with this coin's scene object

    // Seconds of real time between the pick-up and the coin's removal (its animation plays out).
    static constexpr float kRemoveDelay = 2.0f;

    // Collects the coin; later calls do nothing.
    void Get();
    bool IsGot() const { return isGot; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    bool isGot = false;
    engine::Tween currentTween;  // the pending removal
};

}  // namespace game
