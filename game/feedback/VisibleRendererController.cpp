/*
 * Projects the object's position through the camera each frame and calls back when the answer
 * differs from the stored flag. The flag begins false, so an object already in view is reported
 * from Start.
 */
#include "game/feedback/VisibleRendererController.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/CameraVariable.h"

namespace game {

void VisibleRendererController::Start() { UpdateIsVisible(); }
void VisibleRendererController::Update() { UpdateIsVisible(); }

void VisibleRendererController::UpdateIsVisible() {
    engine::Camera* camera = currentCamera ? currentCamera->Value().Get() : nullptr;
    // Without a camera the last answer stands.
    if (!camera) return;
    const engine::Vec3 v = camera->WorldToViewportPoint(GetTransform().Position());
    const bool visible = v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z > 0;
    if (visible == isVisible) return;
    // Stored before the callbacks run, so that IsVisible already gives them the new value.
    isVisible = visible;
    onVisibilityChange.Invoke(visible);
}

}  // namespace game
