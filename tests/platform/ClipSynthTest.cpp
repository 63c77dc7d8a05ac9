#include <gtest/gtest.h>

#include <cmath>

#include "platform/ClipSynth.h"

using platform::ClipSynth;

namespace {

struct Expected {
    const char* name;
    float seconds;
};

// The lengths the game's timing leans on (a fart lasts about as long as a flight puff, a
// button click must be short enough not to lag the tap).
constexpr Expected kExpected[] = {{"eat", 0.18f}, {"fart", 0.65f}, {"splash", 0.7f}, {"coin", 0.42f},
                                  {"win", 0.9f},  {"lose", 1.1f},  {"button", 0.05f}};

TEST(ClipSynthTest, EverySoundHasItsLengthStartsAndEndsSilentAndPeaksAlike) {
    ASSERT_EQ(std::size(kExpected), ClipSynth::kNames.size());
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        EXPECT_FLOAT_EQ(ClipSynth::Duration(e.name), e.seconds);
        const std::vector<float> s = ClipSynth::Synthesize(e.name);
        EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(e.seconds * ClipSynth::kSampleRate)));
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_EQ(s.back(), 0.0f);
        float peak = 0, energy = 0;
        for (float v : s) peak = std::max(peak, std::abs(v)), energy += v * v;
        EXPECT_NEAR(peak, ClipSynth::kPeak, 1e-4f);
        EXPECT_GT(std::sqrt(energy / s.size()), 0.05f) << "audible, not a lone spike";
        EXPECT_LT(std::abs(s[s.size() - 2]), 0.02f) << "fades out instead of clicking off";
    }
}

TEST(ClipSynthTest, SoundsAreRepeatableAndFollowTheSampleRate) {
    EXPECT_EQ(ClipSynth::Synthesize("fart"), ClipSynth::Synthesize("fart"));
    EXPECT_EQ(ClipSynth::Synthesize("coin", 22050).size(), static_cast<std::size_t>(std::lround(0.42f * 22050)));
    EXPECT_NE(ClipSynth::Synthesize("win"), ClipSynth::Synthesize("lose"));
}

TEST(ClipSynthTest, UnknownNamesGiveNothing) {
    EXPECT_EQ(ClipSynth::Duration("moo"), 0.0f);
    EXPECT_TRUE(ClipSynth::Synthesize("moo").empty());
    EXPECT_TRUE(ClipSynth::Synthesize("coin", 0).empty());
}

// The fart falls in pitch: count zero crossings in its first and last fifths.
TEST(ClipSynthTest, FartSlidesDown) {
    const std::vector<float> s = ClipSynth::Synthesize("fart");
    auto crossings = [&](std::size_t from, std::size_t to) {
        int n = 0;
        float smooth = 0, last = 0;
        for (std::size_t i = from; i < to; ++i) {
            smooth += 0.02f * (s[i] - smooth);  // ignore the noise, follow the buzz
            if ((smooth > 0) != (last > 0)) ++n;
            last = smooth;
        }
        return n;
    };
    const std::size_t fifth = s.size() / 5;
    EXPECT_GT(crossings(0, fifth), crossings(4 * fifth, 5 * fifth));
}

}  // namespace
