/*
 * Checks that random speeds are written to an Animator's float parameters whenever the component
 * becomes enabled. The component finds the animator on its own object and draws one value per
 * listed parameter from that parameter's range; no tick is needed before the values can be read.
 */
#include "game/feedback/AnimationRandomSpeedController.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace game {
namespace {

struct AnimationRandomSpeedControllerTest : ::testing::Test {
    engine::World world;
    engine::SceneObject& fan = world.CreateObject("Fan");
    engine::Animator& animator = fan.AddComponent<engine::Animator>([](engine::Animator& a) {
        // Starting at -1, outside both ranges, lets a test tell a parameter that was written from
        // one left alone.
        a.AddParameter("cheerSpeed", engine::AnimatorParameterType::FLOAT, -1);
        a.AddParameter("waveSpeed", engine::AnimatorParameterType::FLOAT, -1);
    });

    AnimationRandomSpeedController& Make() {
        return fan.AddComponent<AnimationRandomSpeedController>([](AnimationRandomSpeedController& c) {
            // Equal bounds leave a single possible result, so waveSpeed can be checked against a
            // fixed number.
            c.animationSpeeds = {{"cheerSpeed", {0.8f, 1.2f}}, {"waveSpeed", {2, 2}}};
        });
    }
};

TEST_F(AnimationRandomSpeedControllerTest, DrawsEachParameterInItsRangeAtEveryEnabling) {
    AnimationRandomSpeedController& c = Make();
    EXPECT_EQ(c.CurrentAnimator(), &animator);
    const float first = animator.GetFloat("cheerSpeed");
    EXPECT_TRUE(first >= 0.8f && first <= 1.2f) << first;
    EXPECT_FLOAT_EQ(animator.GetFloat("waveSpeed"), 2);

    bool changed = false;
    // Two draws may happen to be equal, so the object is re-enabled up to 20 times until a
    // different value turns up.
    for (int i = 0; i < 20 && !changed; ++i) {
        fan.SetActive(false);
        fan.SetActive(true);
        const float v = animator.GetFloat("cheerSpeed");
        EXPECT_TRUE(v >= 0.8f && v <= 1.2f) << v;
        changed = v != first;
    }
    EXPECT_TRUE(changed);
}

TEST_F(AnimationRandomSpeedControllerTest, ADisabledAnimatorKeepsItsValues) {
    // This has to come before Make, because the speeds are drawn as soon as the component is
    // added.
    animator.SetEnabled(false);
    Make();
    EXPECT_FLOAT_EQ(animator.GetFloat("cheerSpeed"), -1);
    EXPECT_FLOAT_EQ(animator.GetFloat("waveSpeed"), -1);
}

}  // namespace
}  // namespace game
