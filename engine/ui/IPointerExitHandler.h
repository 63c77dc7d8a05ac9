#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when a pointer leaves the object and its children (a lifted finger leaves too).
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
