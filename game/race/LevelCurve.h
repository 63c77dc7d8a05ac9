#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace game {

// A value that changes with the level number, as the tuning draws it: points (level number,
// value) with rising level numbers, the first level being 1. Between two points the value runs
// in a straight line; before the first and after the last it stays at theirs. Without points
// it is `fallback`.
struct LevelCurve {
    std::vector<engine::Vec2> points;  // x: level number, y: value
    float fallback = 0;

    float At(int levelNumber) const;
};

}  // namespace game
