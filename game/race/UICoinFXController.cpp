#include "game/race/UICoinFXController.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenService.h"
#include "game/framework/CameraVariable.h"

namespace game {

void UICoinFXController::Start() {
    if (!getCoin) return;
    getCoin->onInvoke.Add(this, &UICoinFXController::OnGetCoin);
    subscribed = true;
}

void UICoinFXController::OnDestroy() {
    if (subscribed && getCoin) getCoin->onInvoke.Remove(this, &UICoinFXController::OnGetCoin);
    subscribed = false;
}

void UICoinFXController::OnGetCoin(engine::Ref<engine::SceneObject> coin) {
    engine::Camera* camera = currentCamera ? currentCamera->Value().Get() : nullptr;
    if (!coin || !camera || !coinIconTemplate || !to) return;

    engine::World& world = GetWorld();
    engine::SceneObject& icon = world.Instantiate(*coinIconTemplate);
    engine::Transform& t = icon.GetTransform();
    t.SetParent(&GetTransform(), /*keepWorld*/ true);
    t.SetPosition(camera->WorldToScreenPoint(coin->GetTransform().Position()));
    t.SetLocalScale(to->GetTransform().LocalScale());

    engine::TweenService& tweens = world.Tweens();
    engine::Transform* moved = &t;
    engine::SceneObject* self = &icon;
    tweens.Sequence()
        .Append(tweens.To([moved] { return moved->Position(); }, [moved](engine::Vec3 p) { moved->SetPosition(p); },
                          to->GetTransform().Position(), kFlightDuration)
                    .SetEase(engine::Ease::OutCirc))
        .AppendCallback([self] { self->SetActive(false); })
        .AppendCallback([self] { self->GetWorld().Destroy(*self, kDestroyDelay); })
        // The icon may be destroyed early with this interface: the flight then just stops.
        .SetLink(icon);
}

}  // namespace game
