#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "game/race/RaceRestartable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

class CharacterMoveController;
class FoodController;

// A racer's weight (0..1): bites raise it, farting flight drains it. The weight sets the
// racer's size and fat shape here, and its running speed and flight in the locomotion.
class CharacterEatController : public engine::Component, public RaceRestartable {
public:
    float nbFoodMax = 1;           // bites from weight 0 to 1; each adds 1 / nbFoodMax
    float flyWeightDeltaTime = 0;  // weight lost per second of farting flight
    engine::Ref<engine::Animator> animator;  // float "moveSpeed"
    engine::Vec2 animSpeedRange{1, 1};       // "moveSpeed" at weight 0 (x) and 1 (y)
    std::string foodTag;                     // tag of food triggers
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;  // blend shape 0 is the fat shape
    engine::Vec2 sizeRange{1, 1};            // uniform scale at weight 0 (x) and 1 (y)

    // A bite has been taken and the weight updated (also at weight 1, where it stays).
    engine::CallbackList<> onEat;
    // A bite is being taken in flight: fires before the food reacts and the weight grows.
    engine::CallbackList<> onEatOnFly;

    float Weight() const { return weight; }
    bool IsFarting() const { return isFarting; }
    // Below or at 0.1 the racer sinks instead of farting.
    bool CanFart() const { return weight > kMinFartWeight; }

    // Back to weight 0; the scene binds it to the race restart.
    void Restart() override;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

    static constexpr float kMinFartWeight = 0.1f;

private:
    void OnFly(bool flying);
    void Eat(FoodController& food);
    float AnimSpeed() const;

    engine::Ref<CharacterMoveController> characterMoveController;
    float weight = 0;
    float lerpedWeight = 0;  // smoothed weight, for the fat shape
    bool isFlying = false;
    bool isFarting = false;
};

}  // namespace game
