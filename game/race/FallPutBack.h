#pragma once
#include <array>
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
// (or steered into the water again and again) is never held at one gap for good. Each gap
// keeps its own count for the race, so falls elsewhere in between (off the side of an island,
// into another gap) never give a racer a third try at one gap. The rule is the body's own,
// the same for the player and the computer racers.
class FallPutBack {
public:
    // The fall into one gap that is put back past it: never later than the second.
    static constexpr int kFallsBeforeCrossing = 2;
    // Gaps longer than this are not crossed for the racer (metres along the course).
    static constexpr float kMaxGapLength = 80.0f;
    // Spacing of the ground samples along the course (metres).
    static constexpr float kSampleStep = 0.5f;
    // How far past the far edge the racer lands, when there is ground there (metres).
    static constexpr float kLandingMargin = 2.0f;
    // Gaps one race remembers; past that the oldest is forgotten.
    static constexpr int kGapsRemembered = 32;

    // Counts a fall into the gap whose far side is at `farSide` along `curve` (as given by
    // FarSideOfGap; negative: the fall was not into a gap). Returns how many falls into that
    // gap there have been this race, this one included, or 0 for a fall that was not into a gap.
    int Record(engine::CurveMath* curve, float farSide);
    // A new race: no fall has happened yet.
    void Reset();

    // When the course point at `distance` is over a gap, the distance just past the gap's far
    // edge where a racer can stand; a negative value when there is ground at `distance` or
    // no ground within kMaxGapLength after it. Ground is what a racer standing on a course
    // point finds under its feet: a ray down through the point against `groundLayer`.
    static float FarSideOfGap(const engine::CurveMath& curve, float distance, std::uint32_t groundLayer);

    // Where along the course a racer that took off at `takeOff` (metres along `curve`) met the
    // water at `water`: the course point nearest to it on the stretch it took off from, within
    // kMaxGapLength ahead. Not the nearest point of the whole course: where the course bends
    // back, a racer that runs off the side can come down nearer to another part of it.
    static float WaterAlong(const engine::CurveMath& curve, float takeOff, const engine::Vec3& water);

private:
    struct Gap {
        engine::Ref<engine::CurveMath> curve;
        float farSide = 0;
        int falls = 0;
    };
    std::array<Gap, kGapsRemembered> gaps_;
    int gapCount_ = 0;  // gaps fallen into this race (those remembered: the last kGapsRemembered)
};

}  // namespace game
