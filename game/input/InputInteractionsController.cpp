/*
 * Turns changes of the shared input asset into calls on the scene object under the finger. Start
 * subscribes to the asset, and each notification then runs OnPlayerInputChange. The first one of a
 * press casts a ray to pick a target and calls OnTouch on it; later ones reach that same target as
 * OnInputChange, until the release brings OnStopTouch. pressed_ stays set for the whole press,
 * even one that found no target.
 */
#include "game/input/InputInteractionsController.h"

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/framework/CameraVariable.h"
#include "game/input/InputInteractionController.h"
#include "game/input/InputVariable.h"
#include "game/util/TransformExtensions.h"

namespace game {

void InputInteractionsController::Start() {
    if (playerInput) {
        playerInput->AddOnChangeCallback(this, &InputInteractionsController::OnPlayerInputChange);
        subscribed_ = playerInput;
    }
    currentInputInteractionController.Reset();
    pressed_ = false;
}

void InputInteractionsController::OnDestroy() {
    // Uses the asset joined in Start, so the removal matches even if playerInput was reassigned
    // since.
    if (subscribed_) subscribed_->RemoveOnChangeCallback(this, &InputInteractionsController::OnPlayerInputChange);
    subscribed_ = nullptr;
}

void InputInteractionsController::OnPlayerInputChange() {
    const bool touching = playerInput->IsTouching();
    const bool interacting = isInteracting();
    if (touching) {
        const bool pressStarts = !pressed_;
        pressed_ = true;
        // A press that began on nothing interactive stays that way, wherever it slides.
        if (!interacting && !pressStarts) return;
        const engine::Vec2 touch = playerInput->TouchPosition();
        const engine::Vec3 touchPosition(touch.x, touch.y, 0);
        // Without a camera to cast through, nothing can be hit.
        engine::Camera* camera = currentCamera ? currentCamera->Value().Get() : nullptr;
        engine::RaycastHit hit;
        bool didHit = false;
        if (camera) {
            const engine::Ray ray = camera->ViewportPointToRay(touchPosition);
            didHit = GetWorld().System<engine::PhysicsWorld>().Raycast(ray.origin, ray.direction, &hit,
                                                                        engine::PhysicsWorld::kInfinity,
                                                                        interactionLayer);
        }
        if (interacting) {
            // The target keeps being told after the finger slides off it; hit.point is passed only
            // when the ray hit, since otherwise it holds no result.
            currentInputInteractionController->OnInputChange(didHit ? std::optional(hit.point) : std::nullopt,
                                                             touchPosition);
        } else if (didHit && hit.collider) {
            // The collider may sit on a child of the interactive object, hence the search through
            // parents. If none is found, the target stays empty and the rest of the press is
            // ignored.
            currentInputInteractionController =
                TransformExtensions::GetComponentOrInParent<InputInteractionController>(
                    &hit.collider->Owner().GetTransform());
            if (currentInputInteractionController)
                currentInputInteractionController->OnTouch(hit.point, touchPosition);
        }
        return;
    }
    // Also reached when InputController::Touch moves the position before it records the press: no
    // target is held then, so nobody is told.
    pressed_ = false;
    if (interacting) {
        // Cleared first, so a failing OnStopTouch does not leave the press hanging.
        InputInteractionController* ended = currentInputInteractionController.Get();
        currentInputInteractionController.Reset();
        ended->OnStopTouch();
    }
}

}  // namespace game
