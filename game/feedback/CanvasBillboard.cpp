/*
 * Finds the camera through the variable once, at start, and turns the panel from the camera's
 * direction, so the variable must hold its object by then.
 */
#include "game/feedback/CanvasBillboard.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/SceneObjectVariable.h"

namespace game {

void CanvasBillboard::Start() {
    if (currentCameraGO)
        if (engine::SceneObject* holder = currentCameraGO->Value().Get()) cam = holder->GetComponent<engine::Camera>();
    Turn();
}

void CanvasBillboard::LateUpdate() {
    if (billboardOnUpdate) Turn();
}

void CanvasBillboard::Turn() {
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    // Uses the view direction, not the panel's position: a camera looking along (0, 0, 1) turns
    // every such panel to (0, 0, -1).
    GetTransform().SetRotation(engine::math::LookRotation(-camera->GetTransform().Forward()));
}

}  // namespace game
