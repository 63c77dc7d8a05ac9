#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CurveMath;
}

namespace game {

// Where a fallen racer goes back on the course. The first fall from a place puts it back at
// the course point nearest to where its flight took off. A racer that falls again from the
// same place, just before a gap, is put back on the far side of that gap instead: a racer too
// light to fly it (or steered into the water twice) is never held at one gap for good. The
// rule is the body's own, the same for the player and the computer racers.
class FallPutBack {
public:
    // Take-offs closer than this along the course count as the same place (metres).
    static constexpr float kSamePlaceDistance = 5.0f;
    // The fall that is put back past the gap: the second in a row from one place.
    static constexpr int kFallsBeforeCrossing = 2;
    // A gap counts as the one the racer fell into when its near edge lies within this
    // distance past the take-off point (metres along the course).
    static constexpr float kGapSearchAhead = 8.0f;
    // Gaps longer than this are not crossed for the racer (metres).
    static constexpr float kMaxGapLength = 80.0f;
    // Spacing of the ground samples along the course (metres).
    static constexpr float kSampleStep = 0.5f;
    // How far past the far edge the racer lands, when there is ground there (metres).
    static constexpr float kLandingMargin = 2.0f;

    // Counts a fall whose flight took off at `distance` along `curve`; returns how many
    // falls in a row (this one included) have come from that place.
    int Record(engine::CurveMath* curve, float distance);
    // A new race: no fall has happened yet.
    void Reset();

    // The distance along `curve` just past the gap that starts within kGapSearchAhead of
    // `fromDistance`, or a negative value when there is no such gap with ground beyond it.
    // Ground is what a racer standing on the course point would find under its feet: a
    // ray down through the point against `groundLayer`.
    static float FarSideOfGap(const engine::CurveMath& curve, float fromDistance, std::uint32_t groundLayer);

private:
    engine::Ref<engine::CurveMath> lastCurve_;
    float lastDistance_ = 0;
    int fallsInARow_ = 0;
};

}  // namespace game
