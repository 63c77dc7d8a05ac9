/*
 * Turns a racer's state into an animator trigger and particle effects. The one-shot effects answer
 * the onEat and onFall callbacks subscribed in Start, while the two looping ones are polled in
 * Update. A flag per loop remembers what was last asked of it, so Update calls Play or Stop only
 * when the state changes.
 */
#include "game/race/CharacterFXController.h"

#include "engine/core/SceneObject.h"
#include "game/framework/ObjectPoolControllerContainerVariable.h"
#include "game/race/CharacterEatController.h"
#include "game/race/CharacterMoveController.h"
#include "game/spawning/ObjectPoolController.h"
#include "game/spawning/ObjectPoolTypeVariable.h"

namespace game {

void CharacterFXController::Start() {
    if (characterEatController) characterEatController->onEat.Add(this, &CharacterFXController::OnEat);
    if (characterMoveController) characterMoveController->onFall.Add(this, &CharacterFXController::OnFall);
}

void CharacterFXController::OnDestroy() {
    if (characterEatController) characterEatController->onEat.Remove(this, &CharacterFXController::OnEat);
    if (characterMoveController) characterMoveController->onFall.Remove(this, &CharacterFXController::OnFall);
}

// Sets the flags together with the effects, so the next Update can correct them if the racer is in
// fact flying or farting.
void CharacterFXController::Restart() {
    if (fartFX) fartFX->Stop();
    isPlayingFartAnim = false;
    isPlayingMoveFX = true;
    if (moveFX) moveFX->Play();
}

void CharacterFXController::OnEat() {
    if (containerAnimator) containerAnimator->SetTrigger("pop");
    // Looked up at each bite, so the pool the variable holds at that moment is used.
    ObjectPoolController* pool = currentPool ? currentPool->Value().Get() : nullptr;
    if (!pool) return;
    engine::SceneObject* fx = pool->GetPooledObject(eatFXType);
    if (!fx) return;
    // Placed before activation, so it does not first show at its previous spot.
    if (eatFXParent) fx->GetTransform().SetPosition(eatFXParent->GetTransform().Position());
    fx->SetActive(true);
}

void CharacterFXController::OnFall() {
    if (splashFX) splashFX->Play();
}

void CharacterFXController::Update() {
    const bool farting = characterEatController && characterEatController->IsFarting();
    if (isPlayingFartAnim && !farting) {
        if (fartFX) fartFX->Stop();
        isPlayingFartAnim = false;
    } else if (!isPlayingFartAnim && farting) {
        if (fartFX) fartFX->Play();
        isPlayingFartAnim = true;
    }

    const bool flying = characterMoveController && characterMoveController->IsFlying();
    // The flag starts false, so the first Update on the ground starts the dust even without a
    // Restart.
    if (isPlayingMoveFX && flying) {
        if (moveFX) moveFX->Stop();
        isPlayingMoveFX = false;
    } else if (!isPlayingMoveFX && !flying) {
        if (moveFX) moveFX->Play();
        isPlayingMoveFX = true;
    }
}

}  // namespace game
