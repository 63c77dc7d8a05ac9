#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

TEST(RenderSceneTest, ListsOnlyLiveEnabledComponents) {
    World world;
    RenderScene& scene = world.System<RenderScene>();
    SceneObject& a = world.CreateObject("A");
    auto& mesh = a.AddComponent<MeshRenderer>();
    auto& line = a.AddComponent<LineRenderer>();
    SceneObject& b = world.CreateObject("B");
    b.AddComponent<Camera>();
    b.AddComponent<Light>();
    ASSERT_EQ(scene.Renderers().size(), 2u);
    EXPECT_EQ(scene.Renderers()[0]->GetKind(), Renderer::Kind::MESH);
    EXPECT_EQ(scene.Renderers()[1]->GetKind(), Renderer::Kind::LINE);
    EXPECT_EQ(scene.Cameras().size(), 1u);
    EXPECT_EQ(scene.Lights().size(), 1u);

    // Takes effect at once: the list is read again without a tick in between.
    mesh.SetEnabled(false);
    ASSERT_EQ(scene.Renderers().size(), 1u);
    EXPECT_EQ(scene.Renderers()[0], &line);
    mesh.SetEnabled(true);
    EXPECT_EQ(scene.Renderers().size(), 2u);

    world.Destroy(a);
    world.Destroy(b);
    // The lists are read after a full tick, so the test holds whether destroyed objects go at once
    // or at the end of the frame.
    world.Tick(0.02f);
    EXPECT_TRUE(scene.Renderers().empty());
    EXPECT_TRUE(scene.Cameras().empty());
    EXPECT_TRUE(scene.Lights().empty());
}

TEST(RenderSceneTest, ParticlesWaitWhileNobodySeesTheWorldAndGoOnOnceSeen) {
    World world;
    world.SetSeen(false);
    auto& sparks = world.CreateObject("Sparks").AddComponent<ParticleSystem>([](ParticleSystem& p) {
        p.rateOverTime = 100;
        p.startLifetime = 10;
    });
    for (int i = 0; i < 10; ++i) world.Tick(0.02f);
    EXPECT_EQ(sparks.ParticleCount(), 0);
    EXPECT_TRUE(sparks.IsPlaying());
    world.SetSeen(true);
    for (int i = 0; i < 10; ++i) world.Tick(0.02f);
    EXPECT_EQ(sparks.ParticleCount(), 20);
}

TEST(RenderSceneTest, LineKeepsItsPointsAndIgnoresIndicesOutside) {
    World world;
    auto& line = world.CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, {1, 2, 3});
    line.SetPosition(1, {4, 5, 6});
    // With two points the valid indices are 0 and 1; a write just past the end must not grow the
    // line.
    line.SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), Vec3(4, 5, 6));
    EXPECT_EQ(line.GetPosition(5), Vec3(0));
    line.SetPositionCount(3);
    EXPECT_EQ(line.GetPosition(0), Vec3(1, 2, 3)) << "growing keeps the points";
    // Zero here also shows that the earlier write of 9, 9, 9 was not kept anywhere.
    EXPECT_EQ(line.GetPosition(2), Vec3(0));
}

TEST(RenderSceneTest, DirectionalLightShinesAlongItsForwardAxis) {
    World world;
    SceneObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetRotation(math::Euler(90, 0, 0));
    auto& light = sun.AddComponent<Light>();
    Vec3 d = light.Direction();
    EXPECT_NEAR(d.y, -1, 1e-5f) << "pitched 90 degrees: straight down";
}

TEST(RenderSceneTest, TexturePixelsAreRgbaFromTheBottomRow) {
    Texture t = Texture::Checker(4, 2, 1, {1, 1, 1, 1}, {0, 0, 0, 1});
    EXPECT_EQ(t.Pixels().size(), 4u * 2u * 4u);
    // Cells are one pixel wide, so the colours alternate along both axes: the pixel to the right
    // and the one above take the second colour.
    EXPECT_EQ(t.GetPixel(0, 0), (Color{1, 1, 1, 1}));
    EXPECT_EQ(t.GetPixel(1, 0), (Color{0, 0, 0, 1}));
    EXPECT_EQ(t.GetPixel(0, 1), (Color{0, 0, 0, 1}));
    unsigned v = t.Version();
    t.SetPixel(9, 9, {1, 0, 0, 1});  // outside: ignored
    t.SetPixel(3, 1, {1, 0, 0, 1});
    t.Apply();
    // Compared after both the writes and Apply, so this does not settle which of them raises the
    // version.
    EXPECT_GT(t.Version(), v);
    EXPECT_EQ(t.GetPixel(3, 1), (Color{1, 0, 0, 1}));
    // Reading outside gives alpha 0, unlike the opaque black of the checker's dark cells.
    EXPECT_EQ(t.GetPixel(-1, 0), (Color{0, 0, 0, 0}));
}

}  // namespace
