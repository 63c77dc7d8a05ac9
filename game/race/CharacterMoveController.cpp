#include "game/race/CharacterMoveController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenService.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/Vector3Variable.h"
#include "game/race/CharacterEatController.h"
#include "game/race/CurvesVariable.h"
#include "game/race/RacerController.h"
#include "game/util/FloatUtils.h"
#include "game/util/QuaternionExtensions.h"
#include "game/util/TweenUtils.h"

namespace game {

using engine::Vec3;

// Restart only clears the flags, so Resume follows it to make the body dynamic and to tell the
// onResume listeners.
void CharacterMoveController::Start() {
    characterEatController = Owner().GetComponent<CharacterEatController>();
    if (characterEatController) {
        characterEatController->onEat.Add(this, &CharacterMoveController::OnEat);
        characterEatController->onEatOnFly.Add(this, &CharacterMoveController::OnEatOnFly);
    }
    Restart();
    Resume();
}

void CharacterMoveController::OnDestroy() {
    if (characterEatController) {
        characterEatController->onEat.Remove(this, &CharacterMoveController::OnEat);
        characterEatController->onEatOnFly.Remove(this, &CharacterMoveController::OnEatOnFly);
    }
    // Both tweens call back into this component.
    TweenUtils::KillTween(fallTween);
    TweenUtils::KillTween(fallOnFoodTween);
}

// A missing body is not remembered: the lookup is repeated at each call until one is found, and
// callers must handle null.
engine::Rigidbody* CharacterMoveController::Body() const {
    if (!rb) rb = Owner().GetComponent<engine::Rigidbody>();
    return rb.Get();
}

float CharacterMoveController::CurrentWeight() const {
    return characterEatController ? characterEatController->Weight() : 0.0f;
}

// Sampled at bites and landings only, so after a restart the impulse stays at speedRange.x until
// one of them happens.
float CharacterMoveController::SpeedForWeight() const {
    return FloatUtils::ChangeRange(CurrentWeight(), engine::Vec2(0, 1), speedRange);
}

// Leaves out the vertical part: a velocity of (3, -10, 4) gives 5. The running limit in
// FixedUpdate uses the full length instead, so a fast drop also holds back running impulses.
float CharacterMoveController::Velocity() const {
    const engine::Rigidbody* body = Body();
    if (!body) return 0;
    const Vec3 v = body->Velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
}

void CharacterMoveController::SetAnimatorBool(const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

// A call ignored while stopped leaves the old direction in place, and that direction drives the
// body again after Resume unless it is replaced. The animator is written only on a change, but
// onMove fires at each accepted call.
void CharacterMoveController::UpdateDirection(Vec3 direction) {
    if (isStopped) return;
    const bool moving = glm::length(direction) > 0;
    if (moving != isMoving) SetAnimatorBool("isMoving", moving);
    isMoving = moving;
    onMove.Invoke(moving);
    currentDirection = engine::math::Normalized(direction);
}

// A kinematic body no longer answers to forces, which lets the fall tween place the racer without
// physics pulling against it.
void CharacterMoveController::Stop() {
    isStopped = true;
    if (engine::Rigidbody* body = Body()) body->SetKinematic(true);
    onStop.Invoke();
}

void CharacterMoveController::Resume() {
    isStopped = false;
    if (engine::Rigidbody* body = Body()) body->SetKinematic(false);
    onResume.Invoke();
}

void CharacterMoveController::Restart() {
    isTryingToFart = false;
    isMoving = false;
    isStopped = false;
    fell = false;
    finished = false;
    isFlying = false;
    canStartFlying = true;
    currentDirection = Vec3(0);
    if (animator) animator->Rebind();
    speed = speedRange.x;
    TweenUtils::KillTween(fallOnFoodTween);
    // A fall still running would put the racer back on the last race's course when it ends.
    TweenUtils::KillTween(fallTween);
    putBack.Reset();
}

bool CharacterMoveController::GroundUnder(const Vec3& feet, std::uint32_t groundLayer) {
    // Starting above the feet still finds ground they have sunk into slightly. With feet at y = 1
    // the ray runs from 3.5 down to 0.7, so ground at 0.8 counts and ground at 0.6 does not.
    const Vec3 origin = feet + Vec3(0, kGroundRayHeight, 0);
    return engine::Physics::Raycast(origin, Vec3(0, -1, 0), kGroundRayLength, groundLayer);
}

bool CharacterMoveController::CheckGrounded() { return GroundUnder(GetTransform().Position(), groundLayer); }

void CharacterMoveController::FixedUpdate() {
    if (isStopped) return;
    engine::Rigidbody* body = Body();
    if (!body) return;

    // Taken before the ground test can change it, so the landing step still runs the flight
    // branch. A take-off step only changes state, and its flight impulses begin one step later.
    const bool flying = isFlying;
    const bool grounded = CheckGrounded();
    if (flying) {
        if (grounded) StopFlying();
        // Must come after StopFlying, which clears isTryingToFart: that is what makes a landing
        // step push down and switch the farting animation off.
        const bool farting = isTryingToFart && CurrentWeight() > CharacterEatController::kMinFartWeight;
        SetAnimatorBool("isFarting", farting);
        // The step that lands still gets the downward push. A spent racer sinks: without
        // farts the forward push does not lift (a computer racer aims up at its target, and a
        // light one below the course would otherwise hover on its forward push for good).
        const Vec3 vertical = farting ? Vec3(0, 1, 0) * flySpeedUp : Vec3(0, -1, 0) * flySpeedDown;
        Vec3 forward = currentDirection;
        if (!farting) forward.y = std::min(forward.y, 0.0f);
        // Impulses are not scaled by the step length, so changing the fixed rate changes how
        // strongly the racer accelerates.
        body->AddForce(forward * flySpeedForward + vertical, engine::ForceMode::IMPULSE);
    } else if (!grounded && canStartFlying) {
        StartFlying();
    } else if (!engine::math::Equal(currentDirection, Vec3(0)) &&
               glm::length(body->Velocity()) < maxVelocityMagnitude) {
        // Also in the air while a bite has put flight off.
        body->AddForce(currentDirection * speed, engine::ForceMode::IMPULSE);
    }

    const engine::Quat target = QuaternionExtensions::LookRotation(currentDirection);
    // With a fixed step of 0.02 s and rotationSpeed 15 the blend is 0.3, so each step covers about
    // a third of the turn that remains.
    const float blend = GetWorld().GetTime().FixedDeltaTime() * rotationSpeed;
    body->SetRotation(lerpRotation ? engine::math::Lerp(body->Rotation(), target, blend) : target);

    // With water at height 0, a pivot at 0.9 already falls. Without a water level there is no
    // falling.
    if (waterLevel && GetTransform().Position().y < waterLevel->Value() + kWaterMargin) Fall();
}

void CharacterMoveController::StartFlying() {
    isFlying = true;
    onFly.Invoke(true);
    SetAnimatorBool("isFlying", true);
    isTryingToFart = true;
    // Recorded at the first step without ground under the racer, so it lies just past the edge.
    // Fall starts its search for a place on the course from here.
    lastPositionBeforeFly = GetTransform().Position();
}

void CharacterMoveController::StopFlying() {
    isFlying = false;
    onFly.Invoke(false);
    isTryingToFart = false;
    SetAnimatorBool("isFlying", false);
    // The weight may have changed in the air, so the running impulse is worked out again.
    speed = SpeedForWeight();
}

engine::Vec3 CharacterMoveController::CoursePosition() const {
    return fell ? fallPoint : (isFlying ? lastPositionBeforeFly : GetTransform().Position());
}

void CharacterMoveController::OnEat() { speed = SpeedForWeight(); }

void CharacterMoveController::SetSpeedRange(engine::Vec2 range) {
    speedRange = range;
    speed = SpeedForWeight();
}

// Without the ban on flight, the next fixed step would find no ground and take off again. Killing
// the earlier timer makes the ban count from the latest bite: bites at 0 s and 0.6 s allow flight
// at 1.6 s, where the first timer would have allowed it at 1.0 s.
void CharacterMoveController::OnEatOnFly() {
    StopFlying();
    TweenUtils::KillTween(fallOnFoodTween);
    canStartFlying = false;
    fallOnFoodTween = GetWorld()
                          .Tweens()
                          .DelayedCall(kNoFlyAfterEatDuration, [this] { canStartFlying = true; }, /*unscaled*/ true)
                          .SetLink(*this);
}

// A list that holds only empty entries counts as no course.
bool CharacterMoveController::HasCourse() const {
    if (!levelCurves) return false;
    for (const auto& math : levelCurves->CurveMaths())
        if (math) return true;
    return false;
}

void CharacterMoveController::Fall() {
    if (fell) return;
    fell = true;

    Vec3 tangent(0);
    Vec3 point = lastPositionBeforeFly;
    float distance = 0;
    if (HasCourse()) {
        engine::CurveMath* curve = nullptr;
        point = levelCurves->GetClosestPointOnCurve(lastPositionBeforeFly, tangent, distance, &curve);
        // The gap the racer is falling into: the course point nearest to where it meets the
        // water, ahead of where it took off. The second fall into one gap puts the racer past it.
        const float along = curve ? FallPutBack::WaterAlong(*curve, distance, GetTransform().Position()) : 0;
        const float farSide = curve ? FallPutBack::FarSideOfGap(*curve, along, groundLayer) : -1;
        const int crossing = std::clamp(fallsBeforeCrossing, 1, FallPutBack::kFallsBeforeCrossing);
        float back = distance;  // along `curve`, where the racer goes back
        if (putBack.Record(curve, farSide) >= crossing) {
            back = farSide;
        } else if (curve && farSide < 0 && sideFallAhead > 0) {
            // Off the side: a little on towards where it came down, so that a racer that
            // runs wide at a bend does not meet the same bend again and again. Onto ground,
            // and never past a gap: it was not flown. (A bare sample or two is a bend where
            // the course line leaves the grass a little, not water.)
            constexpr int kBareSamplesOfAGap = 4;
            const float ahead = std::min(along, distance + sideFallAhead);
            int bare = 0;
            for (float d = distance + FallPutBack::kSampleStep; d <= ahead && bare < kBareSamplesOfAGap;
                 d += FallPutBack::kSampleStep) {
                if (GroundUnder(curve->CalcPositionByDistance(d), groundLayer)) {
                    back = d;
                    bare = 0;
                } else {
                    ++bare;
                }
            }
        }
        // Never past the finish: a racer that took off beyond it without crossing it (flown
        // round it) would otherwise be put back where it can never cross it.
        if (curve && levelEndPosition) {
            float finish = 0;
            curve->CalcPositionByClosestPoint(levelEndPosition->Value(), &finish);
            back = std::min(back, finish - kPutBackBeforeFinish);
        }
        if (curve && back != distance) curve->CalcPositionAndTangentByDistance(back, &point, &tangent);
    } else {
        // No course published (or its level is gone): back where it took off, facing on, rather
        // than stuck in the water for good.
        tangent = GetTransform().Forward();
    }

    Stop();

    engine::Transform& t = GetTransform();
    const Vec3 here = t.Position();
    const Vec3 sunk = Vec3(here.x, waterLevel ? waterLevel->Value() : here.y, here.z) + t.Forward();
    auto& tweens = GetWorld().Tweens();
    TweenUtils::KillTween(fallTween);
    fallPoint = point;
    fallTangent = tangent;
    fallTween = tweens.Sequence()
                    .Append(tweens.To([&t] { return t.Position(); }, [&t](Vec3 p) { t.SetPosition(p); }, sunk,
                                      kSinkDuration)
                                .SetEase(engine::Ease::InSine))
                    .AppendCallback([this] {
                        SetAnimatorBool("isFloating", true);
                        onFall.Invoke();
                    })
                    .AppendInterval(kFloatDuration)
                    .AppendCallback([this] { EndFall(fallPoint, fallTangent); })
                    .SetLink(*this);
}

void CharacterMoveController::EndFall(Vec3 point, Vec3 tangent) {
    SetAnimatorBool("isFloating", false);
    engine::Transform& t = GetTransform();
    t.SetPosition(point);
    if (!finished) Resume();  // a racer that floated into the finish stays there
    // Not normalised: the course tangent is used as it comes.
    currentDirection = Vec3(tangent.x, 0, tangent.z);
    t.SetRotation(QuaternionExtensions::LookRotation(currentDirection));
    fell = false;
    onEndFall.Invoke();
}

void CharacterMoveController::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().CompareTag(finishTag)) Finish();
}

void CharacterMoveController::Finish() {
    if (finished) return;
    // Must precede isStopped, because UpdateDirection ignores calls once that is set.
    UpdateDirection(Vec3(0));
    isStopped = true;  // the body stays dynamic and coasts to a halt
    onFinish.Invoke();
    // The standings have given this racer its finishing position in onFinish. Without a
    // record the racer counts as unranked.
    const int position = racerController ? racerController->Position() : -1;
    finished = true;
    // Positions count from 0, so 0 is a win, while 2 (third place) and -1 (no record) both play
    // the defeat.
    finishedFirst = position == 0;
    if (animator) animator->SetTrigger(position == 0 ? "victory" : "defeat");
    onPostFinish.Invoke();
}

}  // namespace game

