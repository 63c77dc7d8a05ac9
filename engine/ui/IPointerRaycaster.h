#pragma once
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// Finds what lies under a pointer for the event system. The UI's GraphicRaycaster is one;
// the camera and physics side implements another to give scene objects pointer events, and
// registers it with EventSystem::AddRaycaster.
class IPointerRaycaster {
public:
    virtual ~IPointerRaycaster() = default;
    // Appends the hits under eventData.position, in any order.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // Hits of a higher priority lie on top of those of a lower one.
    virtual int Priority() const { return 0; }
};

}  // namespace engine
