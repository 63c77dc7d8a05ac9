#include "game/race/DifficultyController.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "game/framework/IntVariable.h"
#include "game/framework/RacerControllerListVariable.h"
#include "game/race/AIMoveController.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/RacerController.h"

namespace game {

int DifficultyController::LevelNumber() const { return currentLevel ? currentLevel->Value() + 1 : 1; }

void DifficultyController::Apply() {
    if (!racers) return;
    const int level = LevelNumber();
    const float pace = computerPace.At(level), spread = computerLineSpread.At(level), ahead = sideFallAhead.At(level);
    const int tries = static_cast<int>(std::lround(gapTries.At(level)));
    for (const engine::Ref<RacerController>& racer : *racers->Value()) {
        if (!racer) continue;
        engine::SceneObject& o = racer->Owner();
        auto* move = o.GetComponent<CharacterMoveController>();
        if (move) {
            move->sideFallAhead = ahead;
            move->fallsBeforeCrossing = tries;
        }
        if (racer->IsPlayer()) continue;
        if (move) move->SetSpeedRange(computerSpeedRange * pace);
        if (auto* ai = o.GetComponent<AIMoveController>()) ai->xRangeFromCurve = computerXRange * spread;
    }
}

void DifficultyController::Start() {
    if (currentLevel) currentLevel->AddOnChangeCallback(this, &DifficultyController::Apply);
    Apply();
}

void DifficultyController::OnDestroy() {
    if (currentLevel) currentLevel->RemoveOnChangeCallback(this, &DifficultyController::Apply);
}

}  // namespace game
