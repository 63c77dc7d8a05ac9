/*
 * Runs a PopElementController against an animator and checks when its show and hide triggers are
 * set. Tests call Show, ShowFor or Hide, advance the world in quarter-second ticks, then read the
 * triggers through Shown and Hidden. Those two also clear what they read, so a true result stands
 * for a trigger set since the last look. A table of timed calls pins down what happens when
 * several hides are pending at once.
 */
#include "game/ui/PopElementController.h"

#include <gtest/gtest.h>

#include <vector>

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
        // Adding 0.5 rounds to the nearest number of frames: 0.75 / 0.25 + 0.5 = 3.5 is cut to 3.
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
    // Three ticks reach 0.75 s, one short of the 1 s delay; the fourth must fire the hide.
    Run(0.75f);
    EXPECT_FALSE(Hidden());
    Run(0.25f);
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(p.PendingHide().IsActive());
}

TEST_F(PopElementControllerTest, WithoutShowOnEnableNothingHappensUntilShow) {
    PopElementController& p = Make(false, true, 1);
    EXPECT_FALSE(Shown());
    // Runs past the 1 s delay: autoHide must not start a hide without a show.
    Run(2);
    EXPECT_FALSE(Hidden());
    p.Show();
    EXPECT_TRUE(Shown());
}

// ShowFor holds its new hide without cancelling one still pending; the first hide to fire
// also drops the one held.
TEST_F(PopElementControllerTest, AnEarlierPendingHideStillFires) {
    struct Call {
        float at;       // s after the start
        float showFor;  // ShowFor(showFor); below 0: Hide()
    };
    struct Case {
        const char* what;
        std::vector<Call> calls;
        std::vector<float> hides;  // when "hide" was set
    };
    // In the second case the hide due at 3 s is the one held; it fires and the older one still
    // follows at 5 s. In the first, the older hide fires at 2 s and drops the held one, which was
    // due at 1 + 5 = 6 s.
    const Case cases[] = {
        {"ShowFor(2), then ShowFor(5) 1 s later: hidden at 2 s only", {{0, 2}, {1, 5}}, {2}},
        {"ShowFor(5), then ShowFor(2) 1 s later: hidden at 3 s and again at 5 s", {{0, 5}, {1, 2}}, {3, 5}},
        {"ShowFor(2), Hide at 1 s: the held hide is dropped", {{0, 2}, {1, -1}}, {1}},
        {"ShowFor(2), ShowFor(5), Hide: the older hide still fires", {{0, 2}, {0.5f, 5}, {1, -1}}, {1, 2}},
    };
    for (const Case& c : cases) {
        PopElementController& p = Make(false);
        std::vector<float> hides;
        std::size_t next = 0;
        // Frames 0 to 32 cover 8 s, beyond the latest time at which a hide could come due.
        for (int frame = 0; frame <= 32; ++frame) {
            const float now = 0.25f * static_cast<float>(frame);
            // Calls due now are made before the tick, so the 2 s delay begun at frame 0 runs out
            // in the tick of frame 7 and is seen at frame 8.
            for (; next < c.calls.size() && c.calls[next].at <= now; ++next) {
                if (c.calls[next].showFor < 0)
                    p.Hide();
                else
                    p.ShowFor(c.calls[next].showFor);
            }
            if (Hidden()) hides.push_back(now);
            world.Tick(0.25f);
        }
        // Exact comparison of floats works here because the times are multiples of 0.25, which
        // binary floats hold exactly.
        EXPECT_EQ(hides, c.hides) << c.what;
        // The cases share one popup and animator, so the component and the show trigger it left
        // set must go before the next case.
        world.DestroyImmediate(p);
        Shown();
    }
}

TEST_F(PopElementControllerTest, HideTriggersAndDropsThePendingHide) {
    PopElementController& p = Make(false);
    p.Hide();  // with nothing pending: only the trigger
    EXPECT_TRUE(Hidden());
    p.ShowFor(1);
    Run(0.5f);
    p.Hide();
    EXPECT_TRUE(Hidden());
    // Runs to 1.5 s, past the 1 s mark at which the dropped hide was due.
    Run(1);
    EXPECT_FALSE(Hidden());
}

TEST_F(PopElementControllerTest, DisablingShrinksTheElementToNothing) {
    Make(true);
    // Starts from full size, so that a zero scale afterwards is the work of disabling.
    popup.GetTransform().SetLocalScale({1, 1, 1});
    popup.SetActive(false);
    EXPECT_EQ(popup.GetTransform().LocalScale(), engine::Vec3(0));
}

TEST(PopElementControllerNoAnimatorTest, WithoutAnAnimatorShowAndHideDoNothing) {
    engine::World world;
    auto& p = world.CreateObject("Popup").AddComponent<PopElementController>();
    EXPECT_EQ(p.CurrentAnimator(), nullptr);
    p.ShowFor(0.5f);
    // Four ticks make 1 s, past the 0.5 s delay: the hide comes due with no animator to trigger
    // and must still end.
    for (int i = 0; i < 4; ++i) world.Tick(0.25f);
    EXPECT_FALSE(p.PendingHide().IsActive());
}

}  // namespace
}  // namespace game
