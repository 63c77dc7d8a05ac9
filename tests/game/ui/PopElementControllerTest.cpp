#include "game/ui/PopElementController.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace game {
namespace {

// A pop-up whose animator records its triggers; frames of 0.25 s of real time.
class PopElementControllerTest : public ::testing::Test {
protected:
    engine::World world;
    engine::SceneObject& popup = world.CreateObject("Popup");
    engine::Animator& animator = popup.AddComponent<engine::Animator>([](engine::Animator& a) {
        a.AddParameter("show", engine::AnimatorParameterType::TRIGGER);
        a.AddParameter("hide", engine::AnimatorParameterType::TRIGGER);
    });

    PopElementController& Make(bool showOnEnable, bool autoHide = false, float duration = 0) {
        return popup.AddComponent<PopElementController>([&](PopElementController& p) {
            p.showOnEnable = showOnEnable;
            p.autoHide = autoHide;
            p.durationBeforeAutoHide = duration;
        });
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.25f + 0.5f); ++i) world.Tick(0.25f);
    }
    bool Shown() {
        const bool set = animator.IsTriggerSet("show");
        animator.ResetTrigger("show");
        return set;
    }
    bool Hidden() {
        const bool set = animator.IsTriggerSet("hide");
        animator.ResetTrigger("hide");
        return set;
    }
};

TEST_F(PopElementControllerTest, EnablingShowsAndWithAutoHideHidesLater) {
    PopElementController& p = Make(true, true, 1);
    EXPECT_TRUE(Shown());
    world.GetTime().SetTimeScale(0);  // the hide waits on real time
    Run(0.75f);
    EXPECT_FALSE(Hidden());
    Run(0.25f);
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(p.PendingHide().IsActive());
}

TEST_F(PopElementControllerTest, WithoutShowOnEnableNothingHappensUntilShow) {
    PopElementController& p = Make(false, true, 1);
    EXPECT_FALSE(Shown());
    Run(2);
    EXPECT_FALSE(Hidden());
    p.Show();
    EXPECT_TRUE(Shown());
}

// A later ShowFor replaces the hide still pending: the element stays up its whole duration.
TEST_F(PopElementControllerTest, ALaterShowForReplacesThePendingHide) {
    PopElementController& p = Make(false);
    p.ShowFor(2);
    Run(1);
    p.ShowFor(5);
    Run(1.5f);
    EXPECT_FALSE(Hidden());  // 2.5 s after the first call
    Run(3.5f);
    EXPECT_TRUE(Hidden());   // 5 s after the second
    Run(3);
    EXPECT_FALSE(Hidden());  // once only
}

TEST_F(PopElementControllerTest, HideTriggersAndDropsThePendingHide) {
    PopElementController& p = Make(false);
    p.Hide();  // with nothing pending: only the trigger
    EXPECT_TRUE(Hidden());
    p.ShowFor(1);
    Run(0.5f);
    p.Hide();
    EXPECT_TRUE(Hidden());
    Run(1);
    EXPECT_FALSE(Hidden());
}

TEST_F(PopElementControllerTest, DisablingShrinksTheElementToNothing) {
    Make(true);
    popup.GetTransform().SetLocalScale({1, 1, 1});
    popup.SetActive(false);
    EXPECT_EQ(popup.GetTransform().LocalScale(), engine::Vec3(0));
}

TEST(PopElementControllerNoAnimatorTest, WithoutAnAnimatorShowAndHideDoNothing) {
    engine::World world;
    auto& p = world.CreateObject("Popup").AddComponent<PopElementController>();
    EXPECT_EQ(p.CurrentAnimator(), nullptr);
    p.ShowFor(0.5f);
    for (int i = 0; i < 4; ++i) world.Tick(0.25f);
    EXPECT_FALSE(p.PendingHide().IsActive());
}

}  // namespace
}  // namespace game
