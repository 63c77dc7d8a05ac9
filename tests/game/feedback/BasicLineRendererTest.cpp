/*
 * Checks that a line renderer is kept stretched between two scene objects. Each end is either a
 * direct object or a SceneObjectVariable, chosen by a flag, and both are read again at every tick,
 * so moving an object or filling a variable later shows up in the next frame.
 */
#include "game/feedback/BasicLineRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "game/framework/SceneObjectVariable.h"

namespace game {
namespace {

struct BasicLineRendererTest : ::testing::Test {
    engine::World world;
    SceneObjectVariable& target = world.CreateAsset<SceneObjectVariable>("Target");
    // Point creates its object through world, so world has to be declared, and thus constructed,
    // before the members that call it.
    engine::SceneObject& hand = Point("Hand", {1, 2, 3});
    engine::SceneObject& coin = Point("Coin", {4, 5, 6});
    engine::SceneObject& rope = world.CreateObject("Rope");
    engine::LineRenderer& line = rope.AddComponent<engine::LineRenderer>();

    engine::SceneObject& Point(const char* name, engine::Vec3 p) {
        engine::SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(p);
        return o;
    }
};

TEST_F(BasicLineRendererTest, JoinsTheTwoEndsEveryFrame) {
    auto& b = rope.AddComponent<BasicLineRenderer>([&](BasicLineRenderer& r) {
        r.begin = &hand;
        r.useVariableForEnd = true;
        r.endVariable = &target;
        // Pointing this at hand makes a wrong choice visible: the line would then begin and end at
        // 1, 2, 3.
        r.end = &hand;  // ignored: the variable is used
    });
    target.SetValue(&coin);
    world.Tick(0.02f);
    EXPECT_EQ(b.CurrentLineRenderer(), &line);
    EXPECT_EQ(line.Positions(), (std::vector<engine::Vec3>{{1, 2, 3}, {4, 5, 6}}));
    coin.GetTransform().SetPosition({7, 8, 9});
    world.Tick(0.02f);
    EXPECT_EQ(line.GetPosition(1), engine::Vec3(7, 8, 9));
}

TEST_F(BasicLineRendererTest, WaitsWhileAnEndIsMissing) {
    rope.AddComponent<BasicLineRenderer>([&](BasicLineRenderer& r) {
        r.useVariableForBegin = true;
        r.beginVariable = &target;
        r.end = &coin;
    });
    world.Tick(0.02f);
    // One known end is not enough: with the variable still unset no points are written at all, and
    // the line appears on the first tick after both ends exist.
    EXPECT_EQ(line.PositionCount(), 0);
    target.SetValue(&hand);
    world.Tick(0.02f);
    EXPECT_EQ(line.Positions(), (std::vector<engine::Vec3>{{1, 2, 3}, {4, 5, 6}}));
}

}  // namespace
}  // namespace game
