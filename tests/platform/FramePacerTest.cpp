#include <gtest/gtest.h>

#include "platform/FramePacer.h"

namespace {

struct Step {
    double frameEnd;  // seconds
    double wait;      // expected
};

// At 100 frames per second each frame is due 10 ms after the one before.
TEST(FramePacerTest, WaitsOutThePeriodAndStartsAfreshAfterAHitch) {
    const Step steps[] = {
        {0.000, 0.010},  // first frame: the next is due one period on
        {0.013, 0.007},  // due at 0.020
        {0.025, 0.005},  // due at 0.030
        {0.034, 0.006},  // a little late is made up: due at 0.040
        {0.090, 0.000},  // a hitch of 50 ms: go on at once, and count again from here
        {0.093, 0.007},  // due at 0.100, not back at 0.060 with a burst of rushed frames
        {0.104, 0.006},
    };
    platform::FramePacer pacer;
    for (const Step& s : steps) EXPECT_NEAR(pacer.Next(s.frameEnd, 100), s.wait, 1e-9) << "at " << s.frameEnd;
}

TEST(FramePacerTest, NoTargetMeansNoWait) {
    platform::FramePacer pacer;
    EXPECT_EQ(pacer.Next(0.0, -1), 0.0);
    EXPECT_EQ(pacer.Next(0.001, 0), 0.0);
    EXPECT_NEAR(pacer.Next(0.002, 120), 1.0 / 120, 1e-9) << "a target set later counts from then";
}

}  // namespace
