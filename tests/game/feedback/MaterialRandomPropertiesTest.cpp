/*
 * Checks that MaterialRandomProperties writes randomly picked colours, ints, floats and textures
 * to one material slot of the renderer on its object. Start-up, run by the first tick, finds the
 * renderer, checks the slot index and applies everything but the textures; Reapply picks again and
 * includes them. A parameterised suite covers the setups that start-up rejects with a logged
 * error, after which the component has no material and Reapply does nothing.
 */
#include "game/feedback/MaterialRandomProperties.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

namespace game {
namespace {

constexpr engine::Color kPink{1, 0.5f, 0.5f, 1};

struct MaterialRandomPropertiesTest : ::testing::Test {
    engine::World world;
    engine::LogCapture logs;
    std::shared_ptr<engine::Material> body = std::make_shared<engine::Material>("Body");
    std::shared_ptr<engine::Material> eyes = std::make_shared<engine::Material>("Eyes");
    std::shared_ptr<engine::Texture> dots = std::make_shared<engine::Texture>(2, 2);
    engine::SceneObject& object = world.CreateObject("Snack");

    // Gives each property a single candidate, so the pick is certain and a test can name the
    // result. Fields changed on the returned component before the first tick still count, since
    // start-up has not run yet.
    MaterialRandomProperties& Make(int materialIndex) {
        return object.AddComponent<MaterialRandomProperties>([&](MaterialRandomProperties& p) {
            p.materialIndex = materialIndex;
            p.colorProperties = {MaterialColor{{"_Color", {kPink}}, false}};
            p.intProperties = {MaterialInt{"_Pattern", {3}}};
            p.floatProperties = {MaterialFloat{"_Glossiness", {0.75f}}};
            p.textureProperties = {MateriaTexture{"_DetailTex", {dots}}};
        });
    }
};

TEST_F(MaterialRandomPropertiesTest, StartUpSetsColoursIntsAndFloatsOnTheChosenInstance) {
    object.AddComponent<engine::MeshRenderer>([&](auto& r) { r.SetSharedMaterials({body, eyes}); });
    MaterialRandomProperties& p = Make(1);
    world.Tick(0.02f);
    const auto& m = p.CurrentMaterial();
    ASSERT_TRUE(m);
    EXPECT_NE(m, eyes);
    EXPECT_EQ(m->Color(), kPink);
    EXPECT_EQ(m->GetInt("_Pattern"), 3);
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.75f);
    EXPECT_EQ(m->GetTexture("_DetailTex"), nullptr);  // textures wait for Reapply
    EXPECT_EQ(eyes->GetInt("_Pattern"), 0);           // the shared material is left alone

    p.Reapply();
    EXPECT_EQ(m->GetTexture("_DetailTex"), dots);
}

TEST_F(MaterialRandomPropertiesTest, FullRandomGivesAnOpaqueColourFromTheSharedGenerator) {
    object.AddComponent<engine::SkinnedMeshRenderer>([&](auto& r) { r.SetSharedMaterials({body}); });
    MaterialRandomProperties& p = Make(0);
    // The true flag asks for a fully random colour, so the candidate list can stay empty.
    p.colorProperties = {MaterialColor{{"_Color", {}}, true}};
    engine::Random::InitState(7);
    world.Tick(0.02f);
    // Seeding with 7 again replays the same sequence. The match holds only if start-up spends its
    // first three draws on red, green and blue in that order; alpha is fixed at 1.
    engine::Random::InitState(7);
    const float r = engine::Random::Value(), g = engine::Random::Value(), b = engine::Random::Value();
    EXPECT_EQ(p.CurrentMaterial()->Color(), (engine::Color{r, g, b, 1}));
}

TEST_F(MaterialRandomPropertiesTest, PicksAmongTheCandidates) {
    object.AddComponent<engine::MeshRenderer>([&](auto& r) { r.SetSharedMaterials({body}); });
    MaterialRandomProperties& p = Make(0);
    p.floatProperties = {MaterialFloat{"_Glossiness", {0.1f, 0.2f, 0.3f}}};
    world.Tick(0.02f);
    std::vector<float> seen;
    // If the three values are equally likely, 60 picks miss a given one with odds of (2/3)^60,
    // about 3 in 10^11, so the test does not need a seed.
    for (int i = 0; i < 60; ++i) {
        p.Reapply();
        seen.push_back(p.CurrentMaterial()->GetFloat("_Glossiness"));
    }
    for (float v : {0.1f, 0.2f, 0.3f}) EXPECT_NE(std::find(seen.begin(), seen.end(), v), seen.end()) << v;
}

struct SetupCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    std::function<void(engine::SceneObject&, std::shared_ptr<engine::Material>)> renderer;
    int materialIndex;
};

class MaterialRandomPropertiesSetupTest : public MaterialRandomPropertiesTest,
                                          public ::testing::WithParamInterface<SetupCase> {};

TEST_P(MaterialRandomPropertiesSetupTest, RefusesWhatCannotBeSetUp) {
    // Runs before Make so that any renderer is already in place when the component starts in the
    // tick.
    GetParam().renderer(object, body);
    MaterialRandomProperties& p = Make(GetParam().materialIndex);
    world.Tick(0.02f);
    // The whole list is compared, so a second error from the same start-up would fail the test
    // too.
    EXPECT_EQ(logs.Texts("error"), (std::vector<std::string>{"Error while initializing material properties."}));
    EXPECT_FALSE(p.CurrentMaterial());
    p.Reapply();  // still nothing to change, and nothing fails
}

INSTANTIATE_TEST_SUITE_P(
    Setups, MaterialRandomPropertiesSetupTest,
    ::testing::Values(
        SetupCase{"NoRenderer", [](auto&, auto) {}, 0},
        SetupCase{"NegativeIndex",
                  [](engine::SceneObject& o, auto m) {
                      o.AddComponent<engine::MeshRenderer>([m](auto& r) { r.SetSharedMaterials({m}); });
                  },
                  -1},
        SetupCase{"IndexEqualToTheCount",
                  [](engine::SceneObject& o, auto m) {
                      // Two slots allow the indices 0 and 1, which makes 2 the first one past the
                      // end.
                      o.AddComponent<engine::SkinnedMeshRenderer>([m](auto& r) { r.SetSharedMaterials({m, m}); });
                  },
                  2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
