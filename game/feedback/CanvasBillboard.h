#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace game {

class SceneObjectVariable;

// Turns a world-space panel (a name label, a marker) to face the way opposite to the game
// camera's view, once at start-up or every frame.
class CanvasBillboard : public engine::Component {
public:
    SceneObjectVariable* currentCameraGO = nullptr;  // the object that carries the game camera
    bool billboardOnUpdate = false;

    engine::Camera* CurrentCamera() const { return cam.Get(); }

    void Start() override;
    // Turns again every frame when billboardOnUpdate is set, after the frame's updates.
    void LateUpdate() override;

private:
    void Turn();

    engine::Ref<engine::Camera> cam;
};

}  // namespace game
