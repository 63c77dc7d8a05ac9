#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Told when a press that began on the object is released over it.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
