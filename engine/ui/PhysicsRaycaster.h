#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/IPointerRaycaster.h"

namespace engine {

class Camera;

// Gives scene objects pointer events: put it beside a Camera and the event system finds the
// colliders under a pointer along the camera's ray through it. The hit object is the
// collider's own object, so a handler on it (or on a parent) hears the pointer. Registered
// with the world's EventSystem while enabled.
class PhysicsRaycaster final : public Component, public IPointerRaycaster {
public:
    std::uint32_t eventMask = LayerMask::kDefaultRaycastLayers;  // layers that take pointers

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Every collider along the ray from the near plane to the far plane, on the layers of
    // both eventMask and the camera's culling mask; nothing for a point outside the camera's
    // pixel rectangle or without an enabled camera.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    // Below the overlay UI (GraphicRaycaster::kOverlayPriority).
    int Priority() const override { return 0; }

    Camera* EventCamera() const;

private:
    std::vector<RaycastHit> hits_;  // reused by every ray
};

}  // namespace engine
