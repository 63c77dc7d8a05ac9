/*
 * Advances a distance along a curve each frame and places the object, or its rigid body, at that
 * distance. Start resets the progress and puts the object at the curve's beginning, and Begin and
 * Stop switch the advance on and off. With idling enabled, Update also measures progress within
 * the current leg; when the leg is used up it raises isStopped, chooses the next leg and schedules
 * EndPause, which lets movement go on. State changes go through SetState, which tells the
 * listeners.
 */
#include "game/feedback/PathFollower.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/util/FloatUtils.h"
#include "game/util/QuaternionExtensions.h"
#include "game/util/TweenUtils.h"

namespace game {

void PathFollower::Awake() {
    Math();
    rb = Owner().GetComponent<engine::Rigidbody>();
}

engine::CurveMath* PathFollower::Math() {
    // The curve's math is looked up once and kept while it lives. Update and PlaceAndTurn read the
    // kept reference directly, so it must have been resolved here first.
    if (!curveMath)
        if (engine::SplineCurve* c = curve.Get()) curveMath = &c->Math();
    return curveMath.Get();
}

void PathFollower::Start() {
    distanceDone = 0;
    engine::CurveMath* math = Math();
    distanceTotal = math ? math->Length() : 0.0f;
    pointToPointDistanceDone = 0;
    currentPointIndex = 0;
    // The first leg runs from the curve's start to point 0. If that point lies at distance 0, the
    // first moving Update ends the leg at once and the object pauses there before setting off.
    distanceToDo = math && math->PointCount() > 0 ? math->DistanceOfPoint(0) : 0.0f;
    pointIndexGoingUp = true;
    TweenUtils::KillTween(currentIdleTween);
    Replace();
    if (beginOnStart) Begin();
}

void PathFollower::OnDestroy() { TweenUtils::KillTween(currentIdleTween); }

void PathFollower::SetState(PathFollowerState s) {
    currentState = s;
    onStateChange.Invoke(s);
}

void PathFollower::Begin() {
    isFollowingPath = true;
    SetState(PathFollowerState::MOVING);
    // Resumes a pause that Stop was holding, so only its remaining time is waited out.
    if (idleAtEachPoint && currentIdleTween.IsActive()) currentIdleTween.Play();
}

void PathFollower::Stop() {
    isFollowingPath = false;
    SetState(PathFollowerState::STOPPED);
    currentIdleTween.Pause();
}

void PathFollower::Replace() {
    engine::CurveMath* math = Math();
    if (!math) return;
    engine::Vec3 position, tangent;
    math->CalcPositionAndTangentByDistance(0, &position, &tangent);
    Place(position, QuaternionExtensions::LookRotation(tangent));
}

void PathFollower::Place(const engine::Vec3& position, const engine::Quat& rotation) {
    // A body is moved through its own setters rather than through the transform.
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetPosition(position);
        body->SetRotation(rotation);
    } else {
        GetTransform().SetPositionAndRotation(position, rotation);
    }
}

void PathFollower::PlaceAndTurn(float distance) {
    engine::Vec3 position, tangent;
    curveMath->CalcPositionAndTangentByDistance(distance, &position, &tangent);
    const engine::Quat current = rb ? rb->Rotation() : GetTransform().Rotation();
    // The turn covers a share of the remaining angle: 0.02 s at speed 4 blends 8 percent toward
    // the tangent. The clamp stops a long frame from turning past it; from 0.25 s on, that speed
    // faces the tangent fully.
    const float t = engine::math::Clamp01(GetWorld().GetTime().DeltaTime() * rotationSpeed);
    Place(position, engine::math::Lerp(current, QuaternionExtensions::LookRotation(tangent), t));
}

void PathFollower::Update() {
    if (!isFollowingPath || !curveMath) return;
    const float step = GetWorld().GetTime().DeltaTime() * movementSpeed;

    if (!idleAtEachPoint) {
        // The object is placed before the distance grows, so the frame's step shows in the next
        // Update.
        PlaceAndTurn(distanceDone);
        distanceDone += step;
    } else {
        if (isStopped) return;
        PlaceAndTurn(distanceDone);
        const bool legEnded = pointToPointDistanceDone + step >= distanceToDo;
        if (legEnded) {
            // Only the rest of the leg is added, so the pause falls exactly at its end: with a leg
            // of 4, 3.9 done and a step of 0.3, the distance grows by 0.1 and the other 0.2 is
            // dropped.
            distanceDone += distanceToDo - pointToPointDistanceDone;
            pointToPointDistanceDone = distanceToDo;
            isStopped = true;
            SetState(PathFollowerState::IDLE);
            UpdatePointIndexAndDistanceToDo();
            // The handle holds one pause at a time, so an earlier one is ended before it is
            // replaced.
            TweenUtils::KillTween(currentIdleTween);
            currentIdleTween =
                GetWorld().Tweens().DelayedCall(idleTime, [this] { EndPause(); }, /*unscaled*/ true).SetLink(*this);
        } else {
            distanceDone += step;
            pointToPointDistanceDone += step;
        }
    }
    // A curve of no length has nowhere to wrap to.
    if (loop && distanceTotal > 0) distanceDone = std::fmod(distanceDone, distanceTotal);
}

void PathFollower::EndPause() {
    SetState(PathFollowerState::MOVING);
    isStopped = false;
    currentIdleTween = {};
}

void PathFollower::UpdatePointIndexAndDistanceToDo() {
    const int n = curveMath->PointCount();
    const auto d = [this](int i) { return curveMath->DistanceOfPoint(i); };
    // With fewer than two points there is no neighbour to measure to, and the branches below would
    // ask for a point that does not exist.
    if (n < 2) {
        distanceToDo = 0;  // a single point: every leg is a pause where it stands
    } else if (pointIndexGoingUp) {
        // Points at distances 0, 4 and 10 give legs of 4, 6, 6, 4 and then 4, 6 again. The index
        // names the point the new leg heads for, and at either end the direction flips.
        if (currentPointIndex + 1 == n) {
            distanceToDo = FloatUtils::Distance(d(currentPointIndex), d(currentPointIndex - 1));
            pointIndexGoingUp = false;
            --currentPointIndex;
        } else {
            distanceToDo = FloatUtils::Distance(d(currentPointIndex), d(currentPointIndex + 1));
            ++currentPointIndex;
        }
    } else if (currentPointIndex > 0) {
        distanceToDo = FloatUtils::Distance(d(currentPointIndex), d(currentPointIndex - 1));
        --currentPointIndex;
    } else {
        distanceToDo = FloatUtils::Distance(d(0), d(1));
        pointIndexGoingUp = true;
        currentPointIndex = 1;
    }
    pointToPointDistanceDone = 0;
}

}  // namespace game
