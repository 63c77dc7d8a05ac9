/*
 * Keeps a root overlay canvas fitted to the screen and registers root canvases with UiScene while
 * they are enabled. Awake claims the rectangle through drivenBy_, Refresh does nothing without
 * that claim, and OnDestroy gives it up.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScene.h"

namespace engine {

const CanvasScaler* Canvas::Scaler() const {
    // A null result is cached too; the lookup repeats only after the components version moves, as
    // it does when a CanvasScaler is created or destroyed.
    if (scalerLookVersion_ != RectTransform::ComponentsVersion()) {
        scaler_ = Owner().GetComponent<CanvasScaler>();
        scalerLookVersion_ = RectTransform::ComponentsVersion();
    }
    return scaler_;
}

float Canvas::ScaleFactor() const {
    if (const CanvasScaler* scaler = Scaler())
        return scaler->ScaleFactorFor(Vec2(Screen::Width(), Screen::Height()));
    return 1.0f;
}

bool Canvas::IsRootCanvas() const {
    Transform* parent = GetTransform().Parent();
    // The search starts at the parent, since starting here would find this canvas itself.
    return !parent || !parent->Owner().GetComponentInParent<Canvas>(true);
}

RectTransform& Canvas::GetRectTransform() const {
    if (rect_) return *rect_;
    if (RectTransform* r = Owner().GetComponent<RectTransform>()) return *r;
    return Owner().AddComponent<RectTransform>();
}

void Canvas::Awake() {
    rect_ = &GetRectTransform();
    if (renderMode == RenderMode::SCREEN_SPACE_OVERLAY && IsRootCanvas()) rect_->drivenBy_ = this;
    Refresh();
}

void Canvas::OnEnable() {
    if (!IsRootCanvas()) return;
    GetWorld().System<UiScene>().Register(*this);
    GetWorld().System<EventSystem>();  // pointers reach the canvas from its first frame
}

void Canvas::OnDisable() {
    if (UiScene* ui = GetWorld().FindSystem<UiScene>()) ui->Unregister(*this);
}

void Canvas::OnDestroy() {
    if (rect_ && rect_->drivenBy_ == this) rect_->drivenBy_ = nullptr;
    rect_ = nullptr;
}

void Canvas::Refresh() {
    // Edits below may lead back here, so refreshing_ stops a nested call.
    if (!rect_ || rect_->drivenBy_ != this || refreshing_) return;
    const Vec2 screen(Screen::Width(), Screen::Height());
    const float scale = ScaleFactor();
    // The fitted values start at -1, so the first call gets past this test.
    if (screen == fittedScreen_ && scale == fittedScale_) return;
    refreshing_ = true;
    fittedScreen_ = screen;
    fittedScale_ = scale;
    RectTransform& r = *rect_;
    r.anchorMin_ = r.anchorMax_ = Vec2(0);
    r.pivot_ = Vec2(0.5f);
    // A 1920x1080 screen at scale 2 gives 960x540 units; scaled by 2 and centred on pixel (960,
    // 540), the rectangle spans the screen from (0, 0).
    r.sizeDelta_ = scale > 0 ? screen / scale : screen;
    Transform& t = GetTransform();
    t.SetPosition(Vec3(screen * 0.5f, 0));
    t.SetLocalScale(Vec3(scale));
    RectTransform::NoteLayoutChanged();  // after the edits: sizes read in between are not kept
    refreshing_ = false;
}

}  // namespace engine
