#pragma once
#include "game/camera/CanvasScalerType.h"

namespace game {

class ScalerDataUtils {
public:
    ScalerDataUtils() = delete;

    // The class of the screen as it is now (read at every call, so it follows resizing).
    static CanvasScalerType GetCurrentScalerType();
};

}  // namespace game
