#pragma once
#include "engine/core/Component.h"
#include "game/race/RaceRestartable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Rigidbody;
}

namespace game {

class BasicGameEvent;
class BoolVariable;
class CharacterMoveController;
class CurvesVariable;
class InputVariable;

// Steers the player's racer: horizontal drags turn its heading (yaw only), a restart puts it
// back at its start, the race start sets it going. It also keeps the shared "heading along
// the course" flag that the computer racers read, and turns the locomotion's fall and finish
// into game events.
class PlayerMoveController : public engine::Component, public RaceRestartable {
public:
    InputVariable* playerInput = nullptr;  // the finger: down or not, and where (viewport, 0..1)
    // true: the heading is the heading at touch-down plus the whole drag since; false: the
    // heading at touch-down plus only the movement since the previous input notification.
    bool fakeJoystick = true;
    float rotationMultiplier = 0;        // degrees of heading per full drag (Screen::DragSpan)
    float radiusAngleForward = 0;        // degrees either side of the course that count as forward
    float delayBetweenForwardCheck = 0;  // seconds of real time between two forward checks
    BasicGameEvent* playerFell = nullptr;         // raised when the racer starts floating
    BasicGameEvent* playerFinished = nullptr;     // raised once the racer has crossed the finish
    BoolVariable* playerFinishedFirst = nullptr;  // written at the finish, before playerFinished
    BoolVariable* playerIsForwardLevel = nullptr;  // the racer is heading along the course
    CurvesVariable* levelCurves = nullptr;        // the course

    // Back at the start, stopped; heading 0 (world +Z) from here.
    void Restart() override;
    // Running along world +Z, with the periodic forward check started.
    void Begin();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Finds the body and the locomotion and records the start pose, once.
    void RecordStart();
    void OnInput();
    void CheckPlayerForwardLevel();
    bool IsPlayerForwardLevel() const;
    void OnFlightChange();
    void OnFall();
    void OnEndFall();
    void OnFinish();

    engine::Ref<CharacterMoveController> characterMoveController;
    engine::Ref<engine::Rigidbody> rb;
    engine::Vec2 initialTouchPosition{0, 0};
    bool isTouching = false;  // a drag is going on
    engine::Vec3 initialPosition{0};
    engine::Quat initialRotation{1, 0, 0, 0};
    float initialRotationY = 0;  // degrees: the heading when the drag began
    float rotationY = 0;         // degrees, never wrapped
    bool isFlying = false;       // the flight state seen last frame
    bool fell = false;
    engine::Tween forwardTween;  // the pending forward check
    bool startRecorded = false;
};

}  // namespace game
