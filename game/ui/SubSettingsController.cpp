#include "game/ui/SubSettingsController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/camera/CanvasScalerDataVariable.h"
#include "game/ui/ISubSettingConditionController.h"
#include "game/util/TransformExtensions.h"
#include "game/util/TweenUtils.h"

namespace game {

void SubSettingsController::Start() {
    isOpen = false;
    children.clear();
    for (engine::RectTransform* child :
         TransformExtensions::GetComponentsInFirstChildrenOnly<engine::RectTransform>(GetTransform(), /*includeInactive*/ true)) {
        auto* condition = child->Owner().GetComponent<ISubSettingConditionController>();
        if (!condition || condition->ShowSetting()) children.emplace_back(child);
    }
    slides.assign(children.size(), engine::Tween{});
}

void SubSettingsController::OnDestroy() {
    for (engine::Tween& t : slides) TweenUtils::KillTween(t);
}

void SubSettingsController::Open() {
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::RectTransform* child = children[i].Get();
        if (!child) continue;
        // Close leaves the child inactive, so it has to be active again before it slides out.
        child->Owner().SetActive(true);
        const float spacing = distanceBetweenEach ? distanceBetweenEach->GetCurrentValue() : 0.0f;
        // With a spacing of 80, the third child (i = 2) goes to y = -240. A child that no longer
        // exists is skipped but its slot stays empty.
        Slide(i, engine::Vec3(0, -static_cast<float>(i + 1) * spacing, 0), false);
    }
    isOpen = true;
}

void SubSettingsController::Close() {
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]) Slide(i, engine::Vec3(0), true);
    // Set at once, not when the slides end, so OpenOrClose during a slide reverses it.
    isOpen = false;
}

void SubSettingsController::OpenOrClose() {
    if (isOpen)
        Close();
    else
        Open();
}

void SubSettingsController::Slide(std::size_t i, engine::Vec3 to, bool deactivateAtEnd) {
    TweenUtils::KillTween(slides[i]);
    engine::Transform* t = &children[i]->GetTransform();
    engine::SceneObject& object = children[i]->Owner();
    engine::Tween tween =
        GetWorld()
            .Tweens()
            .To([t] { return t->LocalPosition(); }, [t](engine::Vec3 p) { t->SetLocalPosition(p); }, to,
                kSlideDuration)
            .SetEase(engine::Ease::OutCirc)
            .SetRunWhilePaused()
            .SetLink(object);
    if (deactivateAtEnd) tween.OnComplete([&object] { object.SetActive(false); });
    slides[i] = tween;
}

}  // namespace game
