#include <gtest/gtest.h>

#include <string>

#include "GlFixture.h"
#include "platform/FrameMonitor.h"
#include "platform/FrameTimes.h"

namespace {

using platform::FrameMonitor;
using platform::FrameTimes;

// 100 frames a second for two seconds: the first second at 10 ms, the second at 1..100 ms.
TEST(FrameTimesTest, MedianAndPercentileOfTheLastSecondOnly) {
    FrameTimes times;
    double now = 0;
    for (int i = 0; i < 100; ++i) times.Add(now += 0.01, 0.010, 5);
    for (int i = 1; i <= 100; ++i) times.Add(now += 0.01, i / 1000.0, i == 40 ? 60 : 20);
    const FrameTimes::Summary s = times.Over(now);
    EXPECT_EQ(s.frames, 100);
    EXPECT_NEAR(s.median, 0.050, 1e-6);
    EXPECT_NEAR(s.percentile95, 0.095, 1e-6);
    EXPECT_EQ(s.mostDrawCalls, 60);

    EXPECT_EQ(times.Over(now + 5).frames, 0) << "nothing in a second long past";
    EXPECT_EQ(FrameTimes().Over(1).frames, 0);
}

TEST(FrameTimesTest, TheRingKeepsTheNewestFramesWhenFull) {
    FrameTimes times;
    double now = 0;
    for (int i = 0; i < FrameTimes::kCapacity; ++i) times.Add(now += 1e-4, 0.5, 1);
    for (int i = 0; i < FrameTimes::kCapacity / 4; ++i) times.Add(now += 1e-4, 0.001, 1);
    EXPECT_EQ(times.Count(), FrameTimes::kCapacity);
    const FrameTimes::Summary s = times.Over(now);
    EXPECT_EQ(s.frames, FrameTimes::kCapacity);
    EXPECT_NEAR(s.median, 0.5, 1e-6) << "three quarters old, the new quarter over the oldest";
    const FrameTimes::Summary recent = times.Over(now, FrameTimes::kCapacity / 4 * 1e-4 - 1e-5);
    EXPECT_EQ(recent.frames, FrameTimes::kCapacity / 4);
    EXPECT_NEAR(recent.percentile95, 0.001, 1e-6);
}

TEST(FrameMonitorTest, TwoQuickThreeFingerTapsToggleAndASlowPairDoesNot) {
    FrameMonitor m;
    m.ThreeFingerTap(1.0);
    EXPECT_FALSE(m.Shown());
    m.ThreeFingerTap(1.3);
    EXPECT_TRUE(m.Shown());
    m.ThreeFingerTap(1.5);  // starts a new pair, not the end of the last one
    EXPECT_TRUE(m.Shown());
    m.ThreeFingerTap(3.0);
    EXPECT_TRUE(m.Shown()) << "1.5 s apart is no double tap";
    m.ThreeFingerTap(3.2);
    EXPECT_FALSE(m.Shown());
    m.Toggle();
    EXPECT_TRUE(m.Shown());
}

TEST(FrameMonitorTest, TheLineIsMadeOnceASecondWhileWanted) {
    FrameMonitor m;
    double now = 0;
    for (int i = 0; i < 150; ++i) m.Record(now += 0.01, 0.004, 12);
    EXPECT_EQ(m.Text(), "") << "neither shown nor logged: no text is built";
    m.Toggle();
    for (int i = 0; i < 100; ++i) m.Record(now += 0.01, 0.004, 12);
    EXPECT_EQ(m.Text(), "Frames: 4.0 ms median, 4.0 ms 95th percentile, 12 draw calls (100 frames)");
    const std::string before = m.Text();
    m.Record(now += 0.01, 0.5, 99);
    EXPECT_EQ(m.Text(), before) << "not again within the second";
}

class OverlayTest : public platform_test::GlTest {};

TEST_F(OverlayTest, TheLineShowsAtTheBottomLeftOverTheGame) {
    if (!renderer_->Fonts().Available()) GTEST_SKIP() << "SDL_ttf did not start";
    MakeCamera();
    world_.Tick(1.0f / 60.0f);
    target_->Bind();
    renderer_->Render(world_, kWidth, kHeight);
    const int calls = renderer_->Stats().drawCalls;
    renderer_->DrawOverlay("Frames: 4.0 ms", kWidth, kHeight);
    EXPECT_GT(renderer_->Stats().drawCalls, calls);
    target_->ReadPixels(pixels_);
    auto light = [](const platform_test::Rgba& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    auto dark = [](const platform_test::Rgba& p) { return p.r < 60 && p.g < 80 && p.b < 120; };
    EXPECT_GT(Count(light, 0, 0, kWidth, kHeight / 4), 10) << "letters";
    EXPECT_GT(Count(dark, 0, 0, kWidth, kHeight / 4), 50) << "the band behind them";
    EXPECT_EQ(Count(dark, 0, kHeight / 2, kWidth, kHeight), 0) << "the sky above is untouched";
    renderer_->DrawOverlay("", kWidth, kHeight);  // nothing, no harm
}

}  // namespace
