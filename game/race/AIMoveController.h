#pragma once
#include "engine/core/Component.h"
#include "game/race/RaceRestartable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine {
class CurveMath;
class SplineCurve;
}  // namespace engine

namespace game {

class BoolVariable;
class CharacterEatController;
class Vector3Variable;
class CharacterMoveController;
class CurvesVariable;

// Steers a computer racer: every so often it aims at a point a little further along its
// curve, off to one side, and hands that direction to the locomotion. A separate check
// brings a racer that lags far behind a forward-heading player back just behind them.
// Both repeat on real time, so slow motion does not slow the field's decisions.
class AIMoveController : public engine::Component, public RaceRestartable {
public:
    CurvesVariable* levelCurves = nullptr;       // the course curves
    float durationBetweenNext = 0;               // s between two targets on the ground
    float durationBetweenNextFlying = 0;         // s between two targets in the air
    float nextDistanceOffset = 0;                // look-ahead along the curve of a normal target
    float xRangeFromCurve = 0;                   // largest sideways offset of a target, either side
    engine::Vec2 nextDistanceFlyOffsetRange{0};  // look-ahead of a heavy or flying racer at weight 0 (x) and 1 (y)
    engine::Ref<engine::SceneObject> player;     // the player's racer
    float maxDistanceToPlayer = 0;               // lag along the course beyond which the racer is moved up
    float delayBetweenDistanceCheck = 0;         // s between two catch-up checks
    engine::Vec2 adjustedDistanceFromPlayerRange{0};  // gap behind the player of a moved-up racer, drawn in [x, y]
    BoolVariable* playerIsForwardLevel = nullptr;     // the player heads along the course
    Vector3Variable* levelEndPosition = nullptr;      // the finish: a racer is never moved up past it

    // A racer moved up is put at least this far before the finish (metres along curve 0),
    // so that it still runs through the finish trigger rather than being put beyond it.
    static constexpr float kMoveUpBeforeFinish = 4.0f;

    // Targets, from the start, that keep the racer's lane of the line-up (about 3 s on the ground).
    static constexpr int kLaneTargets = 5;

    // Flying this light, the racer aims beside itself rather than ahead.
    static constexpr float kMinFlyLookAheadWeight = 0.15f;
    // Above this weight a grounded racer sometimes aims as far as a flying one...
    static constexpr float kHeavyWeight = 0.35f;
    // ...with this chance at each target change.
    static constexpr float kHeavyLookAheadChance = 0.43f;

    // Stops the racer and both repeating steps; bound to the race restart.
    void Restart() override;
    // Picks this race's curve and starts steering and catch-up checks; bound to the race start.
    void Begin();

    // How far ahead along the curve the next target lies. Draws from the shared generator
    // only for a grounded racer heavier than kHeavyWeight.
    float LookAhead(bool flying, float weight) const;
    // The next point to aim at, on the curve picked by Begin (the racer's own position
    // when it has none).
    engine::Vec3 NextTarget();

    // The horizontal unit vector to the right of a tangent, looking along it with world up.
    static engine::Vec3 RightOf(engine::Vec3 tangent) {
        return engine::math::Normalized(engine::Vec3(tangent.z, 0, -tangent.x));
    }

    const engine::Ref<engine::SplineCurve>& CurrentCurve() const { return currentCurve; }
    const engine::Ref<engine::CurveMath>& CurrentCurveMath() const { return currentCurveMath; }
    bool IsSteering() const { return nextTween.IsActive(); }
    bool IsCheckingDistance() const { return tweenDistanceFromPlayer.IsActive(); }

    void Start() override;
    void OnDestroy() override;

private:
    CharacterMoveController* Locomotion();
    CharacterEatController* Eater();
    void Next();
    void CheckDistanceFromPlayer();
    void MoveBehindPlayer(float playerDistance);

    engine::Ref<CharacterMoveController> characterMoveController;
    engine::Ref<CharacterEatController> characterEatController;
    engine::Tween nextTween;
    engine::Tween tweenDistanceFromPlayer;
    engine::Ref<engine::SplineCurve> currentCurve;
    engine::Ref<engine::CurveMath> currentCurveMath;
    float startLane_ = 0;  // metres right of the curve where the racer stood at the start
    int laneTargets_ = 0;  // targets still to keep to that lane
};

}  // namespace game
