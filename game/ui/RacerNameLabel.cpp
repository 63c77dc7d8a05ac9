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
    RacerNameLabelFrame frame;
    Place(frame);
}

void RacerNameLabel::Place(RacerNameLabelFrame& frame) {
    engine::Camera* camera = CurrentCamera();
    FindRectAndCanvas();
    engine::RectTransform* rect = rect_.Get();
    engine::Canvas* canvas = canvas_.Get();
    if (!camera || !target || !rect || !canvas) {
        Hide();
        return;
    }
    frame.UseCamera(*camera);
    const engine::Vec3 targetPosition = target->GetTransform().Position();
    const engine::Vec3 screen = frame.WorldToScreenPoint(targetPosition);
    distance_ = glm::distance(frame.CameraPosition(), targetPosition);
    if (screen.z <= camera->nearClipPlane || distance_ >= farDistance) {
        Hide();
        return;
    }
    // Full size near, shrinking linearly to farScale at farDistance; fading over the last
    // third of that range, so a label never pops out at full strength.
    const float t = std::clamp((distance_ - nearDistance) / std::max(farDistance - nearDistance, 1e-3f), 0.0f, 1.0f);
    const float scale = 1.0f + (farScale - 1.0f) * t;
    const float alpha = std::clamp((1.0f - t) * 3.0f, 0.0f, 1.0f);
    const engine::Vec3 wantScale(scale, scale, 1);
    if (GetTransform().LocalScale() != wantScale) GetTransform().SetLocalScale(wantScale);

    // Keep the whole label on the screen; a racer far off to the side loses its label.
    const engine::Vec2 rectSize = rect->Size();
    frame.UseCanvas(*canvas);
    const float pixelsPerUnit = frame.PixelsPerUnit();
    const engine::Vec2 half = rectSize * 0.5f * scale * pixelsPerUnit;
    const engine::Vec2 margin = engine::Vec2(screenMargin * pixelsPerUnit) + half;
    const engine::Vec2 size = frame.CanvasPixels();
    const engine::Vec2 lowest = margin, highest = size - margin;
    if (highest.x < lowest.x || highest.y < lowest.y || screen.x < -half.x * 2 || screen.x > size.x + half.x * 2 ||
        screen.y < -half.y * 2 || screen.y > size.y + half.y * 2) {
        Hide();
        return;
    }
    PutAt(glm::clamp(engine::Vec2(screen), lowest, highest));
    SetAlpha(alpha);
}

void RacerNameLabel::PutAt(engine::Vec2 at) {
    engine::Transform& t = GetTransform();
    const engine::Vec3 world(at, 0);
    const engine::Transform* parent = t.Parent();
    const bool sameParent = put_ && parent == putParent_ && (!parent || parent->Version() == putParentVersion_);
    if (sameParent && world == putAt_ && t.LocalPosition() == putLocal_) return;
    if (!parent) {
        t.SetPosition(world);
    } else {
        // What SetPosition works out, with the parent's inverse kept while it stays put.
        if (!sameParent) parentToLocal_ = parent->WorldToLocalMatrix();
        t.SetLocalPosition(engine::Vec3(parentToLocal_ * engine::Vec4(world, 1)));
    }
    put_ = true;
    putAt_ = world;
    putParent_ = parent;
    putParentVersion_ = parent ? parent->Version() : 0;
    putLocal_ = t.LocalPosition();
}

bool RacerNameLabel::ScreenRectNow(engine::Rect& out) {
    FindRectAndCanvas();
    const engine::RectTransform* rect = rect_.Get();
    if (!rect) return false;
    out = screenRect_.Of(*rect);
    return true;
}

}  // namespace game
