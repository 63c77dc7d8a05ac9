/*
 * Computes eased progress from an ease, a progress value and up to two shape parameters. The short
 * overload fills in the defaults and calls the full one, which settles the ends first and then
 * picks a formula. Flash eases branch off before the end check at 1 because they may finish at 0;
 * Elastic and Bounce have helpers of their own. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine::ease {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.f * kPi;

// Four parabolas of equal steepness that meet at 1. Since 7.5625 is 2.75 squared, the first
// reaches 1 at t = 1 / 2.75; the next arc is centred on 1.5 / 2.75, dips to 0.75 and is back at 1
// at 2 / 2.75. The later dips are 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with the given amplitude a and period p; t strictly inside 0..1.
float Elastic(Ease e, float t, float a, float p) {
    if (p <= 0.f) p = e == Ease::InOutElastic ? kElasticInOutPeriod : kElasticPeriod;
    // Phase shift that makes the sine equal -1 / a at t = 0, so OutElastic starts at a * (-1 / a)
    // + 1 = 0. For a = 1 both branches give p / 4, 0.075 with a period of 0.3. Smaller amplitudes
    // are raised to 1 because asin has no result above 1.
    float s;
    if (a < 1.f) {
        a = 1.f;
        s = p / 4.f;
    } else {
        s = p / kTwoPi * std::asin(1.f / a);
    }
    switch (e) {
        case Ease::InElastic:
            t -= 1.f;
            return -(a * std::pow(2.f, 10.f * t) * std::sin((t - s) * kTwoPi / p));
        case Ease::OutElastic:
            return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / p) + 1.f;
        default:
            // Maps progress to -1..1: the swing grows in the first half and dies away in the
            // second. Both formulas give 0.5 at the middle, so the halves join.
            t = t * 2.f - 1.f;
            if (t < 0.f) return -0.5f * (a * std::pow(2.f, 10.f * t) * std::sin((t - s) * kTwoPi / p));
            return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.f;
    }
}

// A flash: the value runs to 1 and back `count` times in total (odd steps out, even steps
// back), each step shaped by the variant's curve. A non-zero period weighs the steps so
// that the flashes fade (period > 0) or swell (period < 0) along the way.
float FlashCurve(Ease e, float t, float count, float period) {
    if (count <= 0.f) count = kFlashCount;
    // With count 2 and t = 0.6, ceil(1.2) is step 2, which begins at 0.5, so local is 0.2. Being
    // an even step it is mirrored to 0.8, which plain Flash returns when the period is 0.
    int step = static_cast<int>(std::ceil(t * count));  // 1 .. ceil(count)
    if (step < 1) step = 1;
    const float stepLength = 1.f / count;
    float local = (t - stepLength * static_cast<float>(step - 1)) / stepLength;  // 0..1 in the step
    const bool outward = step % 2 != 0;
    if (!outward) local = 1.f - local;  // the way back mirrors the way out
    float res;
    switch (e) {
        case Ease::InFlash: res = local * local; break;
        case Ease::OutFlash: res = -local * (local - 2.f); break;
        case Ease::InOutFlash: {
            float u = local * 2.f;
            if (u < 1.f) {
                res = 0.5f * u * u;
            } else {
                u -= 1.f;
                res = -0.5f * (u * (u - 2.f) - 1.f);
            }
            break;
        }
        default: res = local; break;
    }
    // Weighting: the step index counts from the previous whole flash, so a swing that ends
    // on the far side is weighed like the one it mirrors.
    const int whole = static_cast<int>(count);
    // Pairs the steps so both sides of a swing share a weight. With count 4, steps 1 and 2 weigh
    // as 2, and steps 3 and 4 as 4. A period of 0.5 then gives peaks of 0.75 and 0.5, while -0.5
    // gives 0.75 and 1.
    if (outward ? whole % 2 == 0 : whole % 2 != 0) ++step;
    float weighted = 0.f, offset = 0.f;
    if (period > 0.f) {
        const float truncated = std::trunc(count);
        offset = count - truncated;
        // An even whole count has no offset. An odd one gets step / count, which is 1 on the last
        // step, so a fading flash with an odd count still ends at 1 through the cap below.
        if (std::fmod(truncated, 2.f) > 0.f) offset = 1.f - offset;
        offset = offset * static_cast<float>(step) / count;
        weighted = res * (count - static_cast<float>(step)) / count;
    } else if (period < 0.f) {
        period = -period;
        weighted = res * static_cast<float>(step) / count;
    }
    // The period blends between the full flash (0) and the weighted one (1 or -1).
    res += (weighted - res) * period + offset;
    return res > 1.f ? 1.f : res;
}

// Depends on the Flash variants staying last in the enum; an ease added after them would be
// treated as a flash.
bool IsFlash(Ease e) { return e >= Ease::Flash; }

}  // namespace

float DefaultOvershoot(Ease e) {
    switch (e) {
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack: return kBackOvershoot;
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: return kElasticAmplitude;
        default: return IsFlash(e) ? kFlashCount : 0.f;
    }
}

float DefaultPeriod(Ease e) {
    switch (e) {
        case Ease::InElastic:
        case Ease::OutElastic: return kElasticPeriod;
        case Ease::InOutElastic: return kElasticInOutPeriod;
        default: return IsFlash(e) ? kFlashPeriod : 0.f;
    }
}

float Evaluate(Ease e, float t) { return Evaluate(e, t, DefaultOvershoot(e), DefaultPeriod(e)); }

float Evaluate(Ease e, float t, float overshoot, float period) {
    // Exact ends, whatever rounding the formulas would add: a tween lands on its values.
    if (!(t > 0.f)) return 0.f;
    // Has to precede the return of 1 below: with count 2, t = 1 is the end of the way back and
    // must give 0.
    if (IsFlash(e)) return FlashCurve(e, t > 1.f ? 1.f : t, overshoot, period);
    if (t >= 1.f) return 1.f;

    // The InOut cases run the In curve at half size up to t = 0.5, then its mirror image.
    // InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.f - std::pow(1.f - t, 4.f);
        case Ease::InOutQuart: return t < 0.5f ? 8.f * std::pow(t, 4.f) : 1.f - std::pow(-2.f * t + 2.f, 4.f) / 2.f;
        case Ease::InQuint: return std::pow(t, 5.f);
        case Ease::OutQuint: return 1.f - std::pow(1.f - t, 5.f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.f * std::pow(t, 5.f) : 1.f - std::pow(-2.f * t + 2.f, 5.f) / 2.f;
        // Comes near 0 but not to it, about 0.001 as t approaches 0; the exact ends come from the
        // checks above.
        case Ease::InExpo: return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
        // Negative until t = overshoot / (overshoot + 1), about 0.63 with the default, which is
        // the pull backwards. OutBack is the same curve mirrored, so it passes 1 before settling.
        case Ease::InBack: return t * t * ((overshoot + 1.f) * t - overshoot);
        case Ease::OutBack: {
            const float u = t - 1.f;
            return u * u * ((overshoot + 1.f) * u + overshoot) + 1.f;
        }
        case Ease::InOutBack: {
            const float s = overshoot * 1.525f;
            float u = t * 2.f;
            if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
            u -= 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        // For these eases the overshoot parameter carries the amplitude.
        case Ease::InOutElastic: return Elastic(e, t, overshoot, period);
        // The bounce-in is the bounce-out run backwards and upside down; InOutBounce plays one
        // after the other, each at half size.
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
        default: return t;
    }
}

const char* Name(Ease e) {
    // Indexed by the enum's value, so the order must match the declaration. A name left out would
    // leave a null pointer at the end of the table, while one too many would not compile.
    static const char* const names[kEaseCount] = {
        "Linear",     "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",    "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",   "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc",  "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic", "InOutElastic",
        "InBounce",   "OutBounce",  "InOutBounce",  "Flash",      "InFlash",   "OutFlash",   "InOutFlash",
    };
    const int i = static_cast<int>(e);
    // The range check covers values cast to Ease from outside the enum.
    return i >= 0 && i < kEaseCount ? names[i] : "Unknown";
}

}  // namespace engine::ease
