#pragma once
#include <cstdint>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "game/race/RaceRestartable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/race/FallPutBack.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CharacterEatController;
class CurvesVariable;
class FloatVariable;
class RacerController;
class Vector3Variable;

// Moves one racer, player or computer, with the same physics. Steering only sets the wanted
// direction; every fixed step this turns it into impulses on the body: running on the
// ground, flying off edges (farting up while the weight allows, sinking otherwise), falling
// into the water and being put back on the course, and crossing the finish.
class CharacterMoveController : public engine::Component, public RaceRestartable {
public:
    float rotationSpeed = 15;         // turning rate: blend per fixed step = fixed step x this
    float maxVelocityMagnitude = 15;  // running impulses only below this speed (units/s)
    float flySpeedForward = 0;        // forward impulse per fixed step in flight
    float flySpeedUp = 0;             // upward impulse per fixed step while farting
    float flySpeedDown = 0;           // downward impulse per fixed step while sinking
    engine::Vec2 speedRange{0, 0};    // running impulse per fixed step at weight 0 (x) and 1 (y)
    bool lerpRotation = true;         // turn smoothly, or snap to the direction
    engine::Ref<engine::Animator> animator;
    FloatVariable* waterLevel = nullptr;     // world height of the water surface
    CurvesVariable* levelCurves = nullptr;   // where a fallen racer is put back
    engine::Ref<RacerController> racerController;  // read at the finish
    std::uint32_t groundLayer = 0;           // mask of the layers that count as ground (bit i = layer i)
    // Of those, the ground that stays put, where a fallen racer may be put back: not a moving
    // platform, which will have moved on by then. 0: all of groundLayer.
    std::uint32_t fixedGroundLayer = 0;
    std::string finishTag;                   // tag of the finish trigger
    // A fall off the side of an island puts the racer back up to this far (metres along the
    // course) on from where its flight took off, towards where it came down, onto ground and
    // never past a gap; 0: where it took off. The level's difficulty sets it.
    float sideFallAhead = 0;
    Vector3Variable* levelEndPosition = nullptr;  // the finish, which no put-back passes
    // The fall into one gap that puts the racer past it (1 or 2; the level's difficulty sets it).
    int fallsBeforeCrossing = FallPutBack::kFallsBeforeCrossing;

    // A put-back is at least this far before the finish (metres along the course).
    static constexpr float kPutBackBeforeFinish = 4.0f;
    // A put-back point this close past an island's edge (metres along the course) is the edge
    // where the flight began; further out it is over the water, and moved back onto the island.
    static constexpr float kEdgeSlack = 1.0f;

    engine::CallbackList<> onStop;
    engine::CallbackList<> onResume;
    engine::CallbackList<> onFinish;      // finish crossed, before victory or defeat is decided
    engine::CallbackList<> onPostFinish;  // finish crossed, after
    engine::CallbackList<> onFall;        // the racer starts floating
    engine::CallbackList<> onEndFall;     // the racer is back on the course
    engine::CallbackList<bool> onMove;    // moving, at every accepted direction update
    engine::CallbackList<bool> onFly;     // flight starts (true) or stops (false)

    bool IsFlying() const { return isFlying; }
    // Standing on a moving (kinematic) body that carries the racer along.
    bool IsRiding() const { return static_cast<bool>(ridden); }
    // From the drop into the water until the racer is back on the course, and where it goes.
    bool IsFalling() const { return fell; }
    engine::Vec3 PutBackPoint() const { return fallPoint; }
    // Where the racer counts as being along the course: where it stands; in a flight, where
    // it took off; in a fall, where it will be put back. A flight over open water is no
    // progress until it lands.
    engine::Vec3 CoursePosition() const;
    bool IsTryingToFart() const { return isTryingToFart; }
    bool FinishedFirst() const { return finishedFirst; }
    engine::Vec3 CurrentDirection() const { return currentDirection; }
    // Horizontal speed of the body.
    float Velocity() const;

    // A new running impulse range (the level's difficulty): the running impulse follows it
    // at once, at the weight the racer has.
    void SetSpeedRange(engine::Vec2 range);
    // Ignored while stopped; a zero direction means standing still.
    void UpdateDirection(engine::Vec3 direction);
    void Stop();
    void Resume();
    // Back to the start-of-race state (no fall counted yet); a running fall ends where it is.
    void Restart() override;
    // The farting intent follows the flight itself (set at take-off, cleared on landing);
    // the player's steering still calls these every frame in the air.
    void TryFarting() {}
    void StopTryFarting() {}

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

    // The ray starts this high above the pivot and reaches this far down: ground counts up
    // to 0.3 below the pivot.
    static constexpr float kGroundRayHeight = 2.5f;
    static constexpr float kGroundRayLength = 2.8f;
    // The ground test of a racer whose pivot (its feet) stands at `feet`.
    static bool GroundUnder(const engine::Vec3& feet, std::uint32_t groundLayer);
    // The racer falls once its pivot is less than this above the water.
    static constexpr float kWaterMargin = 1.0f;
    // The fall: sink for 0.25 s, float for 1.2 s, then back on the course.
    static constexpr float kSinkDuration = 0.25f;
    static constexpr float kFloatDuration = 1.2f;
    // After a bite in the air, leaving the ground starts no flight for this long (real time).
    static constexpr float kNoFlyAfterEatDuration = 1.0f;

private:
    engine::Rigidbody* Body() const;
    float CurrentWeight() const;
    float SpeedForWeight() const;
    bool CheckGrounded();
    std::uint32_t FixedGround() const { return fixedGroundLayer ? fixedGroundLayer : groundLayer; }
    // Moves the racer with the moving body it stands on (`under`; null: none) since the last step.
    void Ride(engine::Rigidbody* under, engine::Rigidbody& body);
    void StartFlying();
    void StopFlying();
    void OnEat();
    void OnEatOnFly();
    bool HasCourse() const;
    void Fall();
    void EndFall(engine::Vec3 point, engine::Vec3 tangent);
    void Finish();
    void SetAnimatorBool(const char* name, bool value);

    mutable engine::Ref<engine::Rigidbody> rb;  // found at first use
    engine::Ref<CharacterEatController> characterEatController;
    float speed = 0;
    engine::Vec3 currentDirection{0};
    bool isMoving = false;
    bool isStopped = false;
    bool fell = false;
    bool finished = false;
    bool canStartFlying = true;
    bool isFlying = false;
    bool isTryingToFart = false;
    bool finishedFirst = false;
    engine::Vec3 lastPositionBeforeFly{0};
    // The moving body the racer stood on at the last step, and where that body was then.
    engine::Ref<engine::Rigidbody> ridden;
    engine::Vec3 riddenAt{0};
    bool onPlatform = false;           // the last ground under the racer was a moving body
    bool tookOffFromPlatform = false;  // the last flight began on one
    engine::Tween fallTween;
    // Where the running fall puts the racer back, and the course's direction there: kept
    // here so the fall's last callback captures only `this` (no heap block per fall).
    engine::Vec3 fallPoint{0};
    engine::Vec3 fallTangent{0};
    engine::Tween fallOnFoodTween;
    FallPutBack putBack;  // where the next fall puts the racer back
};

}  // namespace game
