#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Told every frame the pointer moves during a drag of the object.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
