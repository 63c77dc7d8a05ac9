#include "game/race/PlayerMoveController.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenService.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BoolVariable.h"
#include "game/input/InputVariable.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CurvesVariable.h"
#include "game/util/QuaternionExtensions.h"
#include "game/util/TweenUtils.h"

namespace game {

namespace {
// Heading in degrees around world up, as a horizontal direction.
engine::Vec3 HeadingDirection(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::sin(radians), 0, std::cos(radians)};
}

float Yaw(const engine::Quat& rotation) { return engine::math::EulerAngles(rotation).y; }
}  // namespace

void PlayerMoveController::RecordStart() {
    if (startRecorded) return;
    startRecorded = true;
    rb = Owner().GetComponent<engine::Rigidbody>();
    characterMoveController = Owner().GetComponent<CharacterMoveController>();
    initialPosition = GetTransform().Position();
    initialRotation = GetTransform().Rotation();
}

void PlayerMoveController::Start() {
    RecordStart();
    if (CharacterMoveController* move = characterMoveController.Get()) {
        move->onFall.Add(this, &PlayerMoveController::OnFall);
        move->onEndFall.Add(this, &PlayerMoveController::OnEndFall);
        move->onPostFinish.Add(this, &PlayerMoveController::OnFinish);
    }
    Restart();
    if (playerInput) playerInput->AddOnChangeCallback(this, &PlayerMoveController::OnInput);
}

void PlayerMoveController::OnDestroy() {
    TweenUtils::KillTween(forwardTween);
    if (CharacterMoveController* move = characterMoveController.Get()) {
        move->onFall.Remove(this, &PlayerMoveController::OnFall);
        move->onEndFall.Remove(this, &PlayerMoveController::OnEndFall);
        move->onPostFinish.Remove(this, &PlayerMoveController::OnFinish);
    }
    if (playerInput) playerInput->RemoveOnChangeCallback(this, &PlayerMoveController::OnInput);
}

void PlayerMoveController::Restart() {
    // A restart wired in the scene may come before this component's first frame: the start
    // is the pose the racer has now, not the origin.
    RecordStart();
    if (CharacterMoveController* move = characterMoveController.Get()) move->Stop();
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetPosition(initialPosition);
        body->SetRotation(initialRotation);
    }
    GetTransform().SetPositionAndRotation(initialPosition, initialRotation);
    isFlying = fell = false;
    initialRotationY = rotationY = 0;
    if (playerIsForwardLevel) playerIsForwardLevel->SetValue(true);
    TweenUtils::KillTween(forwardTween);
}

void PlayerMoveController::Begin() {
    if (CharacterMoveController* move = characterMoveController.Get()) {
        move->Resume();
        move->UpdateDirection(engine::math::Forward());  // heading 0, as Restart left it
    }
    CheckPlayerForwardLevel();
}

void PlayerMoveController::OnInput() {
    if (fell) return;
    if (!playerInput->IsTouching()) {
        isTouching = false;
        return;
    }
    if (!isTouching) {
        // Touch-down only marks where the drag starts; the heading turns once it moves.
        initialRotationY = rotationY;
        initialTouchPosition = playerInput->TouchPosition();
        isTouching = true;
        return;
    }
    const engine::Vec2 touch = playerInput->TouchPosition();
    rotationY = initialRotationY + (touch.x - initialTouchPosition.x) / engine::Screen::DragSpan() * rotationMultiplier;
    if (CharacterMoveController* move = characterMoveController.Get())
        move->UpdateDirection(HeadingDirection(rotationY));
    // Without the fake joystick only the movement since the previous notification counts,
    // added to the heading the drag began with (not to the heading reached so far).
    if (!fakeJoystick) initialTouchPosition = touch;
}

void PlayerMoveController::CheckPlayerForwardLevel() {
    // The next check is booked before this one runs, so a course that cannot be asked yet
    // (no level published) does not end the periodic check.
    TweenUtils::KillTween(forwardTween);
    forwardTween = GetWorld()
                       .Tweens()
                       .DelayedCall(delayBetweenForwardCheck, [this] { CheckPlayerForwardLevel(); }, true)
                       .SetLink(*this);
    if (playerIsForwardLevel && levelCurves) playerIsForwardLevel->SetValue(IsPlayerForwardLevel());
}

bool PlayerMoveController::IsPlayerForwardLevel() const {
    engine::Vec3 tangent{0};
    float distance = 0;
    levelCurves->GetClosestPointOnCurve(GetTransform().Position(), tangent, distance);
    const float course = Yaw(QuaternionExtensions::LookRotation(tangent));
    const float heading = Yaw(GetTransform().Rotation());
    // Compared as they are, 0 to 360 each: near north the window does not wrap round.
    return course - radiusAngleForward < heading && heading < course + radiusAngleForward;
}

void PlayerMoveController::Update() {
    CharacterMoveController* move = characterMoveController.Get();
    if (!move) return;
    if (move->IsFlying()) {
        if (playerInput && playerInput->IsTouching())
            move->TryFarting();
        else
            move->StopTryFarting();
        if (!isFlying) {
            isFlying = true;
            OnFlightChange();
        }
    } else if (isFlying) {
        isFlying = false;
        OnFlightChange();
    }
}

void PlayerMoveController::OnFlightChange() {
    if (isFlying) {
        // The computer racers do not catch up with a player in the air.
        TweenUtils::KillTween(forwardTween);
        if (playerIsForwardLevel) playerIsForwardLevel->SetValue(false);
    } else {
        CheckPlayerForwardLevel();
    }
}

void PlayerMoveController::OnFall() {
    fell = true;
    if (playerFell) playerFell->Raise();
}

void PlayerMoveController::OnEndFall() {
    // The fall has turned the racer along the course: steering goes on from there, and a
    // finger still down starts a fresh drag instead of jumping by the movement of the fall.
    rotationY = Yaw(GetTransform().Rotation());
    fell = false;
    isTouching = false;
}

void PlayerMoveController::OnFinish() {
    if (playerFinishedFirst)
        if (CharacterMoveController* move = characterMoveController.Get())
            playerFinishedFirst->SetValue(move->FinishedFirst());
    if (playerFinished) playerFinished->Raise();
}

}  // namespace game
