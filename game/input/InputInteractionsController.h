#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace game {

class CameraVariable;
class InputInteractionController;
class InputVariable;

// Lets the finger act on scene objects. When a press starts it casts a ray from the current
// camera through the touch point; if the nearest hit on the interaction layers carries an
// InputInteractionController (on the hit object or an ancestor), that controller hears
// every later change of the press and then its end. A press that starts elsewhere never
// becomes an interaction, even if the finger slides onto an interactable object.
class InputInteractionsController : public engine::Component {
public:
    CameraVariable* currentCamera = nullptr;  // the camera rays are cast through
    InputVariable* playerInput = nullptr;     // the touch followed
    std::uint32_t interactionLayer = engine::LayerMask::kDefaultRaycastLayers;  // layers rays can hit

private:
    engine::Ref<InputInteractionController> currentInputInteractionController;  // empty when idle

public:
    void Start() override;
    void OnDestroy() override;

    InputInteractionController* CurrentInputInteractionController() const {
        return currentInputInteractionController.Get();
    }

private:
    // A controller is current and its object has not been destroyed.
    bool isInteracting() const { return static_cast<bool>(currentInputInteractionController); }
    void OnPlayerInputChange();

    InputVariable* subscribed_ = nullptr;
    // The finger was down at the last notification: only the first notification of a press
    // may start an interaction.
    bool pressed_ = false;
};

}  // namespace game
