#include "game/camera/ScalerDataUtils.h"

#include "engine/input/Screen.h"

namespace game {

CanvasScalerType ScalerDataUtils::GetCurrentScalerType() {
    // Single precision on purpose: 1700 / 1000 must compare equal to 1.7f, not above it.
    const float r = static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
    if (r < 1.7f) return CanvasScalerType::IPAD;
    if (r > 1.7f && r < 1.8f) return CanvasScalerType::IPHONE_5x5;
    return CanvasScalerType::IPHONE_6x5;
}

}  // namespace game
