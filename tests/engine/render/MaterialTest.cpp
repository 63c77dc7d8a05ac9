/*
 * Checks that a material stores typed properties by name, and that a mesh renderer copies a shared
 * material only when a caller asks for its own. The material tests write through setters and
 * shortcuts and read back through the named getters, so both routes must reach the same stored
 * values. The renderer tests put one shared material into two slots, then follow a slot from
 * shared to copied and back, comparing pointers to tell the two states apart.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

TEST(MaterialTest, PropertiesAreNamedAndTyped) {
    Material m("Body");
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_EQ(m.Color(), Color{});

    m.SetColor(kRed);
    m.SetColor("_EmissionColor", kBlue);
    m.SetFloat("_Glossiness", 0.25f);
    m.SetInt("_Stripes", 3);
    m.SetVector("_Wind", {1, 2, 3, 4});
    auto tex = std::make_shared<Texture>(Texture::SolidColor(2, 2, kRed));
    m.SetMainTexture(tex);
    m.SetMainTextureOffset({0.5f, 0.25f});

    EXPECT_EQ(m.GetColor("_Color"), kRed);
    EXPECT_EQ(m.GetColor("_EmissionColor"), kBlue);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m.GetInt("_Stripes"), 3);
    EXPECT_EQ(m.GetVector("_Wind"), Vec4(1, 2, 3, 4));
    EXPECT_EQ(m.MainTexture(), tex);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vec2(0.5f, 0.25f));

    // Absent or of another type: the type's zero, and nothing is created.
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0);
    // _Stripes was stored as an int above, so reading it as a float gives 0 and not a converted 3.
    EXPECT_FLOAT_EQ(m.GetFloat("_Stripes"), 0);
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_EQ(m.GetTextureScale("_Missing"), Vec2(1));
}

TEST(MaterialTest, EveryChangeBumpsTheVersion) {
    Material m;
    unsigned v = m.Version();
    m.SetFloat("_Cutoff", 0.5f);
    EXPECT_GT(m.Version(), v);
    // Read again, so that the second check cannot pass on the strength of the first change.
    v = m.Version();
    m.SetMainTextureOffset({0.1f, 0});
    EXPECT_GT(m.Version(), v);
}

struct RendererMaterialTest : ::testing::Test {
    World world;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Racer");
    MeshRenderer& MakeRenderer(const char* name) {
        // Both slots hold the same pointer, so a copy made for slot 0 can be told apart from the
        // untouched slot 1.
        return world.CreateObject(name).AddComponent<MeshRenderer>(
            [&](MeshRenderer& r) { r.SetSharedMaterials({shared, shared}); });
    }
};

TEST_F(RendererMaterialTest, InstancingLeavesTheSharedMaterialAlone) {
    shared->SetColor(kBlue);
    MeshRenderer& a = MakeRenderer("A");
    MeshRenderer& b = MakeRenderer("B");

    std::shared_ptr<Material> own = a.GetMaterial();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name, "Racer (Instance)");
    EXPECT_EQ(own->Color(), kBlue) << "the copy starts from the shared values";
    own->SetColor(kRed);

    EXPECT_EQ(shared->Color(), kBlue);
    EXPECT_EQ(b.SharedMaterial(), shared);
    EXPECT_EQ(a.GetMaterial(), own) << "one copy per slot, made once";
    EXPECT_EQ(a.SharedMaterial(), own) << "the slot now holds the copy";
    EXPECT_EQ(a.SharedMaterials()[1], shared) << "other slots are copied only when asked";

    // Asking for the whole list copies the slots that are still shared: slot 0 keeps its earlier
    // copy, slot 1 gets one now.
    const auto& all = a.GetMaterials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_NE(all[1], shared);
}

TEST_F(RendererMaterialTest, SetSharedMaterialReturnsToSharingAndSetMaterialIsNotCopied) {
    MeshRenderer& a = MakeRenderer("A");
    a.GetMaterial()->SetColor(kRed);
    // This drops the red copy from the slot, so the next GetMaterial has to copy again.
    a.SetSharedMaterial(shared);
    EXPECT_EQ(a.SharedMaterial(), shared);
    EXPECT_NE(a.GetMaterial(), shared) << "asking again makes a fresh copy";

    auto mine = std::make_shared<Material>("Mine");
    // A material given through SetMaterial already counts as the renderer's own.
    a.SetMaterial(mine);
    EXPECT_EQ(a.GetMaterial(), mine);

    // Without slots there is nothing to copy: null for one material, an empty list for all.
    MeshRenderer& bare = world.CreateObject("Bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.GetMaterial(), nullptr);
    EXPECT_TRUE(bare.GetMaterials().empty());
}

}  // namespace
