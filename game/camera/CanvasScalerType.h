#pragma once
#include <cstdint>

namespace game {

// Screen classes by aspect ratio r = height / width, named after their reference devices.
enum class CanvasScalerType : std::int32_t {
    IPHONE_5x5 = 0,  // 1.7 < r < 1.8: 16:9 phones
    IPHONE_6x5 = 1,  // r == 1.7 or r >= 1.8: tall phones
    IPAD = 2,        // r < 1.7: tablets, and landscape screens
};

}  // namespace game
