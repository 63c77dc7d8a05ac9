#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.05f;

// A camera at the origin looking along +Z, and items whose "Body" child bobs one metre up
// and down every 4 s; "go" sends an item to a clip that shrinks it away in 0.2 s.
struct AnimatorCullingTest : ::testing::Test {
    World world;
    AnimatorController& controller = world.CreateAsset<AnimatorController>("Item");
    SceneObject& camera = world.CreateObject("Main Camera");

    AnimatorCullingTest() {
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        controller.AddParameter("go", AnimatorParameterType::TRIGGER);
        controller.AddParameter("calm", AnimatorParameterType::BOOL);  // moves nothing
        AnimationClip bob;
        bob.length = 4;
        bob.Add(ClipTrack::Bob("Body", {0, 1, 0}, 1, 0.25f));
        AnimationClip gone;
        gone.length = 0.2f;
        gone.loop = false;
        gone.Add(ClipTrack::Scale("Body", ClipMotion::SCALE_OUT));
        int idle = controller.AddState("Idle", bob);
        int away = controller.AddState("Gone", gone);
        controller.AddTransition(idle, away, 0).When("go", AnimatorConditionMode::IF);
    }

    // Builds an item with a "Body" child and an animator on the item itself. With the default
    // track it shares the fixture's controller, which knows "go"; with another track it gets a
    // one-state controller of its own and keeps the default boundsRadius.
    Animator& Item(const Vec3& at, Animator::CullingMode mode = Animator::CullingMode::CULL_UPDATE_TRANSFORMS,
                   const std::string& track = "Body") {
        SceneObject& item = world.CreateObject("Item");
        item.GetTransform().SetPosition(at);
        world.CreateObject("Body", &item.GetTransform());
        if (track != "Body") {
            AnimationClip own;
            own.Add(ClipTrack::Bob(track, {0, 1, 0}, 1, 0.25f));
            auto& c = world.CreateAsset<AnimatorController>("Own", [&](AnimatorController& o) { o.AddState("Own", own); });
            return item.AddComponent<Animator>([&](Animator& a) {
                a.controller = &c;
                a.cullingMode = mode;
            });
        }
        return item.AddComponent<Animator>([&](Animator& a) {
            a.controller = &controller;
            a.cullingMode = mode;
            a.boundsRadius = 1;
        });
    }
    static Transform& Body(Animator& a) { return *a.GetTransform().Find("Body"); }
    void Run(float seconds) {
        // The small slack absorbs the rounding that builds up in t, so that 1 s gives 20 ticks and
        // not a 21st.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Tick(kFrame);
    }
};

struct SightCase {
    const char* what;
    Vec3 at;
    bool posed;
};

TEST_F(AnimatorCullingTest, OnlyItemsTheCameraMaySeeArePosed) {
    const float far = world.System<AnimatorSystem>().cullingDistance;
    // Items have a bounds radius of 1, which decides the edge cases: at far + 5 the nearest point
    // is far + 4, still outside, while at far + 0.5 it is far - 0.5, inside. Likewise an item
    // centred at -0.5 reaches to +0.5.
    const SightCase cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"behind the camera", {0, 0, -10}, false},
        {"far off to the side", {40, 0, 5}, false},
        {"beyond the culling distance", {0, 0, far + 5}, false},
        {"its bounds reach back within the distance", {0, 0, far + 0.5f}, true},
        {"its bounds reach into the view from behind", {0, 0, -0.5f}, true},
    };
    std::vector<Animator*> items;
    for (const SightCase& c : cases) items.push_back(&Item(c.at));
    Run(1);  // a quarter of the bob: a metre up
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(Body(*items[i]).LocalPosition().y > 0.5f, cases[i].posed) << cases[i].what;
    // Three rows expect a pose: the one ahead and the two whose bounds reach in.
    EXPECT_EQ(world.System<AnimatorSystem>().SeenLastFrame(), 3);
}

TEST_F(AnimatorCullingTest, AnUnseenItemCatchesUpWhenSeenAgain) {
    Animator& culled = Item({0, 0, -10});
    Animator& always = Item({0, 0, -10}, Animator::CullingMode::ALWAYS_ANIMATE);
    Run(1.5f);
    // A pose still at rest here proves that the item was skipped, so the match after the turn
    // cannot come from earlier frames.
    EXPECT_EQ(Body(culled).LocalPosition(), Vec3(0)) << "unseen, left at rest";
    EXPECT_GT(Body(always).LocalPosition().y, 0.5f);
    camera.GetTransform().SetEulerAngles({0, 180, 0});  // turn round to face them
    world.Tick(kFrame);
    // One tick is enough to catch up, because the state time went on while the pose was skipped:
    // both stand at 1.55 s, and the bob depends on that time alone.
    EXPECT_NEAR(Body(culled).LocalPosition().y, Body(always).LocalPosition().y, 1e-4f);
    EXPECT_FLOAT_EQ(culled.StateTime(), always.StateTime());
}

// The twin that always animates gives the right pose for each frame. Counting the matches shows
// that half of the 40 frames are posed, and the longest run of misses shows that they alternate
// instead of coming in bursts.
TEST_F(AnimatorCullingTest, FarItemsArePosedEveryOtherFrameAtTheRightTime) {
    const float at = world.System<AnimatorSystem>().detailDistance + 10;
    Animator& culled = Item({0, 0, at});
    Animator& always = Item({0, 0, at}, Animator::CullingMode::ALWAYS_ANIMATE);
    int posed = 0, missedInARow = 0, mostMissedInARow = 0;
    for (int frame = 0; frame < 40; ++frame) {
        world.Tick(kFrame);
        // A stale pose cannot pass as a match: even around the top of the bob, from 0.95 s to 1 s,
        // the height changes by about 0.003, well above the tolerance.
        const bool same = std::abs(Body(culled).LocalPosition().y - Body(always).LocalPosition().y) < 1e-4f;
        posed += same;
        missedInARow = same ? 0 : missedInARow + 1;
        mostMissedInARow = std::max(mostMissedInARow, missedInARow);
    }
    EXPECT_EQ(posed, 20);
    EXPECT_EQ(mostMissedInARow, 1);
}

// Culling skips only the writing of the pose. The state machine still runs, so the trigger is
// spent and the state changes while the scale stays at 1.
TEST_F(AnimatorCullingTest, AnUnseenItemStillFollowsItsTransitions) {
    Animator& culled = Item({0, 0, -10});
    Run(0.5f);
    culled.SetTrigger("go");
    world.Tick(kFrame);
    EXPECT_TRUE(culled.IsInState("Gone"));
    EXPECT_FALSE(culled.IsTriggerSet("go"));
    EXPECT_EQ(Body(culled).LocalScale(), Vec3(1)) << "unseen, not posed";
    // The shrinking clip lasts 0.2 s and does not loop, so after another second it rests at its
    // end, a scale of 0.
    Run(1);
    camera.GetTransform().SetEulerAngles({0, 180, 0});
    world.Tick(kFrame);
    EXPECT_EQ(Body(culled).LocalScale(), Vec3(0)) << "seen again: shrunk away long ago";
}

TEST_F(AnimatorCullingTest, ItemsMovedIntoViewAreSeen) {
    Animator& culled = Item({0, 0, -10});
    SceneObject& holder = world.CreateObject("Holder");
    Animator& held = Item({0, 0, -10});
    held.GetTransform().SetParent(&holder.GetTransform());
    Run(1);
    ASSERT_EQ(Body(culled).LocalPosition(), Vec3(0));
    culled.GetTransform().SetPosition({0, 0, 10});
    // Only the parent is moved here: -10 + 20 puts the held item at 10, in front of the camera.
    // Visibility must therefore follow world positions, not just changes made to the item's own
    // transform.
    holder.GetTransform().SetPosition({0, 0, 20});  // the item moves with its parent
    world.Tick(kFrame);
    EXPECT_GT(Body(culled).LocalPosition().y, 0.5f);
    EXPECT_GT(Body(held).LocalPosition().y, 0.5f);
}

TEST_F(AnimatorCullingTest, SomeAnimatorsAlwaysAnimate) {
    struct Case {
        const char* what;
        bool noCamera, ownObject, listener;
    };
    // Each round has one reason to animate an item that stands behind the camera and uses the mode
    // that would otherwise cull it.
    for (const Case c : {Case{"nobody looks", true, false, false}, Case{"a clip moves the object itself", false, true, false},
                         Case{"someone listens to its events", false, false, true}}) {
        SCOPED_TRACE(c.what);
        camera.SetActive(!c.noCamera);
        Animator& a = Item({0, 0, -10}, Animator::CullingMode::CULL_UPDATE_TRANSFORMS, c.ownObject ? "" : "Body");
        // The handler does nothing, and the clip has no events; having a listener is what counts.
        if (c.listener) a.onAnimationEvent.Add(this, [](const std::string&) {});
        Transform& moved = c.ownObject ? a.GetTransform() : Body(a);
        // Taken before the first tick, since a clip may move the item itself or its child, and the
        // two need not rest at the same height.
        const float rest = moved.LocalPosition().y;
        Run(1);
        EXPECT_GT(moved.LocalPosition().y, rest + 0.5f);
        // Clears the item away and switches the camera back on, so that the next round starts with
        // its own reason alone.
        world.DestroyImmediate(a.Owner());
        camera.SetActive(true);
    }
}

// The event at 0.1 s arrives while the world is ticking, and its handler destroys an animator that
// always animates, one in view and one out of view. The frame has to finish without touching them
// again, whichever way each would have been handled.
TEST_F(AnimatorCullingTest, AnEventHandlerMayDestroyOtherAnimatorsMidFrame) {
    AnimationClip ticking;
    ticking.Add(ClipTrack::Bob("Body", {0, 1, 0}, 1, 0.25f)).AddEvent(0.1f, "boom");
    auto& clock = world.CreateAsset<AnimatorController>("Clock", [&](AnimatorController& c) { c.AddState("Tick", ticking); });
    Animator& first = Item({0, 0, 10}, Animator::CullingMode::ALWAYS_ANIMATE);
    first.controller = &clock;
    // Item gave this animator the shared controller, so it has to be bound anew after the swap to
    // start in the clock's state.
    first.Rebind();
    Animator& second = Item({0, 0, 10}, Animator::CullingMode::ALWAYS_ANIMATE);
    Animator& seen = Item({0, 0, 12});
    Animator& unseen = Item({0, 0, -12});
    // These refs turn false once their object is destroyed, which lets the handler skip victims
    // already gone if it is called again, and lets the test check them afterwards.
    Ref<SceneObject> victims[] = {Ref<SceneObject>(&second.Owner()), Ref<SceneObject>(&seen.Owner()),
                                  Ref<SceneObject>(&unseen.Owner())};
    first.onAnimationEvent.Add(this, [&](const std::string&) {
        for (auto& v : victims)
            if (v) world.DestroyImmediate(*v);
    });
    unseen.SetTrigger("go");  // busy, too
    Run(0.5f);
    for (auto& v : victims) EXPECT_FALSE(v);
    // At 0.5 s the bob is an eighth of the way through its cycle, at sin 45° or about 0.71.
    EXPECT_GT(Body(first).LocalPosition().y, 0.5f) << "the survivor goes on";
}

// Turns its object (the camera) once, in LateUpdate, as a camera brain moves the camera
// after the animators have stepped.
struct TurnInLateUpdate : Component {
    bool armed = false;
    void LateUpdate() override {
        if (std::exchange(armed, false)) GetTransform().SetEulerAngles({0, 180, 0});
    }
};

void ExpectSamePose(const Transform& a, const Transform& b) {
    EXPECT_EQ(a.LocalPosition(), b.LocalPosition());
    EXPECT_EQ(a.LocalRotation(), b.LocalRotation());
    EXPECT_EQ(a.LocalScale(), b.LocalScale());
}

TEST_F(AnimatorCullingTest, AnItemCullingItsPoseShowsThePoseItWouldHaveWhenItComesIntoView) {
    enum class Way { TURN_BEFORE_THE_STEP, TURN_AFTER_LATE_UPDATE, MOVE_INTO_VIEW, NOBODY_LOOKS };
    const struct {
        const char* what;
        Way way;
    } cases[] = {
        {"the camera turns to it", Way::TURN_BEFORE_THE_STEP},
        {"the camera turns to it after LateUpdate, before the frame is drawn", Way::TURN_AFTER_LATE_UPDATE},
        {"it moves into the view", Way::MOVE_INTO_VIEW},
        {"the camera goes", Way::NOBODY_LOOKS},
    };
    auto& turner = camera.AddComponent<TurnInLateUpdate>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        camera.GetTransform().SetEulerAngles({0, 0, 0});
        Animator& culled = Item({0, 0, -10}, Animator::CullingMode::CULL_POSE);
        Animator& always = Item({0, 0, -10}, Animator::CullingMode::ALWAYS_ANIMATE);
        Run(1.3f);
        EXPECT_EQ(Body(culled).LocalPosition(), Vec3(0)) << "unseen, left at rest";
        EXPECT_EQ(culled.StateTime(), always.StateTime()) << "its state machine runs all the same";
        switch (c.way) {
            case Way::TURN_BEFORE_THE_STEP: camera.GetTransform().SetEulerAngles({0, 180, 0}); break;
            case Way::TURN_AFTER_LATE_UPDATE: turner.armed = true; break;
            case Way::MOVE_INTO_VIEW:
                for (Animator* a : {&culled, &always}) a->GetTransform().SetPosition({3, 0, 10});
                break;
            case Way::NOBODY_LOOKS: camera.SetActive(false); break;
        }
        world.Tick(kFrame);
        ExpectSamePose(Body(culled), Body(always));
        camera.SetActive(true);
        world.DestroyImmediate(culled.Owner());
        world.DestroyImmediate(always.Owner());
    }
}

TEST_F(AnimatorCullingTest, TheBoundsOfAnItemCullingItsPoseMayReachDownBelowIt) {
    // At 10 m ahead the view's top edge is 5.8 m up.
    const struct {
        const char* what;
        Vec3 at;
        float drop;
        bool posed;
    } cases[] = {
        {"above the view", {0, 9, 10}, 0, false},
        {"above the view, what it casts below it in view", {0, 9, 10}, 6, true},
        {"above the view, too high for the line below it", {0, 15, 10}, 6, false},
        {"behind the camera, however far down", {0, 9, -10}, 20, false},
    };
    std::vector<Animator*> items;
    for (const auto& c : cases) {
        items.push_back(&Item(c.at, Animator::CullingMode::CULL_POSE));
        items.back()->boundsDrop = c.drop;
    }
    Run(1);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(Body(*items[i]).LocalPosition().y > 0.5f, cases[i].posed) << cases[i].what;
}

TEST_F(AnimatorCullingTest, AnUnseenItemCullingItsPoseShowsItWhenAParameterIsSetOrItIsDisabled) {
    Animator& culled = Item({0, 0, -10}, Animator::CullingMode::CULL_POSE);
    Animator& always = Item({0, 0, -10}, Animator::CullingMode::ALWAYS_ANIMATE);
    Run(1.3f);
    ASSERT_EQ(Body(culled).LocalPosition(), Vec3(0));
    // Code that sets a parameter may look at the pose next (where a bite's crumbs fly from),
    // even when the value is the one it had.
    culled.SetBool("calm", false);
    ExpectSamePose(Body(culled), Body(always));
    Run(0.3f);
    culled.SetTrigger("go");
    always.SetTrigger("go");
    ExpectSamePose(Body(culled), Body(always));
    world.Tick(kFrame);
    world.Tick(kFrame);
    EXPECT_TRUE(culled.IsInState("Gone"));
    EXPECT_EQ(culled.StateTime(), always.StateTime());
    EXPECT_EQ(Body(culled).LocalScale(), Vec3(1)) << "shrinking unseen";
    culled.SetEnabled(false);
    always.SetEnabled(false);
    ExpectSamePose(Body(culled), Body(always));

    Animator& heard = Item({0, 0, -10}, Animator::CullingMode::CULL_POSE);
    heard.onAnimationEvent.Add(this, [](const std::string&) {});
    Run(1);
    EXPECT_GT(Body(heard).LocalPosition().y, 0.5f) << "listened to: it always animates";
}

TEST_F(AnimatorCullingTest, InAWorldNobodySeesWhatCullsIsNeverPosedAndTheStateMachinesRunAlike) {
    world.SetSeen(false);
    Animator& item = Item({0, 0, 10});  // in full view of the camera
    Animator& racer = Item({0, 0, 10}, Animator::CullingMode::CULL_POSE);
    Animator& always = Item({0, 0, 10}, Animator::CullingMode::ALWAYS_ANIMATE);
    Animator& heard = Item({0, 0, 10}, Animator::CullingMode::CULL_POSE);
    heard.onAnimationEvent.Add(this, [](const std::string&) {});
    Run(1.3f);
    EXPECT_EQ(Body(item).LocalPosition(), Vec3(0));
    EXPECT_EQ(Body(racer).LocalPosition(), Vec3(0));
    EXPECT_GT(Body(always).LocalPosition().y, 0.5f) << "what always animates may be felt: posed";
    EXPECT_GT(Body(heard).LocalPosition().y, 0.5f) << "listened to: it always animates";
    EXPECT_EQ(world.System<AnimatorSystem>().SeenLastFrame(), 0);
    // A parameter set, a state played and a disabling show nothing either; the state machine
    // goes where it would have gone.
    racer.SetBool("calm", true);
    racer.SetTrigger("go");
    always.SetTrigger("go");
    EXPECT_EQ(Body(racer).LocalPosition(), Vec3(0));
    world.Tick(kFrame);
    EXPECT_TRUE(racer.IsInState("Gone"));
    EXPECT_EQ(racer.StateTime(), always.StateTime());
    racer.SetEnabled(false);
    EXPECT_EQ(Body(racer).LocalPosition(), Vec3(0));
    // Seen again (a picture is asked for), it is posed as it would be.
    world.SetSeen(true);
    item.SetTrigger("go");
    Run(0.5f);
    EXPECT_TRUE(item.IsInState("Gone"));
    EXPECT_LT(Body(item).LocalScale().y, 0.01f);
}

}  // namespace
