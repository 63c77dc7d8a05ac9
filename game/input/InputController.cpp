#include "game/input/InputController.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/framework/CameraVariable.h"
#include "game/input/InputVariable.h"
#include "game/framework/RequiredReference.h"

namespace game {

void InputController::Touch() {
    if (!playerInput) return;
    engine::Vec2 position;
    if (GetCurrentTouchPosition(position)) playerInput->SetTouchPosition(position);
    playerInput->SetIsTouching(true);
}

void InputController::StopTouch() {
    if (playerInput) playerInput->SetIsTouching(false);
}

// The asset outlives scenes: a press left in it by the previous scene ends here, with a
// notification, before anyone of this scene steers with it.
void InputController::Start() {
    RequireReference(*this, playerInput != nullptr, "input variable");
    RequireReference(*this, currentCamera != nullptr, "camera variable");
    StopTouch();
}

void InputController::OnDisable() { StopTouch(); }

void InputController::Update() {
    if (!playerInput || !playerInput->IsTouching()) return;
    engine::Vec2 sample;
    if (!GetCurrentTouchPosition(sample)) return;
    // The setter ignores moves below the engine's vector tolerance, so a still finger
    // notifies nobody.
    if (sample != playerInput->TouchPosition()) playerInput->SetTouchPosition(sample);
}

bool InputController::GetCurrentTouchPosition(engine::Vec2& position) {
    engine::InputSystem& input = GetWorld().System<engine::InputSystem>();
    if (input.TouchCount() == 0) return false;
    engine::Camera* camera = currentCamera ? currentCamera->Value().Get() : nullptr;
    if (!camera) return false;
    const engine::Vec2 screen = input.GetTouch(0).position;
    position = ToVector2(camera->ScreenToViewportPoint(engine::Vec3(screen.x, screen.y, 0)));
    return true;
}

}  // namespace game
