#include "game/race/FallPutBack.h"

#include <algorithm>
#include <cmath>

#include "engine/curve/CurveMath.h"
#include "game/race/CharacterMoveController.h"

namespace game {

namespace {
// Two far sides this close are the same gap's (metres).
constexpr float kSameGap = 1.0f;

// What a racer standing on the course point would find under its feet.
bool GroundAt(const engine::CurveMath& curve, float distance, std::uint32_t groundLayer) {
    return CharacterMoveController::GroundUnder(curve.CalcPositionByDistance(distance), groundLayer);
}
}  // namespace

int FallPutBack::Record(engine::CurveMath* curve, float farSide) {
    if (!curve || farSide < 0) return 0;
    const int remembered = std::min(gapCount_, kGapsRemembered);
    for (int i = 0; i < remembered; ++i) {
        Gap& g = gaps_[static_cast<std::size_t>(i)];
        if (g.curve.Get() == curve && std::abs(farSide - g.farSide) < kSameGap) return ++g.falls;
    }
    Gap& fresh = gaps_[static_cast<std::size_t>(gapCount_ % kGapsRemembered)];
    fresh.curve = curve;
    fresh.farSide = farSide;
    fresh.falls = 1;
    ++gapCount_;
    return 1;
}

void FallPutBack::Reset() {
    for (Gap& g : gaps_) g = Gap{};
    gapCount_ = 0;
}

float FallPutBack::FarSideOfGap(const engine::CurveMath& curve, float distance, std::uint32_t groundLayer) {
    const float length = curve.Length();
    if (GroundAt(curve, distance, groundLayer)) return -1;
    for (float d = distance; d <= distance + kMaxGapLength && d <= length; d += kSampleStep) {
        if (!GroundAt(curve, d, groundLayer)) continue;
        // If ground resumes at 30 on a course 31 long, the margin is cut to 31; should that point
        // have no ground, 30 is returned.
        const float landing = std::min(d + kLandingMargin, length);
        return GroundAt(curve, landing, groundLayer) ? landing : d;
    }
    return -1;
}

float FallPutBack::WaterAlong(const engine::CurveMath& curve, float takeOff, const engine::Vec3& water) {
    // The first dip of the distance ahead of the take-off is the stretch the racer left; a
    // later, maybe nearer, dip is another part of a course that bends back.
    constexpr float kPastTheDip = 3.0f;  // metres the distance must grow again to end the search
    const float from = std::max(0.0f, takeOff - kSampleStep), to = std::min(curve.Length(), takeOff + kMaxGapLength);
    float best = from, bestDistance = glm::distance(curve.CalcPositionByDistance(from), water);
    for (float d = from + kSampleStep; d <= to; d += kSampleStep) {
        const float away = glm::distance(curve.CalcPositionByDistance(d), water);
        if (away < bestDistance) {
            bestDistance = away;
            best = d;
        } else if (away > bestDistance + kPastTheDip) {
            break;
        }
    }
    return best;
}

}  // namespace game
