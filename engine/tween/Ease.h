#pragma once
#include <cstdint>

namespace engine {

// The standard easing set. Every ease maps progress 0..1 to an eased progress that starts
// at 0 and ends at 1 (Back and Elastic overshoot on the way; a Flash with an even number of
// flashes ends back at 0, which is what a flash is for).
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

namespace ease {

// Back: how far the curve swings past its ends (1.70158 gives a 10% overshoot).
inline constexpr float kBackOvershoot = 1.70158f;
// Elastic: amplitude (values below 1 count as 1) and period, in units of the tween's length.
inline constexpr float kElasticAmplitude = 1.f;
inline constexpr float kElasticPeriod = 0.3f;
inline constexpr float kElasticInOutPeriod = 0.45f;
// Flash: number of flashes (an odd count ends at 1) and the period in -1..1 that makes
// later flashes weaker (> 0) or stronger (< 0); 0 keeps every flash full.
inline constexpr float kFlashCount = 1.f;
inline constexpr float kFlashPeriod = 0.f;

// The parameters an ease uses when none are given: the overshoot of Back, the amplitude of
// Elastic, the number of flashes of Flash; and the period of Elastic and Flash.
float DefaultOvershoot(Ease e);
float DefaultPeriod(Ease e);

// Eased progress for progress t (clamped to 0..1), with the ease's default parameters.
float Evaluate(Ease e, float t);
// The same with explicit parameters; eases without parameters ignore them. An Elastic
// period of 0 or less means the default period.
float Evaluate(Ease e, float t, float overshootOrAmplitude, float period);

// "OutQuad" for Ease::OutQuad; used in log lines and test names.
const char* Name(Ease e);

}  // namespace ease
}  // namespace engine
