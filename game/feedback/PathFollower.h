#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/curve/CurveMath.h"
#include "engine/curve/SplineCurve.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/feedback/PathFollowerState.h"

namespace game {

// Moves its object along a spline curve at a steady speed, turning smoothly to face along
// it, optionally pausing at every control point. With a rigid body it moves the body.
//
// With pauses, the control points only choose the lengths of the legs between pauses; the
// distance along the curve always grows. Legs walk the points up to the last and back down,
// so on a looping curve the pauses land at other places on the way back.
class PathFollower : public engine::Component {
public:
    engine::Ref<engine::SplineCurve> curve;  // the path
    float movementSpeed = 3;                 // distance units per second of scaled time
    float rotationSpeed = 4;                 // blend factor per second toward the curve's direction
    bool idleAtEachPoint = false;
    float idleTime = 1;                      // s of real time at each point
    bool beginOnStart = true;
    bool loop = true;                        // wrap around at the curve's end
    bool displayPathOnEditorView = false;    // editor display only
    engine::Color displayColor{1, 1, 1, 1};  // editor display only
    engine::CallbackList<PathFollowerState> onStateChange;  // every state assignment

    float MovementSpeed() const { return movementSpeed; }
    void SetMovementSpeed(float v) { movementSpeed = v; }
    float RotationSpeed() const { return rotationSpeed; }
    bool IdleAtEachPoint() const { return idleAtEachPoint; }
    float IdleTime() const { return idleTime; }
    PathFollowerState CurrentState() const { return currentState; }
    float DistanceDone() const { return distanceDone; }
    float DistanceToDo() const { return distanceToDo; }  // length of the current leg
    bool IsPausing() const { return isStopped; }

    void Begin();
    // Stops in place; a pause under way is held until Begin.
    void Stop();
    // Puts the object at the curve's start, facing along it.
    void Replace();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetState(PathFollowerState s);
    engine::CurveMath* Math();
    void Place(const engine::Vec3& position, const engine::Quat& rotation);
    void PlaceAndTurn(float distance);
    void UpdatePointIndexAndDistanceToDo();
    void EndPause();

    PathFollowerState currentState = PathFollowerState::STOPPED;
    engine::Ref<engine::CurveMath> curveMath;
    float distanceDone = 0;
    float distanceTotal = 0;
    float distanceToDo = 0;
    float pointToPointDistanceDone = 0;
    int currentPointIndex = 0;
    bool pointIndexGoingUp = true;
    bool isFollowingPath = false;
    bool isStopped = false;
    engine::Tween currentIdleTween;
    engine::Ref<engine::Rigidbody> rb;
};

}  // namespace game
