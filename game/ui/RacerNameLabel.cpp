/*
 * Turns a point in the 3D scene into a scaled and faded label on a canvas. Place() refreshes the
 * cached camera, rectangle and canvas, then either hides the label or moves it and sets its alpha.
 * Both outcomes go through SetAlpha, so alpha_ alone records whether the label shows. Start reads
 * the graphics' own alphas before its first placement, because SetAlpha multiplies those.
 */
#include "game/ui/RacerNameLabel.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/framework/SceneObjectVariable.h"

namespace game {

void RacerNameLabel::Start() {
    baseAlpha_.clear();
    // An empty slot still gets an entry, so that baseAlpha_ and graphics keep matching indices.
    for (const auto& g : graphics) baseAlpha_.push_back(g ? g->color.a : 1.0f);
    Place();
}

void RacerNameLabel::SetAlpha(float alpha) {
    alpha_ = alpha;
    // Scaling the stored alpha, not the current one, keeps repeated fades from compounding: a base
    // of 0.5 at alpha 0.4 gives 0.2 every frame.
    for (std::size_t i = 0; i < graphics.size() && i < baseAlpha_.size(); ++i)
        if (engine::Graphic* g = graphics[i].Get()) g->color.a = baseAlpha_[i] * alpha;
}

void RacerNameLabel::Hide() { SetAlpha(0); }

engine::Camera* RacerNameLabel::CurrentCamera() {
    engine::SceneObject* holder = currentCameraGO ? currentCameraGO->Value().Get() : nullptr;
    // The second test looks again while the same holder has no camera yet.
    if (holder != cameraHolder_.Get() || (holder && !camera_)) {
        cameraHolder_ = holder;
        camera_ = holder ? holder->GetComponent<engine::Camera>() : nullptr;
    }
    return holder ? camera_.Get() : nullptr;
}

void RacerNameLabel::FindRectAndCanvas() {
    // Both counters only grow: their sum moves whenever either does.
    const unsigned now = engine::Transform::HierarchyChanges() + engine::RectTransform::ComponentsVersion();
    if (hierarchySeen_ == now && rect_ && canvas_) return;
    hierarchySeen_ = now;
    rect_ = Owner().GetComponent<engine::RectTransform>();
    canvas_ = Owner().GetComponentInParent<engine::Canvas>();
}

void RacerNameLabel::Place() {
    engine::Camera* camera = CurrentCamera();
    FindRectAndCanvas();
    engine::RectTransform* rect = rect_.Get();
    engine::Canvas* canvas = canvas_.Get();
    if (!camera || !target || !rect || !canvas) {
        Hide();
        return;
    }
    const engine::Vec3 targetPosition = target->GetTransform().Position();
    const engine::Vec3 screen = camera->WorldToScreenPoint(targetPosition);
    distance_ = glm::distance(camera->GetTransform().Position(), targetPosition);
    // distance_ is already updated here, so it is current even for a label hidden by this test.
    if (screen.z <= camera->nearClipPlane || distance_ >= farDistance) {
        Hide();
        return;
    }
    // Full size near, shrinking linearly to farScale at farDistance; fading over the last
    // third of that range, so a label never pops out at full strength.
    const float t = std::clamp((distance_ - nearDistance) / std::max(farDistance - nearDistance, 1e-3f), 0.0f, 1.0f);
    // With the default distances, a racer at 38 m has t = 28 / 35 = 0.8, so scale 0.68 and alpha
    // 0.6.
    const float scale = 1.0f + (farScale - 1.0f) * t;
    const float alpha = std::clamp((1.0f - t) * 3.0f, 0.0f, 1.0f);
    GetTransform().SetLocalScale(engine::Vec3(scale, scale, 1));

    // Keep the whole label on the screen; a racer far off to the side loses its label.
    const float pixelsPerUnit = canvas->ScaleFactor();
    const engine::Vec2 half = rect->Size() * 0.5f * scale * pixelsPerUnit;
    const engine::Vec2 margin = engine::Vec2(screenMargin * pixelsPerUnit) + half;
    const engine::Vec2 size = canvas->GetRectTransform().Size() * pixelsPerUnit;
    const engine::Vec2 lowest = margin, highest = size - margin;
    // The first two tests catch a screen too small for the label and its margins, where the clamp
    // below would get a lower bound above its upper one. The others allow one full label size past
    // each edge: a label 100 pixels wide goes once its point is over 100 pixels outside.
    if (highest.x < lowest.x || highest.y < lowest.y || screen.x < -half.x * 2 || screen.x > size.x + half.x * 2 ||
        screen.y < -half.y * 2 || screen.y > size.y + half.y * 2) {
        Hide();
        return;
    }
    const engine::Vec2 at = glm::clamp(engine::Vec2(screen), lowest, highest);
    GetTransform().SetPosition(engine::Vec3(at, 0));
    SetAlpha(alpha);
}

}  // namespace game
