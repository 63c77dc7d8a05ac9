#pragma once
#include <map>

#include "engine/core/Asset.h"
#include "game/camera/CanvasScalerType.h"

namespace game {

// A number per screen class, filled in the editor: a canvas's width-or-height matching,
// a column's spacing, ...
class CanvasScalerDataVariable : public engine::Asset {
public:
    std::map<CanvasScalerType, float> value;

    const std::map<CanvasScalerType, float>& Value() const { return value; }
    // The value for the current screen class; an error when the class has no entry.
    float GetCurrentValue() const;
};

}  // namespace game
