#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

class FloatVariable;
class RacerController;
class RacerControllerListVariable;

// The race bar: how far the player has come from the level's start toward the finish, with
// a marker for the player and one for the leader on a track, and a pointer shown while the
// player is not in the lead. Holds nothing between frames.
class UIRacerProgressController : public engine::Component {
public:
    RacerControllerListVariable* racers = nullptr;    // every racer of the race
    FloatVariable* raceTotalDistance = nullptr;       // level root to finish, metres
    engine::Ref<engine::RectTransform> playerProgress;  // filled part; x scale = player's progress
    engine::Ref<engine::RectTransform> playerPosition;  // the player's marker on the track
    engine::Ref<engine::RectTransform> firstPosition;   // the leader's marker on the track
    engine::Ref<engine::RectTransform> positionEnd;     // its local x is the track length
    engine::Ref<engine::SceneObject> playerTriangle;    // shown while the player is not first

    // 0 at the start (or behind it), 1 at the finish: 1 - clamp(distance to end / race length).
    float Progress(const RacerController& racer) const;

    void Start() override;
    void Update() override;

private:
    void PlaceMarker(engine::RectTransform* marker, const RacerController& racer, float trackLength) const;
};

}  // namespace game
