#pragma once
#include <map>

#include "engine/core/Asset.h"
#include "game/camera/CameraScalerData.h"
#include "game/camera/CanvasScalerType.h"

namespace game {

// Per-screen-class camera values, filled in the editor.
class CameraScalerDataVariable : public engine::Asset {
public:
    std::map<CanvasScalerType, CameraScalerData> value;

    const std::map<CanvasScalerType, CameraScalerData>& Value() const { return value; }
};

}  // namespace game
