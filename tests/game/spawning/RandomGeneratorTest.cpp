/*
 * Creates generators in a world and counts or inspects the copies they spawn as children of their
 * own transform. Spawning happens during a Tick, so the tests tick before they look. The
 * draw-order test replays the same seed by hand and compares the results, which ties it to the
 * exact sequence of Random calls.
 */
#include "game/spawning/RandomGenerator.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace game {
namespace {

class RandomGeneratorTest : public ::testing::Test {
protected:
    // The caller's init runs after the two default templates are set, so it can override or clear
    // them.
    RandomGenerator& Generator(const std::function<void(RandomGenerator&)>& init) {
        engine::SceneObject& o = world.CreateObject("Decor");
        o.GetTransform().SetPosition({10, 0, 0});
        return o.AddComponent<RandomGenerator>([&](RandomGenerator& g) {
            g.templates = {&world.TemplateObject(rock), &world.TemplateObject(shell)};
            if (init) init(g);
        });
    }
    int Copies(const RandomGenerator& g) const { return g.GetTransform().ChildCount(); }

    engine::World world;
    // A scale of 9 is far from the 1 around which scales are drawn, so a copy that kept it would
    // show.
    engine::Template& rock = world.CreateAsset<engine::Template>("Rock", [](engine::Template& t) { t.scale = engine::Vec3(9); });
    engine::Template& shell = world.CreateAsset<engine::Template>("Shell");
};

TEST_F(RandomGeneratorTest, SpawnsWithTheGivenProbabilityOnceAtStart) {
    struct Case {
        float percentage;
        int minimum, maximum;  // copies out of 200 generators
    };
    for (const Case& c : {Case{1, 200, 200}, {0, 0, 0}, {0.25f, 30, 70}}) {
        engine::Random::InitState(17);
        int made = 0;
        std::vector<RandomGenerator*> generators;
        for (int i = 0; i < 200; ++i) generators.push_back(&Generator([&](RandomGenerator& g) { g.percentage = c.percentage; }));
        world.Tick(0.02f);
        // The second tick shows that spawning isn't repeated: at percentage 1 a repeat would give
        // 400 copies instead of 200.
        world.Tick(0.02f);
        for (RandomGenerator* g : generators) made += Copies(*g);
        EXPECT_GE(made, c.minimum) << c.percentage;
        EXPECT_LE(made, c.maximum) << c.percentage;
    }
}

TEST_F(RandomGeneratorTest, DrawsOffsetRotationAndScaleAxisByAxis) {
    const std::uint32_t seed = 23;
    RandomGenerator& g = Generator([](RandomGenerator& g) {
        g.ranges = {1, -2, 0};  // the sign of a bound plays no part
        g.rotationBounds = {0, 180, 0};
        g.scaleOffsets = {0.5f, 0, 0};
    });
    // Seeded after the generator exists and right before the tick, so that its first draw starts
    // the sequence.
    engine::Random::InitState(seed);
    world.Tick(0.02f);
    ASSERT_EQ(Copies(g), 1);
    engine::Transform& t = *g.GetTransform().GetChild(0);

    // The draws in order: spawn or not, template, offset x y z, angles x y z, scale x y z.
    engine::Random::InitState(seed);
    engine::Random::Value();
    const int index = engine::Random::Range(0, 2);
    const float x = engine::Random::Range(-1.f, 1.f), y = engine::Random::Range(-2.f, 2.f);
    // A zero bound still takes a draw, so these calls with unused results must stay to keep the
    // later ones aligned.
    engine::Random::Range(0.f, 0.f);
    engine::Random::Range(0.f, 0.f);
    const float yaw = engine::Random::Range(-180.f, 180.f);
    engine::Random::Range(0.f, 0.f);
    // An offset of 0.5 around 1 gives 0.5 to 1.5. The y and z scale draws come last, so nothing
    // after them needs aligning.
    const float sx = engine::Random::Range(0.5f, 1.5f);
    EXPECT_EQ(t.Owner().Name(), index == 0 ? "Rock" : "Shell");
    EXPECT_TRUE(engine::math::Equal(t.LocalPosition(), {x, y, 0}));
    EXPECT_LT(engine::math::Angle(t.LocalRotation(), engine::math::Euler(0, yaw, 0)), 0.01f);
    EXPECT_TRUE(engine::math::Equal(t.LocalScale(), {sx, 1, 1}));  // the template's 9 is replaced
}

TEST_F(RandomGeneratorTest, WithoutTemplatesItFails) {
    // Captures from before the generator is made; the exact comparison below demands a single
    // error in all.
    engine::LogCapture errors;
    Generator([](RandomGenerator& g) { g.templates.clear(); });
    world.Tick(0.02f);
    EXPECT_EQ(errors.Texts("error"), (std::vector<std::string>{"Trying to get random item of empty list."}));
}

}  // namespace
}  // namespace game
