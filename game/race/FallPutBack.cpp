/*
 * Samples the ground along the course to find where it resumes after a gap, and recognises
 * repeated falls by comparing those far sides. Only one gap is remembered, so recording a
 * different one replaces it and restarts the count.
 */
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
    // With a far side of 50 remembered, 50.5 on the same curve raises the count, while 51 counts
    // as another gap and starts at 1.
    if (fallsIntoGap_ > 0 && gapCurve_.Get() == curve && std::abs(farSide - gapFarSide_) < kSameGap)
        return ++fallsIntoGap_;
    gapCurve_ = curve;
    gapFarSide_ = farSide;
    fallsIntoGap_ = 1;
    return fallsIntoGap_;
}

void FallPutBack::Reset() {
    gapCurve_.Reset();
    gapFarSide_ = 0;
    fallsIntoGap_ = 0;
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

}  // namespace game
