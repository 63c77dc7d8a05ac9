#pragma once
#include <optional>
#include <string>

#include "engine/animation/HumanBone.h"
#include "engine/core/Math.h"

namespace engine {

// The procedural motions a clip track can play.
enum class ClipMotion {
    BOB,             // position: axis * amplitude * sin
    SQUASH_STRETCH,  // scale: stretch along axis by amplitude * sin, squeeze across by half
    SPIN,            // rotation about axis, frequency turns per second
    WAVE,            // rotation about axis, amplitude degrees * sin (a limb's swing)
    SCALE_IN,        // uniform scale 0 -> 1 over the clip length (smoothed)
    SCALE_OUT,       // uniform scale 1 -> 0 over the clip length (smoothed)
    PUNCH_SCALE,     // uniform scale 1 -> 1 + amplitude -> 1 over the clip length
    BLINK,           // scale along axis closes to 10% and opens again over the first
                     // `amplitude` seconds of every cycle (an eyelid), open the rest of it
};

// The one part of a transform's pose that a motion moves; the others it leaves at rest.
enum class PosePart { OFFSET, ROTATION, SCALE };

// Every motion is listed, so that the compiler asks where a new one belongs.
constexpr PosePart MovedPart(ClipMotion motion) {
    switch (motion) {
        case ClipMotion::BOB: return PosePart::OFFSET;
        case ClipMotion::SPIN:
        case ClipMotion::WAVE: return PosePart::ROTATION;
        case ClipMotion::SQUASH_STRETCH:
        case ClipMotion::SCALE_IN:
        case ClipMotion::SCALE_OUT:
        case ClipMotion::PUNCH_SCALE:
        case ClipMotion::BLINK: return PosePart::SCALE;
    }
    return PosePart::SCALE;
}

// One moving part of a clip: which transform it moves and how.
struct ClipTrack {
    std::string target;               // path below the animator's object; "" = the object itself
    std::optional<HumanBone> bone;    // when set, the animator's bone is the target instead
    ClipMotion motion = ClipMotion::BOB;
    Vec3 axis{0, 1, 0};
    float amplitude = 0.1f;  // world units (BOB), scale fraction (SQUASH_STRETCH, PUNCH_SCALE), degrees (WAVE),
                             // seconds shut (BLINK)
    float frequency = 1;     // cycles per second (BOB, SQUASH_STRETCH, WAVE), turns per second (SPIN)
    float phase = 0;         // fraction of a cycle, 0..1

    static ClipTrack Make(std::string target, ClipMotion motion, Vec3 axis, float amplitude, float frequency) {
        ClipTrack t;
        t.target = std::move(target);
        t.motion = motion;
        t.axis = axis;
        t.amplitude = amplitude;
        t.frequency = frequency;
        return t;
    }
    static ClipTrack Bob(std::string target, Vec3 axis, float amplitude, float frequency) {
        return Make(std::move(target), ClipMotion::BOB, axis, amplitude, frequency);
    }
    static ClipTrack SquashStretch(std::string target, Vec3 axis, float amplitude, float frequency) {
        return Make(std::move(target), ClipMotion::SQUASH_STRETCH, axis, amplitude, frequency);
    }
    static ClipTrack Spin(std::string target, Vec3 axis, float turnsPerSecond) {
        return Make(std::move(target), ClipMotion::SPIN, axis, 0, turnsPerSecond);
    }
    static ClipTrack Wave(std::string target, Vec3 axis, float degrees, float frequency) {
        return Make(std::move(target), ClipMotion::WAVE, axis, degrees, frequency);
    }
    static ClipTrack Blink(std::string target, Vec3 axis, float secondsShut, float blinksPerSecond) {
        return Make(std::move(target), ClipMotion::BLINK, axis, secondsShut, blinksPerSecond);
    }
    static ClipTrack Scale(std::string target, ClipMotion motion, float amplitude = 0) {
        return Make(std::move(target), motion, {0, 1, 0}, amplitude, 0);
    }
    ClipTrack& OnBone(HumanBone b) {
        bone = b;
        return *this;
    }
    ClipTrack& Phase(float p) {
        phase = p;
        return *this;
    }
};

}  // namespace engine
