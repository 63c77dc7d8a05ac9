#pragma once
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "game/race/RaceRestartable.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class RacerControllerListVariable;
class RigidbodyController;
class SceneObjectListVariable;

// The record of one racer, player or computer: its rank, the checkpoint it touched last and
// how far the next one is, its finish flag, its distance to the finish and its name.
class RacerController : public engine::Component, public RaceRestartable {
public:
    RacerControllerListVariable* racers = nullptr;            // every racer of the race
    bool isPlayer = false;                                     // the player's racer
    engine::Ref<RigidbodyController> rigidbodyController;     // the contact relay on the body
    std::string checkPointTag;                                 // tag of checkpoint triggers
    SceneObjectListVariable* checkPoints = nullptr;            // the level's checkpoints, in order
    engine::Ref<engine::SceneObject> crown;                    // shown exactly while first
    engine::CallbackList<int> onChangePosition;                // the new position, on change

    bool IsPlayer() const { return isPlayer; }

    // 0 is first, -1 unranked. Writing a different value tells onChangePosition, then shows
    // the crown for 0 and hides it otherwise; writing the current value does nothing.
    int Position() const { return position; }
    void SetPosition(int value);

    const std::string& Pseudo() const { return pseudo; }
    void SetPseudo(std::string value) { pseudo = std::move(value); }
    float DistanceToEnd() const { return distanceToEnd; }
    void SetDistanceToEnd(float value) { distanceToEnd = value; }
    bool Finished() const { return finished; }
    void SetFinished(bool value) { finished = value; }
    // Straight-line distance to the next checkpoint (m), measured every frame.
    float DistanceToNextCheckPoint() const { return distanceToNextCheckPoint; }
    // Index in checkPoints of the checkpoint touched last; -1 for one not in the list.
    int CurrentCheckPointIndex() const { return currentCheckPointIndex; }
    const engine::Ref<engine::SceneObject>& NextCheckPointPosition() const { return nextCheckPointPosition; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Unranked, back at the start line (checkpoint 0 counts as passed), not finished.
    void Restart() override;
    // The level has published its checkpoints.
    void OnLevelGenerated();

private:
    void ComputeNextCheckPoint();
    void OnRigidbodyTriggerEnter(engine::Collider& other);

    int position = -1;
    std::string pseudo;
    float distanceToEnd = 0;
    bool finished = false;
    float distanceToNextCheckPoint = 0;
    int currentCheckPointIndex = 0;
    engine::Ref<engine::SceneObject> nextCheckPointPosition;  // the checkpoint after the current one
    engine::Ref<RigidbodyController> subscribedTo;            // where the contact handler was added
};

}  // namespace game
