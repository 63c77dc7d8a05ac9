/*
 * Checks a component that scrolls a texture by writing the main offset of a material shared
 * between renderers. The expected y comes from the game clock times the speed, wrapped at 1, and x
 * keeps the fraction of its starting value. The tests drive the clock with RunTo and read the
 * result from the material itself.
 */
#include "game/feedback/ScrollingTexture.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

// Two waterfalls sharing one material whose offset starts at (2.75, 0.1); frames of 0.25 s.
struct ScrollingTextureTest : ::testing::Test {
    engine::World world;
    std::shared_ptr<engine::Material> water = std::make_shared<engine::Material>("Water");
    engine::SceneObject& fall = world.CreateObject("Waterfall");
    engine::MeshRenderer& renderer = fall.AddComponent<engine::MeshRenderer>([&](auto& r) { r.SetSharedMaterial(water); });
    engine::MeshRenderer& other =
        world.CreateObject("Waterfall 2").AddComponent<engine::MeshRenderer>([&](auto& r) { r.SetSharedMaterial(water); });
    ScrollingTexture& scroll = fall.AddComponent<ScrollingTexture>([](ScrollingTexture& s) { s.scrollSpeed = 0.4f; });
    int frames = 0;

    // Runs after the component was added but before the first tick, and this offset still counts
    // as the start.
    ScrollingTextureTest() { water->SetMainTextureOffset({2.75f, 0.1f}); }
    // Runs up to `seconds` of game time since the start.
    void RunTo(float seconds) {
        // The frame count persists between calls, so RunTo(2) after RunTo(1) adds four frames. The
        // small margin keeps rounding from adding one more.
        while (frames * 0.25f < seconds - 1e-4f) {
            world.Tick(0.25f);
            ++frames;
        }
    }
    engine::Vec2 Offset() const { return water->MainTextureOffset(); }
};

TEST_F(ScrollingTextureTest, TheOffsetFollowsTheClockOnTheSharedMaterial) {
    struct Sample {
        float time, y;
    };
    // At 3 s the scroll is 3 * 0.4 = 1.2, which wraps to 0.2; the starting y of 0.1 plays no part.
    for (const Sample& s : {Sample{0.25f, 0.1f}, Sample{1, 0.4f}, Sample{2, 0.8f}, Sample{3, 0.2f}}) {
        RunTo(s.time);
        EXPECT_NEAR(Offset().x, 0.75f, 1e-6f) << s.time;
        EXPECT_NEAR(Offset().y, s.y, 1e-5f) << s.time;
    }
    EXPECT_EQ(renderer.SharedMaterial(), water);  // no instance was made
    EXPECT_EQ(other.SharedMaterial()->MainTextureOffset(), Offset());
}

TEST_F(ScrollingTextureTest, AfterStopAndResumeTheTextureJumpsToTheClock) {
    RunTo(1);
    scroll.Stop();
    RunTo(2);
    EXPECT_NEAR(Offset().y, 0.4f, 1e-5f);
    scroll.Resume();
    RunTo(2.25f);
    // The clock gives 2.25 * 0.4 = 0.9; carrying on from the stopped 0.4 would give 0.5.
    EXPECT_NEAR(Offset().y, 0.9f, 1e-5f);
}

TEST_F(ScrollingTextureTest, ANegativeStartKeepsItsSign) {
    water->SetMainTextureOffset({-1.25f, 0});
    RunTo(1);
    EXPECT_NEAR(Offset().x, -0.25f, 1e-6f);
}

}  // namespace
}  // namespace game
