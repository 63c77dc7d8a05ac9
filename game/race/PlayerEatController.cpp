/*
 * Passes the racer's eating on to shared assets by two routes: a bite arrives through a callback
 * and raises an event, while the farting state is polled every frame. Start must find the eater on
 * the same object before either route works.
 */
#include "game/race/PlayerEatController.h"

#include "engine/core/SceneObject.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BoolVariable.h"
#include "game/race/CharacterEatController.h"
#include "game/race/CharacterMoveController.h"

namespace game {

void PlayerEatController::Start() {
    characterMoveController = Owner().GetComponent<CharacterMoveController>();
    characterEatController = Owner().GetComponent<CharacterEatController>();
    if (characterEatController) characterEatController->onEat.Add(this, &PlayerEatController::OnEat);
}

void PlayerEatController::OnDestroy() {
    // The eater may have been destroyed first; its reference is then empty and there is nothing
    // left to unsubscribe from.
    if (characterEatController) characterEatController->onEat.Remove(this, &PlayerEatController::OnEat);
}

void PlayerEatController::OnEat() {
    if (playerEat) playerEat->Raise();
}

void PlayerEatController::Update() {
    // The variable only notifies on a real change, so writing every frame is cheap.
    if (playerIsFarting && characterEatController) playerIsFarting->SetValue(characterEatController->IsFarting());
}

}  // namespace game
