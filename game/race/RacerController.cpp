/*
 * Follows a racer through the checkpoint list and measures how far it is from the next one. A
 * trigger entry sets the current index, the index selects the target, and Update measures to that
 * target each frame. The race position is stored separately by SetPosition, which notifies only on
 * a change.
 */
#include "game/race/RacerController.h"

#include "engine/physics/Collider.h"
#include "game/feedback/RigidbodyController.h"
#include "game/framework/RacerControllerListVariable.h"
#include "game/framework/SceneObjectListVariable.h"
#include "game/race/CheckPointController.h"
#include "game/util/TransformExtensions.h"

namespace game {

void RacerController::SetPosition(int value) {
    if (value == position) return;
    position = value;
    onChangePosition.Invoke(value);
    if (crown) crown->SetActive(value == 0);
}

void RacerController::Start() {
    if (RigidbodyController* relay = rigidbodyController.Get()) {
        relay->onTriggerEnter.Add(this, &RacerController::OnRigidbodyTriggerEnter);
        // Kept apart from rigidbodyController so that OnDestroy unsubscribes from the relay
        // actually used, even if that field is reassigned.
        subscribedTo = relay;
    }
    if (racers) racers->Add(engine::Ref<RacerController>(this));
    Restart();
}

void RacerController::OnDestroy() {
    if (RigidbodyController* relay = subscribedTo.Get())
        relay->onTriggerEnter.Remove(this, &RacerController::OnRigidbodyTriggerEnter);
    subscribedTo.Reset();
    if (racers) racers->Remove(engine::Ref<RacerController>(this));
}

void RacerController::Restart() {
    SetPosition(-1);
    currentCheckPointIndex = 0;
    ComputeNextCheckPoint();
    finished = false;
    // SetPosition returns early when the position is already -1, so the crown has to be hidden
    // here too.
    if (crown) crown->SetActive(false);
}

// The target is chosen again from the newly published list, keeping the current index.
void RacerController::OnLevelGenerated() { ComputeNextCheckPoint(); }

void RacerController::ComputeNextCheckPoint() {
    if (!checkPoints) return;
    // Past the last checkpoint the racer keeps measuring to the last one set.
    const auto& list = *checkPoints->Value();
    // With 5 checkpoints, index 3 selects entry 4 and index 4 leaves the target as it was. Casting
    // the size to int first makes an empty list give -1 instead of a huge unsigned value.
    if (currentCheckPointIndex < static_cast<int>(list.size()) - 1)
        nextCheckPointPosition = list[static_cast<std::size_t>(currentCheckPointIndex + 1)];
}

void RacerController::OnRigidbodyTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag(checkPointTag)) return;
    // A tagged trigger with no checkpoint above it is a content slip: it counts for nothing.
    const CheckPointController* marker =
        TransformExtensions::GetComponentOrInParent<CheckPointController>(&other.Owner().GetTransform());
    if (!marker) return;
    // If the marker is not in the list the index stays -1, which makes entry 0 the next target.
    currentCheckPointIndex = -1;
    if (checkPoints) {
        const auto& list = *checkPoints->Value();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].Get() == &marker->Owner()) {
                currentCheckPointIndex = static_cast<int>(i);
                break;
            }
    }
    ComputeNextCheckPoint();
}

void RacerController::Update() {
    // When the target no longer exists, the last measured distance is kept.
    if (const engine::SceneObject* next = nextCheckPointPosition.Get())
        distanceToNextCheckPoint = glm::distance(GetTransform().Position(), next->GetTransform().Position());
}

}  // namespace game
