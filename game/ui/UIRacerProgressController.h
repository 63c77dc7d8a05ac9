#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class CurveMath;
}

namespace game {

class CurvesVariable;
class FloatVariable;
class RacerController;
class RacerControllerListVariable;
class Vector3Variable;

// The race bar: how far the player has come from the level's start toward the finish, with
// a marker for the player and one for the leader on a track, and a pointer shown while the
// player is not in the lead. Holds nothing between frames.
//
// With the course given (levelCurves and levelEndPosition), progress is measured along it:
// the course point nearest to the racer (to where its flight took off while it flies, as
// the put-back finds it), as a share of the way to the course point of the finish. So the
// bar never runs backwards on a course that bends back, nor grows over open water. Without
// the course it is the straight line: 1 - distance to the finish / race length.
class UIRacerProgressController : public engine::Component {
public:
    RacerControllerListVariable* racers = nullptr;    // every racer of the race
    FloatVariable* raceTotalDistance = nullptr;       // level root to finish, metres
    CurvesVariable* levelCurves = nullptr;            // the course, when measured along it
    Vector3Variable* levelEndPosition = nullptr;      // the finish, on the course
    engine::Ref<engine::RectTransform> playerProgress;  // filled part; x scale = player's progress
    engine::Ref<engine::RectTransform> playerPosition;  // the player's marker on the track
    engine::Ref<engine::RectTransform> firstPosition;   // the leader's marker on the track
    engine::Ref<engine::RectTransform> positionEnd;     // its local x is the track length
    engine::Ref<engine::SceneObject> playerTriangle;    // shown while the player is not first

    // 0 at the start (or behind it), 1 at the finish.
    float Progress(const RacerController& racer) const;

    void Start() override;
    void Update() override;
    bool OnlyShows() const override { return true; }  // the bar is only looked at

private:
    // The share of the course behind the racer, or a negative value without a course.
    float CourseProgress(const RacerController& racer) const;

    void PlaceMarker(engine::RectTransform* marker, const RacerController& racer, float trackLength) const;
    // Metres along `curve` of the finish: searched again only when the curve or the finish moves.
    float FinishAlong(engine::CurveMath& curve) const;

    mutable engine::Ref<engine::CurveMath> finishCurve_;
    mutable engine::Vec3 finishAt_{0};
    mutable float finishAlong_ = 0;
};

}  // namespace game
