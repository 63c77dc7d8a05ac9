/*
 * Flies an icon across the interface for each coin event, reusing icons through a small pool.
 * Start fills the pool and subscribes to the event; OnGetCoin takes an icon, places it and starts
 * a tween sequence whose last step parks it again. An icon stays in icons_ for its whole life,
 * while parked_ holds just those free to be taken, so OnDestroy can reach the flying ones too.
 */
#include "game/race/UICoinFXController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenService.h"
#include "game/framework/CameraVariable.h"
#include "game/framework/RequiredReference.h"

namespace game {

void UICoinFXController::Start() {
    RequireReference(*this, coinIconTemplate != nullptr, "coin icon template");
    RequireReference(*this, currentCamera != nullptr, "camera variable");
    RequireReference(*this, static_cast<bool>(to), "icon destination");
    RequireReference(*this, getCoin != nullptr, "coin event");
    // A negative setting counts as 0 here, since converting it directly to an unsigned size would
    // give a huge number.
    const std::size_t pooled = static_cast<std::size_t>(std::max(iconsToPool, 0));
    icons_.reserve(std::max<std::size_t>(pooled, 8));
    parked_.reserve(std::max<std::size_t>(pooled, 8));
    GetTransform().ReserveChildren(iconsToPool);
    if (coinIconTemplate)
        for (std::size_t i = 0; i < pooled; ++i) {
            engine::SceneObject& icon = GetWorld().Instantiate(*coinIconTemplate);
            icons_.emplace_back(&icon);
            Park(icon);
        }
    if (!getCoin) return;
    getCoin->onInvoke.Add(this, &UICoinFXController::OnGetCoin);
    subscribed = true;
}

void UICoinFXController::OnDestroy() {
    if (subscribed && getCoin) getCoin->onInvoke.Remove(this, &UICoinFXController::OnGetCoin);
    subscribed = false;
    // The icons go with their controller, parked ones too; a flight that was under way stops.
    engine::World& world = GetWorld();
    // The sequences carry this controller as their id. They are killed first because their last
    // callback calls Park on this object, which must not run once it is gone.
    world.Tweens().Kill(this);
    for (auto& icon : icons_)
        if (icon) world.Destroy(*icon);
    icons_.clear();
    parked_.clear();
}

engine::SceneObject& UICoinFXController::TakeIcon() {
    while (!parked_.empty()) {
        engine::Ref<engine::SceneObject> icon = std::move(parked_.back());
        parked_.pop_back();
        // A parked icon that was destroyed in the meantime leaves an empty reference; it is
        // dropped and the next one is tried.
        if (!icon) continue;
        // Placed as a new copy of the template would be, at the root, before it joins us.
        engine::Transform& t = icon->GetTransform();
        t.SetLocalPosition(coinIconTemplate->position);
        t.SetLocalRotation(coinIconTemplate->rotation);
        t.SetLocalScale(coinIconTemplate->scale);
        return *icon;
    }
    engine::SceneObject& icon = GetWorld().Instantiate(*coinIconTemplate);
    icons_.emplace_back(&icon);
    return icon;
}

void UICoinFXController::Park(engine::SceneObject& icon) {
    icon.SetActive(false);
    // Leaving the interface's hierarchy means a parked icon is no longer one of this controller's
    // children.
    icon.GetTransform().SetParent(nullptr, /*keepWorld*/ true);
    parked_.emplace_back(&icon);
}

void UICoinFXController::OnGetCoin(engine::Ref<engine::SceneObject> coin) {
    engine::Camera* camera = currentCamera ? currentCamera->Value().Get() : nullptr;
    // Everything the flight needs is checked before an icon is taken, so an early return never
    // leaves one outside the pool.
    if (!coin || !camera || !coinIconTemplate || !to) return;

    engine::World& world = GetWorld();
    engine::SceneObject& icon = TakeIcon();
    engine::Transform& t = icon.GetTransform();
    t.SetParent(&GetTransform(), /*keepWorld*/ true);
    // The screen point is written as the icon's world position, in the same space as the
    // destination the flight ends at.
    t.SetPosition(camera->WorldToScreenPoint(coin->GetTransform().Position()));
    t.SetLocalScale(to->GetTransform().LocalScale());
    // Activated only once it is placed, so a reused icon does not show at its old spot. The
    // template's own flag decides, so an inactive template gives an icon that stays hidden.
    icon.SetActive(coinIconTemplate->active);

    engine::TweenService& tweens = world.Tweens();
    engine::Transform* moved = &t;
    engine::SceneObject* self = &icon;
    // The icon flies for 0.5 s, is hidden, and is parked at 0.5 + 2.0 = 2.5 s; until then it
    // cannot be reused, so five coins within that time need five icons. The destination is read
    // once here, so a target that moves later is not followed.
    tweens.Sequence()
        .Append(tweens.To([moved] { return moved->Position(); }, [moved](engine::Vec3 p) { moved->SetPosition(p); },
                          to->GetTransform().Position(), kFlightDuration)
                    .SetEase(engine::Ease::OutCirc))
        .AppendCallback([self] { self->SetActive(false); })
        .AppendInterval(kDestroyDelay)
        .AppendCallback([this, self] { Park(*self); })
        // The icon may be destroyed early with this interface: the flight then just stops.
        .SetLink(icon)
        .SetId(this);
}

}  // namespace game
