/*
 * Feeds a racer's record during the race and at its end. FixedUpdate writes the distance to the
 * finish, and OnFinish, called through the locomotion's onFinish, marks the record finished and
 * takes a place from a counter that the racers share. The locomotion reads that place right after
 * onFinish returns, so it has to be written inside the callback.
 */
#include "game/race/CharacterRacerController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/IntVariable.h"
#include "game/framework/RequiredReference.h"
#include "game/framework/Vector3Variable.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/RacerController.h"

namespace game {

void CharacterRacerController::Start() {
    racerController = Owner().GetComponent<RacerController>();
    if (!characterMoveController) characterMoveController = Owner().GetComponent<CharacterMoveController>();
    RequireReference(*this, static_cast<bool>(racerController), "racer controller");
    RequireReference(*this, static_cast<bool>(characterMoveController), "character move controller");
    RequireReference(*this, levelEndPosition != nullptr, "finish position variable");
    if (CharacterMoveController* move = characterMoveController.Get())
        move->onFinish.Add(this, &CharacterRacerController::OnFinish);
}

void CharacterRacerController::OnDestroy() {
    if (CharacterMoveController* move = characterMoveController.Get())
        move->onFinish.Remove(this, &CharacterRacerController::OnFinish);
}

void CharacterRacerController::FixedUpdate() {
    RacerController* racer = racerController.Get();
    if (!racer || !levelEndPosition) return;
    // A straight line through space, not the length of course left: from (0, 0, 0) to a finish at
    // (30, 0, 40) it is 50, however the course bends.
    racer->SetDistanceToEnd(glm::distance(GetTransform().Position(), levelEndPosition->Value()));
}

// Runs before the locomotion reads the position to choose victory or defeat.
void CharacterRacerController::OnFinish() {
    RacerController* racer = racerController.Get();
    if (!racer) return;
    racer->SetFinished(true);
    // Read before the counter goes up: the first racer gets 0 and leaves 1, the second gets 1 and
    // leaves 2. Without a counter the position is 0, which the locomotion takes as first.
    racer->SetPosition(nbRacersFinished ? nbRacersFinished->Value() : 0);
    if (nbRacersFinished) nbRacersFinished->Add(1);
}

}  // namespace game
