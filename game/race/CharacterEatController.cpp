/*
 * Keeps a racer's weight and shows it as scale, fat shape and animation speed. Trigger contacts
 * lead to Eat, which raises the weight; Update drains it while the racer flies and tries to fart.
 * Flight state arrives through the locomotion's onFly, subscribed in Start and dropped in
 * OnDestroy. Scale follows the weight every frame, whereas the blend shape trails it in fixed
 * steps.
 */
#include "game/race/CharacterEatController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/FoodController.h"
#include "game/util/FloatUtils.h"

namespace game {

namespace {
constexpr engine::Vec2 kUnitRange{0, 1};
constexpr float kFatShapeBlendRate = 5;  // per second, toward the weight
constexpr int kFatShape = 0;
}  // namespace

void CharacterEatController::Start() {
    characterMoveController = Owner().GetComponent<CharacterMoveController>();
    if (characterMoveController) characterMoveController->onFly.Add(this, &CharacterEatController::OnFly);
    Restart();
}

void CharacterEatController::OnDestroy() {
    if (characterMoveController) characterMoveController->onFly.Remove(this, &CharacterEatController::OnFly);
}

void CharacterEatController::Restart() {
    isFlying = false;
    isFarting = false;
    weight = 0;
    lerpedWeight = 0;
    if (animator) animator->SetFloat("moveSpeed", animSpeedRange.x);
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetBlendShapeWeight(kFatShape, 0);
}

float CharacterEatController::AnimSpeed() const { return FloatUtils::ChangeRange(weight, kUnitRange, animSpeedRange); }

void CharacterEatController::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag(foodTag)) return;
    // A tagged collider without food above it is a content slip: it feeds nobody.
    FoodController* food = other.Owner().GetComponentInParent<FoodController>();
    if (food) Eat(*food);
}

void CharacterEatController::Eat(FoodController& food) {
    if (food.IsEaten()) return;
    // The locomotion ends the flight here, which comes back to OnFly(false) before the bite.
    if (characterMoveController && characterMoveController->IsFlying()) onEatOnFly.Invoke();
    food.Eat();
    if (weight < 1) {
        // nbFoodMax is a float, so the division keeps its fraction: with 4, each bite adds 0.25.
        weight += 1 / nbFoodMax;
        FloatUtils::ClampUp(weight, 1);
    }
    if (animator) animator->SetFloat("moveSpeed", AnimSpeed());
    onEat.Invoke();
}

void CharacterEatController::OnFly(bool flying) {
    isFlying = flying;
    if (flying)
        isFarting = CanFart();
    else if (animator)
        // The running animation picks up the weight spent in the air.
        animator->SetFloat("moveSpeed", AnimSpeed());
}

void CharacterEatController::Update() {
    const bool tryingToFart = characterMoveController && characterMoveController->IsTryingToFart();
    // The gate is tested before the drain, so weight normally stops just under the threshold
    // instead of reaching 0: 0.11 losing 0.02 ends at 0.09 and drains no further.
    if (isFlying && tryingToFart && CanFart()) {
        weight -= GetWorld().GetTime().DeltaTime() * flyWeightDeltaTime;
        FloatUtils::ClampDown(weight, 0);
    }
    // Tested again after the drain, so the frame that spends the last usable weight already ends
    // the farting.
    isFarting = isFlying && tryingToFart && CanFart();
    const float size = FloatUtils::ChangeRange(weight, kUnitRange, sizeRange);
    GetTransform().SetLocalScale(engine::Vec3(size));
}

void CharacterEatController::FixedUpdate() {
    // Each step closes a fixed share of the gap: with a 0.02 s step the share is 0.1, so a jump
    // from 0 to 0.5 shows 0.05, then 0.095.
    lerpedWeight = engine::math::Lerp(lerpedWeight, weight, GetWorld().GetTime().FixedDeltaTime() * kFatShapeBlendRate);
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetBlendShapeWeight(kFatShape, lerpedWeight * 100);
}

}  // namespace game
