/*
 * Checks the tween helpers by running real tweens in a world, frame by frame. The tests take a
 * handle from the service or from a move helper, tick the world by known amounts and compare the
 * value or position reached. Easing is set to linear wherever a value along the way is checked, so
 * progress equals elapsed time over duration. Kills and destroyed objects are judged by what later
 * frames no longer do.
 */
#include "game/util/TweenUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/tween/TweenService.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

class TweenUtilsTest : public ::testing::Test {
protected:
    engine::World world;
    // Refers into the world, which therefore has to be declared first.
    engine::TweenService& tweens = world.Tweens();
    float value = 0;
    int completed = 0;

    // Frames of 0.25 s (a world caps a frame's game time at a third of a second).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.25f);
    }

    // Drives the fixture's value towards 1 and counts completions, so a test can tell a tween that
    // was stopped from one that ran to its end.
    engine::Tween FloatTween(float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, duration)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] { ++completed; });
    }
};

TEST_F(TweenUtilsTest, KillTweenStopsWithoutCompletingAndEmptiesTheHandle) {
    engine::Tween tween = FloatTween(1.0f);
    world.Tick(0.25f);
    ASSERT_FLOAT_EQ(value, 0.25f);

    TweenUtils::KillTween(tween);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tween, engine::Tween{});
    // A full second passes, more than the 0.75 s the tween had left, so one that was still alive
    // would have reached 1 and counted a completion.
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.25f) << "the value stays where it was";
    EXPECT_EQ(completed, 0);

    // Again on the emptied handle: nothing, not even to a tween that took over the record.
    engine::Tween next = FloatTween(1.0f);
    TweenUtils::KillTween(tween);
    EXPECT_TRUE(next.IsActive());
}

TEST_F(TweenUtilsTest, KillTweenIsSafeOnEveryKindOfHandle) {
    int fired = 0;
    struct Case {
        const char* name;
        // A function instead of a ready handle, so each tween is made just before it is killed and
        // the finished one can tick the world first.
        std::function<engine::Tween()> make;
    };
    const Case cases[] = {
        {"empty", [] { return engine::Tween{}; }},
        {"finished", [&] {
             engine::Tween t = FloatTween(0.1f);
             world.Tick(0.2f);
             return t;
         }},
        {"delayed call", [&] { return tweens.DelayedCall(0.5f, [&] { ++fired; }); }},
        {"sequence", [&] {
             return tweens.Sequence().AppendInterval(0.5f).AppendCallback([&] { ++fired; });
         }},
    };
    for (const Case& c : cases) {
        engine::Tween t = c.make();
        TweenUtils::KillTween(t);
        EXPECT_FALSE(t.IsActive()) << c.name;
        // The second kill gets a handle the first has already emptied.
        TweenUtils::KillTween(t);
    }
    // One second is past the 0.5 s of both callbacks, so either of them would have fired by now if
    // its tween had survived.
    Frames(4);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

struct MoveCase {
    const char* name;
    // The three moves share one signature, so a single loop can run them all.
    engine::Tween (*move)(engine::Transform&, Vec2, float);
    Vec3 halfway, end;
};

TEST_F(TweenUtilsTest, MovesTweenTwoWorldAxesAndLeaveTheThird) {
    // From (1, 2, 3) towards (5, 7) on two axes.
    const MoveCase cases[] = {
        {"XZ", &TweenUtils::MoveXZ, {3, 2, 5}, {5, 2, 7}},
        {"XY", &TweenUtils::MoveXY, {3, 4.5f, 3}, {5, 7, 3}},
        {"YZ", &TweenUtils::MoveYZ, {1, 3.5f, 5}, {1, 5, 7}},
    };
    for (const MoveCase& c : cases) {
        engine::SceneObject& parent = world.CreateObject(std::string("Parent") + c.name);
        // Written as a local position, the target x of 5 would show up at 15 in the world.
        parent.GetTransform().SetPosition({10, 0, 0});  // world axes, not local ones
        engine::SceneObject& o = world.CreateObject(c.name, &parent.GetTransform());
        o.GetTransform().SetPosition({1, 2, 3});
        engine::Tween t = c.move(o.GetTransform(), {5, 7}, 1.0f).SetEase(engine::Ease::Linear);
        // Two frames of 0.25 s are half the duration. For XZ that gives x = (1 + 5) / 2 = 3 and z
        // = (3 + 7) / 2 = 5, with y still 2.
        Frames(2);
        EXPECT_LT(glm::distance(o.GetTransform().Position(), c.halfway), 1e-4f)
            << c.name << ": " << engine::math::ToString(o.GetTransform().Position());
        Frames(2);
        EXPECT_LT(glm::distance(o.GetTransform().Position(), c.end), 1e-4f) << c.name;
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

TEST_F(TweenUtilsTest, MoveXYWritesBackTheLiveZAndStartsFromWhereItWasMade) {
    engine::SceneObject& o = world.CreateObject("Mover");
    o.GetTransform().SetPosition({0, 0, 3});
    engine::Tween t = TweenUtils::MoveXY(o.GetTransform(), {4, 8}, 1.0f).SetEase(engine::Ease::Linear);
    // Moved before the tween's first step: the start was already taken.
    o.GetTransform().SetPosition({100, 100, 3});
    world.Tick(0.25f);
    // A quarter of the way from the original (0, 0) to (4, 8) is (1, 2). Had the start been read
    // at the first step, x would be 100 - 96 / 4 = 76.
    EXPECT_LT(glm::distance(o.GetTransform().Position(), Vec3(1, 2, 3)), 1e-4f);

    o.GetTransform().SetPosition({1, 2, -9});  // something else changes z
    world.Tick(0.25f);
    // x and y carry on from the tween's own progress, while z is read from the transform at each
    // step, so a change made elsewhere is not overwritten.
    EXPECT_LT(glm::distance(o.GetTransform().Position(), Vec3(2, 4, -9)), 1e-4f) << "the change of z stays";
    TweenUtils::KillTween(t);
}

TEST_F(TweenUtilsTest, AMoveDiesQuietlyWithItsObject) {
    engine::SceneObject& o = world.CreateObject("Doomed");
    int updates = 0;
    engine::Tween t = TweenUtils::MoveXZ(o.GetTransform(), {4, 4}, 1.0f).OnUpdate([&] { ++updates; });
    world.Tick(0.25f);
    // Shows that the tween was running, so that the unchanged count after the object is destroyed
    // means something.
    ASSERT_EQ(updates, 1);
    world.DestroyImmediate(o);
    world.Tick(0.25f);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace game
