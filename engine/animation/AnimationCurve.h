#pragma once
#include <vector>

#include "engine/animation/Keyframe.h"

namespace engine {

// A value drawn over time by an author: keys joined by cubic Hermite pieces whose slopes at
// each key are the key's tangents. Outside the keys the curve holds the first or last value.
// Evaluating allocates nothing.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys are sorted by time; keys sharing a time keep their order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two keys (flat outside them).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Leaves and reaches its ends with zero slope.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for a curve without keys; the only key's value for a single key.
    float Evaluate(float time) const;

    // Inserts the key where its time belongs and returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;  // in time order
};

}  // namespace engine
