#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(ease::Name(e));
        EXPECT_EQ(ease::Evaluate(e, 0.f), 0.f);
        EXPECT_EQ(ease::Evaluate(e, 1.f), 1.f);
        // Outside 0..1 the progress is clamped.
        EXPECT_EQ(ease::Evaluate(e, -0.5f), 0.f);
        EXPECT_EQ(ease::Evaluate(e, 1.5f), 1.f);
    }
}

TEST(EaseTest, NamesMatchEnumerators) {
    EXPECT_STREQ(ease::Name(Ease::Linear), "Linear");
    EXPECT_STREQ(ease::Name(Ease::OutElastic), "OutElastic");
    EXPECT_STREQ(ease::Name(Ease::InOutFlash), "InOutFlash");
}

struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, KnownValuesInBetween) {
    const Midpoint cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.f - std::cos(3.14159265f / 4.f)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 1.f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},  // dips below 0 first
        {Ease::OutBack, 0.5f, 1.0876975f},                           // swings past 1
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutFlash, 0.5f, 0.75f},  // a single flash is an OutQuad
        {Ease::InFlash, 0.5f, 0.25f},
    };
    for (const Midpoint& c : cases) {
        SCOPED_TRACE(ease::Name(c.ease));
        EXPECT_NEAR(ease::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, ParametersShapeBackElasticAndFlash) {
    // Back without overshoot is a plain cubic.
    EXPECT_NEAR(ease::Evaluate(Ease::InBack, 0.5f, 0.f, 0.f), 0.125f, 1e-6f);
    // A bigger elastic amplitude swings further.
    EXPECT_GT(std::abs(ease::Evaluate(Ease::OutElastic, 0.1f, 3.f, 0.3f) - 1.f),
              std::abs(ease::Evaluate(Ease::OutElastic, 0.1f) - 1.f));

    struct FlashCase {
        Ease ease;
        float count, period, t, expected;
    };
    const FlashCase flashes[] = {
        {Ease::Flash, 2, 0, 0.25f, 0.5f},   // first flash, half way out
        {Ease::Flash, 2, 0, 0.5f, 1.f},     // at its peak
        {Ease::Flash, 2, 0, 0.75f, 0.5f},   // half way back
        {Ease::Flash, 2, 0, 1.f, 0.f},      // an even count ends where it began
        {Ease::Flash, 3, 0, 1.f, 1.f},      // an odd count ends at 1
        {Ease::OutFlash, 2, 0, 0.5f, 1.f},
        {Ease::OutFlash, 2, 0, 0.75f, 0.75f},
        {Ease::InFlash, 2, 0, 0.75f, 0.25f},
        {Ease::InOutFlash, 3, 0, 1.f, 1.f},
        {Ease::Flash, 3, 1.f, 1.f, 1.f},
        {Ease::Flash, 4, -1.f, 0.125f, 0.25f},  // swelling flashes: the first reaches half height
    };
    for (const FlashCase& f : flashes) {
        SCOPED_TRACE(std::string(ease::Name(f.ease)) + " count " + std::to_string(f.count) + " t " +
                     std::to_string(f.t));
        EXPECT_NEAR(ease::Evaluate(f.ease, f.t, f.count, f.period), f.expected, 1e-5f);
    }
    // Fading flashes (period 1): the second peak is lower than the first.
    EXPECT_LT(ease::Evaluate(Ease::Flash, 0.625f, 4.f, 1.f), ease::Evaluate(Ease::Flash, 0.625f, 4.f, 0.f));
}

}  // namespace
}  // namespace engine
