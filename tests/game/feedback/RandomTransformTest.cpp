/*
 * Checks a component that shifts, turns and scales its object by random draws, during a world tick
 * and again on request through Apply. The first test seeds the shared generator, lets the
 * component run, then seeds it alike and repeats the draws by hand, so it pins their order as well
 * as their ranges. The second applies the component over and over and checks bounds only.
 */
#include "game/feedback/RandomTransform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace game {
namespace {

struct RandomTransformTest : ::testing::Test {
    engine::World world;
    engine::SceneObject& rock = world.CreateObject("Rock");

    RandomTransformTest() {
        rock.GetTransform().SetLocalPosition({10, 20, 30});
        rock.GetTransform().SetLocalRotation(engine::math::Euler(0, 90, 0));
    }
};

TEST_F(RandomTransformTest, DrawsPositionThenRotationThenUniformScaleInOrder) {
    engine::Random::InitState(11);
    rock.AddComponent<RandomTransform>([](RandomTransform& r) {
        r.positionOffsets = {1, -2, 0};  // a negative offset counts as its size
        r.rotationOffsets = {0, 180, 10};
        r.minScale = 0.5f;
        r.maxScale = 2;
    });
    world.Tick(0.02f);

    // The same seed makes the calls below yield the component's own numbers, but only while they
    // match its calls in order and range.
    engine::Random::InitState(11);
    const float px = engine::Random::Range(-1.f, 1.f), py = engine::Random::Range(-2.f, 2.f),
                pz = engine::Random::Range(-0.f, 0.f);
    const float rx = engine::Random::Range(-0.f, 0.f), ry = engine::Random::Range(-180.f, 180.f),
                rz = engine::Random::Range(-10.f, 10.f);
    const float s = engine::Random::Range(0.5f, 2.f);
    engine::Transform& t = rock.GetTransform();
    EXPECT_EQ(t.LocalPosition(), engine::Vec3(10 + px, 20 + py, 30 + pz));
    // The rock's starting turn of 90 degrees about y is absent here: the drawn rotation replaces
    // it, whereas the drawn position is added to the start.
    EXPECT_LT(engine::math::Angle(t.LocalRotation(), engine::math::Euler(rx, ry, rz)), 1e-3f);
    EXPECT_EQ(t.LocalScale(), engine::Vec3(s));
}

TEST_F(RandomTransformTest, StaysWithinTheOffsetsAndTheScaleRangesPerAxis) {
    auto& r = rock.AddComponent<RandomTransform>([](RandomTransform& c) {
        c.positionOffsets = {-1, 0, 2};
        c.uniformScale = false;
        c.minScaleVec = {1, 2, 3};
        c.maxScaleVec = {1.5f, 2, 4};
    });
    world.Tick(0.02f);
    for (int i = 0; i < 50; ++i) {
        // Apply adds to the current position, so without this reset the offsets would pile up and
        // leave the bounds.
        rock.GetTransform().SetLocalPosition({0, 0, 0});
        r.Apply();
        const engine::Vec3 p = rock.GetTransform().LocalPosition();
        EXPECT_LE(std::fabs(p.x), 1);
        EXPECT_EQ(p.y, 0);
        EXPECT_LE(std::fabs(p.z), 2);
        const engine::Vec3 s = rock.GetTransform().LocalScale();
        EXPECT_TRUE(s.x >= 1 && s.x <= 1.5f) << s.x;
        EXPECT_EQ(s.y, 2);
        EXPECT_TRUE(s.z >= 3 && s.z <= 4) << s.z;
        // No rotation offsets: the rotation is replaced by the identity.
        EXPECT_LT(engine::math::Angle(rock.GetTransform().LocalRotation(), engine::math::Identity()), 1e-3f);
    }
}

}  // namespace
}  // namespace game
