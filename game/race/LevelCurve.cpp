#include "game/race/LevelCurve.h"

namespace game {

float LevelCurve::At(int levelNumber) const {
    if (points.empty()) return fallback;
    const float level = static_cast<float>(levelNumber);
    if (level <= points.front().x) return points.front().y;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2 a = points[i - 1], b = points[i];
        if (level <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (level - a.x) / (b.x - a.x) : b.y;
    }
    return points.back().y;
}

}  // namespace game
