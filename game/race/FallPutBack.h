#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CurveMath;
}

namespace game {

// Where a fallen racer goes back on the course. The first fall into a gap between islands
// puts it back at the course point nearest to where its flight took off. A racer that falls
// into the same gap again is put back on its far side instead: a racer too light to fly it
// (or steered into the water again and again) is never held at one gap for good. Falls off
// the side of an island, and falls into other gaps behind it, leave the count alone. The rule
// is the body's own, the same for the player and the computer racers.
class FallPutBack {
public:
    // The fall into one gap that is put back past it.
    static constexpr int kFallsBeforeCrossing = 2;
    // Gaps longer than this are not crossed for the racer (metres along the course).
    static constexpr float kMaxGapLength = 80.0f;
    // Spacing of the ground samples along the course (metres).
    static constexpr float kSampleStep = 0.5f;
    // How far past the far edge the racer lands, when there is ground there (metres).
    static constexpr float kLandingMargin = 2.0f;

    // Counts a fall into the gap whose far side is at `farSide` along `curve` (as given by
    // FarSideOfGap; negative: the fall was not into a gap). Returns how many falls into that
    // gap there have been, this one included, or 0 for a fall that was not into a gap.
    int Record(engine::CurveMath* curve, float farSide);
    // A new race: no fall has happened yet.
    void Reset();

    // When the course point at `distance` is over a gap, the distance just past the gap's far
    // edge where a racer can stand; a negative value when there is ground at `distance` or
    // no ground within kMaxGapLength after it. Ground is what a racer standing on a course
    // point finds under its feet: a ray down through the point against `groundLayer`.
    static float FarSideOfGap(const engine::CurveMath& curve, float distance, std::uint32_t groundLayer);

private:
    engine::Ref<engine::CurveMath> gapCurve_;  // the last gap fallen into: its curve,
    float gapFarSide_ = 0;                     // where its far side is,
    int fallsIntoGap_ = 0;                     // and how often the racer fell into it
};

}  // namespace game
