#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/curve/CurveMath.h"
#include "engine/curve/SplineCurve.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace game {

class SceneObjectVariable;

// A UI marker that runs along a curve of the 3D scene, drawn where the curve is on screen,
// in an endless loop of runs (out only, or out and back).
class UICurveFollower : public engine::Component {
public:
    engine::Ref<engine::SplineCurve> curve;           // the curve of the scene to follow
    engine::Ease ease = engine::Ease::OutFlash;       // easing of each run
    float duration = 1.5f;                            // s of one run (out and back together)
    float delayBetweenLoops = 1.0f;                   // s of pause after each loop
    float delayBetweenBoomerangs = 0.5f;              // s between the way out and the way back
    bool boomerang = false;                           // come back instead of jumping back
    SceneObjectVariable* currentCameraGO = nullptr;   // the object that holds the camera

    float DistanceDone() const { return distanceDone; }
    float DistanceTotal() const { return distanceTotal; }
    // The running loop; empty before the first frame update.
    const engine::Tween& CurrentLoop() const { return currentLoop; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StartLoop();

    engine::Ref<engine::CurveMath> curveMath;
    float distanceDone = 0;
    float distanceTotal = 0;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Camera> cam;
    engine::Tween currentLoop;
};

}  // namespace game
