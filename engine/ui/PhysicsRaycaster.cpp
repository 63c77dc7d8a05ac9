/*
 * Gives scene objects with physics colliders pointer events by casting a ray from the camera on
 * the same object. It is registered with EventSystem while enabled; EventSystem then calls Raycast
 * for its hit tests and sorts the hits with those of other raycasters.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void PhysicsRaycaster::Awake() { hits_.reserve(16); }

void PhysicsRaycaster::OnEnable() { GetWorld().System<EventSystem>().AddRaycaster(*this); }

void PhysicsRaycaster::OnDisable() {
    // Found, not made: while the world shuts down no new system may appear.
    if (EventSystem* events = GetWorld().FindSystem<EventSystem>()) events->RemoveRaycaster(*this);
}

Camera* PhysicsRaycaster::EventCamera() const { return Owner().GetComponent<Camera>(); }

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Camera* camera = EventCamera();
    // With the camera missing or disabled, nothing is hit.
    if (!camera || !camera->IsActiveAndEnabled()) return;
    const Rect pixels = camera->PixelRect();
    const Vec2 p = eventData.position;
    // A pointer outside the camera's part of the screen hits nothing; the borders count as inside.
    if (p.x < pixels.x || p.y < pixels.y || p.x > pixels.x + pixels.width || p.y > pixels.y + pixels.height) return;
    const Ray ray = camera->ScreenPointToRay(Vec3(p, 0));
    // The ray starts on the near plane, so the far plane is this much further.
    const float length = camera->farClipPlane - camera->nearClipPlane;
    // An object must pass both masks, so layers the camera does not draw take no pointer events.
    const std::uint32_t mask = eventMask & camera->cullingMask;
    GetWorld().System<PhysicsWorld>().RaycastAll(ray.origin, ray.direction, hits_, length, mask);
    for (const RaycastHit& hit : hits_) {
        // Module, priority and index are left for EventSystem::RaycastAll to fill in; distance
        // puts the nearer of these hits first.
        RaycastResult& r = results.emplace_back();
        r.object = hit.sceneObject;
        r.distance = hit.distance;
        r.worldPosition = hit.point;
        r.screenPosition = p;
    }
}

}  // namespace engine
