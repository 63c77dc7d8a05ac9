#include "game/race/FallPutBack.h"

#include <algorithm>
#include <cmath>

#include "engine/curve/CurveMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/race/CharacterMoveController.h"

namespace game {

int FallPutBack::Record(engine::CurveMath* curve, float distance) {
    const bool samePlace = fallsInARow_ > 0 && curve && lastCurve_.Get() == curve &&
                           std::abs(distance - lastDistance_) < kSamePlaceDistance;
    fallsInARow_ = samePlace ? fallsInARow_ + 1 : 1;
    lastCurve_ = curve;
    lastDistance_ = distance;
    return fallsInARow_;
}

void FallPutBack::Reset() {
    lastCurve_.Reset();
    lastDistance_ = 0;
    fallsInARow_ = 0;
}

namespace {
bool GroundAt(const engine::CurveMath& curve, float distance, std::uint32_t groundLayer) {
    const engine::Vec3 feet = curve.CalcPositionByDistance(distance);
    const engine::Vec3 origin = feet + engine::Vec3(0, CharacterMoveController::kGroundRayHeight, 0);
    return engine::Physics::Raycast(origin, engine::Vec3(0, -1, 0), CharacterMoveController::kGroundRayLength,
                                    groundLayer);
}
}  // namespace

float FallPutBack::FarSideOfGap(const engine::CurveMath& curve, float fromDistance, std::uint32_t groundLayer) {
    const float length = curve.Length();
    // The near edge: the first sample without ground, close past the take-off.
    float gapStart = -1;
    for (float d = fromDistance; d <= fromDistance + kGapSearchAhead && d <= length; d += kSampleStep) {
        if (!GroundAt(curve, d, groundLayer)) {
            gapStart = d;
            break;
        }
    }
    if (gapStart < 0) return -1;
    // The far edge: the first sample with ground again.
    for (float d = gapStart; d <= gapStart + kMaxGapLength && d <= length; d += kSampleStep) {
        if (!GroundAt(curve, d, groundLayer)) continue;
        const float landing = std::min(d + kLandingMargin, length);
        return GroundAt(curve, landing, groundLayer) ? landing : d;
    }
    return -1;
}

}  // namespace game
