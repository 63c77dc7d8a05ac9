/*
 * Checks how a MaterialOffsetter slides the main texture of the renderer beside it. Each test adds
 * the component through a callback that sets its public fields, steps the world in frames of 0.25
 * s and reads the offset back from the material. The expected offset is speed times the seconds
 * spent offsetting, in numbers that are exact in binary, so plain equality is enough.
 */
#include "game/feedback/MaterialOffsetter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

// Two belts sharing one material; frames of 0.25 s.
struct MaterialOffsetterTest : ::testing::Test {
    engine::World world;
    // Declared ahead of the belts because members are initialised in order and both renderer
    // callbacks read it.
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Belt");
    engine::SceneObject& belt = world.CreateObject("Belt");
    engine::MeshRenderer& renderer = belt.AddComponent<engine::MeshRenderer>([&](auto& r) { r.SetSharedMaterial(shared); });
    engine::MeshRenderer& other =
        world.CreateObject("OtherBelt").AddComponent<engine::MeshRenderer>([&](auto& r) { r.SetSharedMaterial(shared); });

    MaterialOffsetter& Make(bool onStart) {
        return belt.AddComponent<MaterialOffsetter>([&](MaterialOffsetter& m) {
            m.offsetOnStart = onStart;
            m.speed = {0.5f, -0.25f};
        });
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(0.25f);
    }
};

TEST_F(MaterialOffsetterTest, SlidesOnlyThisRenderersInstance) {
    MaterialOffsetter& m = Make(true);
    Run(4);  // 1 s
    const auto material = m.CurrentMaterial();
    ASSERT_TRUE(material);
    // The offset goes to a separate copy; written to the shared material, it would slide the other
    // belt too.
    EXPECT_NE(material, shared);
    EXPECT_EQ(renderer.SharedMaterial(), material);
    EXPECT_EQ(material->MainTextureOffset(), engine::Vec2(0.5f, -0.25f));
    EXPECT_EQ(shared->MainTextureOffset(), engine::Vec2(0));
    EXPECT_EQ(other.SharedMaterial(), shared);
}

TEST_F(MaterialOffsetterTest, StopAndBeginPauseAndResumeFromWhereItStood) {
    MaterialOffsetter& m = Make(false);
    Run(2);
    EXPECT_FALSE(m.IsOffsetting());
    m.Begin();
    Run(2);
    m.Stop();
    Run(2);
    m.Begin();
    Run(2);
    // Only the second and fourth pairs of frames count: 4 x 0.25 s = 1 s, so the offset equals the
    // speed. A reset to zero in Begin would leave half of that.
    EXPECT_EQ(m.CurrentMaterial()->MainTextureOffset(), engine::Vec2(0.5f, -0.25f));
}

TEST(MaterialOffsetterLineTest, UsesTheLineRendererWithoutAMeshAndNothingWithNeither) {
    engine::World world;
    engine::SceneObject& line = world.CreateObject("Dashes");
    line.AddComponent<engine::LineRenderer>(
        [](auto& r) { r.SetSharedMaterial(std::make_shared<engine::Material>("Dash")); });
    auto& m = line.AddComponent<MaterialOffsetter>([](auto& o) { o.speed = {1, 0}; });
    auto& bare = world.CreateObject("Bare").AddComponent<MaterialOffsetter>([](auto& o) { o.speed = {1, 0}; });
    world.Tick(0.25f);
    EXPECT_EQ(m.CurrentMeshRenderer(), nullptr);
    ASSERT_NE(m.CurrentLineRenderer(), nullptr);
    // offsetOnStart keeps its default, which starts the motion: one frame at speed 1 gives 0.25.
    EXPECT_EQ(m.CurrentMaterial()->MainTextureOffset(), engine::Vec2(0.25f, 0));
    EXPECT_EQ(bare.CurrentMaterial(), nullptr);
}

}  // namespace
}  // namespace game
