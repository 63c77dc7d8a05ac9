#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Graphic;
class IPointerRaycaster;

// One thing under a pointer. The event system sorts the hits of every raycaster: higher
// module priority first (the overlay UI above the scene), then higher sorting order, then
// greater depth (drawn later), then nearer, then the order they were found in.
struct RaycastResult {
    Ref<SceneObject> object;
    Graphic* graphic = nullptr;  // for UI hits; valid while the frame's routing runs
    IPointerRaycaster* module = nullptr;
    int modulePriority = 0;
    int sortingOrder = 0;
    int depth = 0;
    float distance = 0;        // world units from the camera, for hits in the scene
    Vec3 worldPosition{0};     // where the hit lies in the world
    Vec2 screenPosition{0};    // pixels
    int index = 0;             // order found in, the last tie-break

    bool IsValid() const { return static_cast<bool>(object); }
};

}  // namespace engine
