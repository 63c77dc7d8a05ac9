#pragma once
#include "engine/core/Math.h"

namespace game {

// Scalar helpers. A range is a 2D vector: x is its start, y its end.
class FloatUtils {
public:
    FloatUtils() = delete;

    static float Distance(float a, float b);
    // Only lowers: value becomes max when above it.
    static void ClampUp(float& value, float max);
    // Only raises: value becomes min when below it.
    static void ClampDown(float& value, float min);
    static void Clamp(float& value, float min, float max);
    // Linear remap of value from oldRange onto newRange, unclamped: values outside the old
    // range extrapolate, a reversed range reverses the mapping. An empty old range divides
    // by zero (callers give ranges of non-zero width).
    static float ChangeRange(float value, engine::Vec2 oldRange, engine::Vec2 newRange);
};

}  // namespace game
