#include "game/race/AIMoveController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "engine/curve/SplineCurve.h"
#include "engine/tween/TweenService.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/Vector3Variable.h"
#include "game/race/CharacterEatController.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CurvesVariable.h"
#include "game/util/FloatUtils.h"
#include "game/util/QuaternionExtensions.h"
#include "game/util/TransformExtensions.h"
#include "game/util/TweenUtils.h"

namespace game {

void AIMoveController::Start() {
    Locomotion();
    Eater();
}

void AIMoveController::OnDestroy() {
    TweenUtils::KillTween(nextTween);
    TweenUtils::KillTween(tweenDistanceFromPlayer);
}

CharacterMoveController* AIMoveController::Locomotion() {
    return TransformExtensions::CachedComponent(GetTransform(), characterMoveController);
}

CharacterEatController* AIMoveController::Eater() {
    return TransformExtensions::CachedComponent(GetTransform(), characterEatController);
}

void AIMoveController::Restart() {
    if (CharacterMoveController* locomotion = Locomotion()) locomotion->Stop();
    TweenUtils::KillTween(nextTween);
    TweenUtils::KillTween(tweenDistanceFromPlayer);
}

void AIMoveController::Begin() {
    if (CharacterMoveController* locomotion = Locomotion()) locomotion->Resume();

    // The racer keeps this one curve for the whole race. Without a published curve there is
    // nothing to pick (an empty list must not be indexed): the racer then does not steer.
    currentCurve.Reset();
    currentCurveMath.Reset();
    if (levelCurves && !levelCurves->Curves().empty()) {
        const int count = static_cast<int>(levelCurves->Curves().size());
        const auto i = static_cast<std::size_t>(engine::Random::Range(0, count));
        currentCurve = levelCurves->Curves()[i];
        if (i < levelCurves->CurveMaths().size()) currentCurveMath = levelCurves->CurveMaths()[i];
    }

    // The racer's place across the course in the line-up: it keeps to it for the first seconds.
    laneTargets_ = 0;
    if (const engine::CurveMath* math = currentCurveMath.Get()) {
        engine::Vec3 tangent{0};
        float along = 0;
        const engine::Vec3 point = math->CalcPositionByClosestPoint(GetTransform().Position(), &along, &tangent);
        startLane_ = glm::dot(GetTransform().Position() - point, RightOf(tangent));
        laneTargets_ = kLaneTargets;
    }
    Next();
    CheckDistanceFromPlayer();
}

float AIMoveController::LookAhead(bool flying, float weight) const {
    const engine::Vec2 weightRange{0, 1};
    if (flying) {
        if (weight < kMinFlyLookAheadWeight) return 0;
        return FloatUtils::ChangeRange(weight, weightRange, nextDistanceFlyOffsetRange);
    }
    // The chance is drawn only for a heavy racer, so light racers leave the generator alone.
    if (weight > kHeavyWeight && engine::Random::Range(0.0f, 1.0f) < kHeavyLookAheadChance)
        return FloatUtils::ChangeRange(weight, weightRange, nextDistanceFlyOffsetRange);
    return nextDistanceOffset;
}

engine::Vec3 AIMoveController::NextTarget() {
    const engine::Vec3 position = GetTransform().Position();
    const engine::CurveMath* math = currentCurveMath.Get();
    if (!math) return position;

    const CharacterMoveController* locomotion = Locomotion();
    const CharacterEatController* eater = Eater();
    const bool flying = locomotion && locomotion->IsFlying();
    const float weight = eater ? eater->Weight() : 0.0f;

    float distance = 0;
    math->CalcPositionByClosestPoint(position, &distance);
    const float lookAhead = LookAhead(flying, weight);
    engine::Vec3 point{0};
    engine::Vec3 tangent{0};
    // Never beyond the course's end: a target past it leads a flying racer off into the sky.
    math->CalcPositionAndTangentByDistance(std::min(distance + lookAhead, math->Length()), &point, &tangent);
    float side = engine::Random::Range(-xRangeFromCurve, xRangeFromCurve);
    // Off the line the field keeps its lanes, so that the player runs up between them rather
    // than into a racer that drifts across, right in the race camera's view of the player.
    if (laneTargets_ > 0) {
        --laneTargets_;
        side = startLane_;
    }
    return point + RightOf(tangent) * side;
}

void AIMoveController::Next() {
    // Without a curve (none published, or its level is gone) there is no target to aim at.
    if (!currentCurveMath) return;
    CharacterMoveController* locomotion = Locomotion();
    const engine::Vec3 target = NextTarget();
    if (locomotion) locomotion->UpdateDirection(engine::math::Normalized(target - GetTransform().Position()));

    const float delay = (locomotion && locomotion->IsFlying()) ? durationBetweenNextFlying : durationBetweenNext;
    TweenUtils::KillTween(nextTween);
    nextTween = GetWorld().Tweens().DelayedCall(delay, [this] { Next(); }, /*unscaled*/ true).SetLink(*this);
}

void AIMoveController::CheckDistanceFromPlayer() {
    const bool playerForward = playerIsForwardLevel && playerIsForwardLevel->Value();
    // The player and the curves are checked before use: a missing one means no move.
    if (playerForward && player && levelCurves && !levelCurves->CurveMaths().empty()) {
        engine::Vec3 tangent{0};
        float racerDistance = 0;
        float playerDistance = 0;
        levelCurves->GetClosestPointOnCurve(GetTransform().Position(), tangent, racerDistance);
        levelCurves->GetClosestPointOnCurve(player->GetTransform().Position(), tangent, playerDistance);
        if (playerDistance > racerDistance + maxDistanceToPlayer) MoveBehindPlayer(playerDistance);
    }

    TweenUtils::KillTween(tweenDistanceFromPlayer);
    tweenDistanceFromPlayer =
        GetWorld().Tweens().DelayedCall(delayBetweenDistanceCheck, [this] { CheckDistanceFromPlayer(); }, true)
            .SetLink(*this);
}

void AIMoveController::MoveBehindPlayer(float playerDistance) {
    // Racers are put back on curve 0, whichever curve they follow.
    const engine::CurveMath* curve0 = levelCurves->CurveMaths()[0].Get();
    if (!curve0) return;
    const float gap = engine::Random::Range(adjustedDistanceFromPlayerRange.x, adjustedDistanceFromPlayerRange.y);
    float distance = playerDistance - gap;
    // Behind a player coasting past the finish, the racer is put before the line, not beyond it.
    if (levelEndPosition) {
        float finish = 0;
        curve0->CalcPositionByClosestPoint(levelEndPosition->Value(), &finish);
        distance = std::min(distance, finish - kMoveUpBeforeFinish);
    }
    engine::Vec3 point{0};
    engine::Vec3 tangent{0};
    curve0->CalcPositionAndTangentByDistance(distance, &point, &tangent);

    // The racer keeps its height (a racer in the air stays in the air), but never below the
    // course there: a racer sinking into a gap would otherwise be put inside the island
    // ahead, under its ground, with no way out.
    engine::Transform& t = GetTransform();
    t.SetPosition(engine::Vec3(point.x, std::max(t.Position().y, point.y), point.z));
    t.SetRotation(QuaternionExtensions::LookRotation(tangent));
    TweenUtils::KillTween(nextTween);
    Next();
}

}  // namespace game
