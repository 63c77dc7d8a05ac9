#include "game/util/FloatUtils.h"

#include <cmath>

namespace game {

float FloatUtils::Distance(float a, float b) { return std::abs(a - b); }

void FloatUtils::ClampUp(float& value, float max) {
    if (value > max) value = max;
}

void FloatUtils::ClampDown(float& value, float min) {
    if (value < min) value = min;
}

void FloatUtils::Clamp(float& value, float min, float max) {
    if (value < min)
        value = min;
    else if (value > max)
        value = max;
}

float FloatUtils::ChangeRange(float value, engine::Vec2 oldRange, engine::Vec2 newRange) {
    // Kept in this order of evaluation: the race's speeds and forces are tuned on its results.
    return newRange.x + ((value - oldRange.x) * (newRange.y - newRange.x)) / (oldRange.y - oldRange.x);
}

}  // namespace game
