/*
 * Animates a distance along a curve with a looping tween and, at each late update, projects the
 * point at that distance onto the screen. Start measures the curve before building the loop,
 * because the tweens take the length as a fixed end value. distanceDone joins the two halves: the
 * tween writes it and LateUpdate reads it.
 */
#include "game/ui/UICurveFollower.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/framework/SceneObjectVariable.h"
#include "game/util/TransformExtensions.h"
#include "game/util/TweenUtils.h"

namespace game {

void UICurveFollower::Start() {
    if (currentCameraGO)
        if (engine::SceneObject* holder = currentCameraGO->Value().Get()) cam = holder->GetComponent<engine::Camera>();
    if (engine::SplineCurve* c = curve.Get()) curveMath = &c->Math();
    distanceDone = 0;
    distanceTotal = curveMath ? curveMath->Length() : 0.0f;
    StartLoop();
}

// The tween's setter captures this component, so the loop must not outlive it.
void UICurveFollower::OnDestroy() { TweenUtils::KillTween(currentLoop); }

void UICurveFollower::StartLoop() {
    TweenUtils::KillTween(currentLoop);
    engine::TweenService& tweens = GetWorld().Tweens();
    auto set = [this](float d) { distanceDone = d; };
    engine::Tween loop = tweens.Sequence();
    // With the default times a boomerang loop takes 0.75 + 0.5 + 0.75 + 1 = 3 s, and a one-way
    // loop 1.5 + 1 = 2.5 s.
    if (boomerang) {
        loop.Append(tweens.Float(0, distanceTotal, duration * 0.5f, set).SetEase(ease))
            .AppendInterval(delayBetweenBoomerangs)
            .Append(tweens.Float(distanceTotal, 0, duration * 0.5f, set).SetEase(ease));
    } else {
        loop.Append(tweens.Float(0, distanceTotal, duration, set).SetEase(ease));
    }
    // One sequence restarted for ever is the loop: nothing is built again between loops.
    currentLoop = loop.AppendInterval(delayBetweenLoops).SetLoops(-1).SetLink(*this);
}

void UICurveFollower::LateUpdate() {
    engine::Camera* camera = cam.Get();
    engine::CurveMath* math = curveMath.Get();
    engine::RectTransform* rect = TransformExtensions::CachedComponent(GetTransform(), rectTransform);
    if (!camera || !math || !rect) return;
    rect->GetTransform().SetPosition(camera->WorldToScreenPoint(math->CalcPositionByDistance(distanceDone)));
}

}  // namespace game
