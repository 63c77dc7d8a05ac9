/*
 * Checks the animator's state machine and the poses it writes: parameters feed transition
 * conditions, transitions choose the playing state, and the state's clip moves parts away from
 * their rest pose. Most tests fill the controller with parameters and states first, then make the
 * animator, then alternate setting parameters with ticking the world, since conditions are looked
 * at during a tick. The condition table uses a separate world for each row. The clip tests near
 * the end need no world and sample a clip directly at chosen times.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.05f;

// A racer-like rig: a root carrying the animator, a body child that clips move, and an arm
// mapped as a humanoid bone.
struct AnimatorTest : ::testing::Test {
    World world;
    AnimatorController& controller = world.CreateAsset<AnimatorController>("Racer");
    SceneObject& root = world.CreateObject("Racer");
    SceneObject& body = world.CreateObject("Body", &root.GetTransform());
    SceneObject& arm = world.CreateObject("Arm", &body.GetTransform());

    AnimatorTest() {
        // The body rests at a height of 1, not 0, so a clip that overwrote the position instead of
        // adding to the rest pose would show up in the tests.
        body.GetTransform().SetLocalPosition({0, 1, 0});
        arm.GetTransform().SetLocalPosition({0.5f, 0, 0});
    }

    // Call this once the controller is filled. The controller and the bone mapping are both set in
    // the initializer, so the tests receive an animator that is ready to tick.
    Animator& MakeAnimator() {
        return root.AddComponent<Animator>([&](Animator& a) {
            a.controller = &controller;
            a.SetBone(HumanBone::LEFT_UPPER_ARM, &arm.GetTransform());
        });
    }
    void Run(float seconds) {
        // The slack keeps rounding in t from adding a tick: 0.5 s gives exactly 10.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Tick(kFrame);
    }
};

AnimationClip Bob(float amplitude) {
    AnimationClip clip;
    clip.name = "run";
    clip.Add(ClipTrack::Bob("Body", {0, 1, 0}, amplitude, 1));
    return clip;
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndRebindRestoresThem) {
    // Defaults are given as numbers for every type, so 1 makes a bool start as true.
    controller.AddParameter("isMoving", AnimatorParameterType::BOOL, 1);
    controller.AddParameter("moveSpeed", AnimatorParameterType::FLOAT, 0.5f);
    controller.AddParameter("lap", AnimatorParameterType::INT, 3);
    controller.AddParameter("victory", AnimatorParameterType::TRIGGER);
    Animator& a = MakeAnimator();
    // Declared on the animator and not on the controller; it is read, set and reset like the
    // others.
    a.AddParameter("isOpen", AnimatorParameterType::BOOL);

    EXPECT_TRUE(a.GetBool("isMoving"));
    EXPECT_FLOAT_EQ(a.GetFloat("moveSpeed"), 0.5f);
    EXPECT_EQ(a.GetInteger("lap"), 3);
    EXPECT_FALSE(a.IsTriggerSet("victory"));
    EXPECT_FALSE(a.GetBool("isOpen"));

    a.SetBool("isMoving", false);
    a.SetFloat("moveSpeed", 2);
    a.SetInteger("lap", 7);
    a.SetTrigger("victory");
    a.SetBool("isOpen", true);
    EXPECT_FALSE(a.GetBool("isMoving"));
    EXPECT_FLOAT_EQ(a.GetFloat("moveSpeed"), 2);
    EXPECT_EQ(a.GetInteger("lap"), 7);
    EXPECT_TRUE(a.IsTriggerSet("victory"));
    EXPECT_TRUE(a.GetBool("isOpen"));

    // No tick has run and the controller has no states, so the restored values come from Rebind
    // itself.
    a.Rebind();
    EXPECT_TRUE(a.GetBool("isMoving"));
    EXPECT_FLOAT_EQ(a.GetFloat("moveSpeed"), 0.5f);
    EXPECT_EQ(a.GetInteger("lap"), 3);
    EXPECT_FALSE(a.IsTriggerSet("victory"));
    EXPECT_FALSE(a.GetBool("isOpen"));
}

TEST_F(AnimatorTest, UndeclaredOrMistypedParameterWarnsOnceAndIsIgnored) {
    controller.AddParameter("moveSpeed", AnimatorParameterType::FLOAT, 1);
    Animator& a = MakeAnimator();
    // The capture has to exist before the calls below, or their warnings would not be collected.
    LogCapture log;
    a.SetBool("isFlying", true);
    a.SetBool("isFlying", true);
    EXPECT_FALSE(a.GetBool("isFlying"));
    EXPECT_FALSE(a.HasParameter("isFlying"));
    // The type has to match as well as the name: the write is dropped, and the float keeps its
    // default of 1.
    a.SetBool("moveSpeed", true);  // a float, not a bool
    EXPECT_FLOAT_EQ(a.GetFloat("moveSpeed"), 1);
    auto warnings = log.Texts("warning");
    // Four calls used an undeclared or mistyped name, but the warnings are counted by name: one
    // for 'isFlying' and one for 'moveSpeed'.
    ASSERT_EQ(warnings.size(), 2u) << "one line per name";
    EXPECT_NE(warnings[0].find("'isFlying'"), std::string::npos);
    EXPECT_NE(warnings[1].find("'moveSpeed'"), std::string::npos);
}

TEST_F(AnimatorTest, TriggerFiresOnceAndIsConsumed) {
    controller.AddParameter("victory", AnimatorParameterType::TRIGGER);
    AnimationClip cheer;
    cheer.length = 0.5f;
    int idle = controller.AddState("Idle");
    int victory = controller.AddState("Victory", cheer);
    controller.AddAnyStateTransition(victory, 0).When("victory", AnimatorConditionMode::IF);
    // The exit time is a fraction of the clip's length: 1 means a full play, here 0.5 s. This
    // transition has no condition, so time alone sends the state back.
    controller.AddTransition(victory, idle, 0).ExitTime(1);
    Animator& a = MakeAnimator();

    world.Tick(kFrame);
    EXPECT_TRUE(a.IsInState("Idle"));
    a.SetTrigger("victory");
    world.Tick(kFrame);
    EXPECT_TRUE(a.IsInState("Victory"));
    EXPECT_FALSE(a.IsTriggerSet("victory")) << "spent by the transition";

    Run(0.6f);  // the clip ends and the exit time sends it back
    EXPECT_TRUE(a.IsInState("Idle"));
    // Ten more ticks in Idle would give the any-state transition ample chance to fire if the
    // trigger had survived its first use.
    Run(0.5f);
    EXPECT_TRUE(a.IsInState("Idle")) << "a spent trigger does not fire again";

    a.SetTrigger("victory");
    world.Tick(kFrame);
    EXPECT_TRUE(a.IsInState("Victory"));
}

TEST_F(AnimatorTest, UnusedTriggerStaysSetUntilResetOrUsed) {
    controller.AddParameter("pick", AnimatorParameterType::TRIGGER);
    controller.AddParameter("ready", AnimatorParameterType::BOOL);
    int idle = controller.AddState("Idle");
    int picked = controller.AddState("Picked");
    // Both conditions must hold for the transition to be taken. A trigger is spent only by a
    // transition that is taken, so "pick" stays set while "ready" is false.
    controller.AddTransition(idle, picked, 0)
        .When("ready", AnimatorConditionMode::IF)
        .When("pick", AnimatorConditionMode::IF);
    Animator& a = MakeAnimator();

    a.SetTrigger("pick");
    Run(0.5f);
    EXPECT_TRUE(a.IsTriggerSet("pick")) << "no transition could use it yet";
    // The trigger is cleared before "ready" becomes true; in the other order the next tick would
    // take the transition.
    a.ResetTrigger("pick");
    a.SetBool("ready", true);
    Run(0.2f);
    EXPECT_TRUE(a.IsInState("Idle"));
    a.SetTrigger("pick");
    world.Tick(kFrame);
    EXPECT_TRUE(a.IsInState("Picked"));
}

// One row is one condition on a single parameter. The value is held as a float for every type and
// converted when it is set: a bool is true if it is not 0, and an int is cut to a whole number.
struct ConditionCase {
    const char* label;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float value;
    bool fires;
};

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
    // GREATER is strict: 0.5 against a threshold of 0.5 does not fire. The bool rows pass a
    // threshold of 0 and depend on the value alone.
    const ConditionCase cases[] = {
        {"bool if, true", AnimatorParameterType::BOOL, AnimatorConditionMode::IF, 0, 1, true},
        {"bool if, false", AnimatorParameterType::BOOL, AnimatorConditionMode::IF, 0, 0, false},
        {"bool if not, false", AnimatorParameterType::BOOL, AnimatorConditionMode::IF_NOT, 0, 0, true},
        {"bool if not, true", AnimatorParameterType::BOOL, AnimatorConditionMode::IF_NOT, 0, 1, false},
        {"float greater, above", AnimatorParameterType::FLOAT, AnimatorConditionMode::GREATER, 0.5f, 0.6f, true},
        {"float greater, equal", AnimatorParameterType::FLOAT, AnimatorConditionMode::GREATER, 0.5f, 0.5f, false},
        {"float less, below", AnimatorParameterType::FLOAT, AnimatorConditionMode::LESS, 0.5f, 0.4f, true},
        {"float less, above", AnimatorParameterType::FLOAT, AnimatorConditionMode::LESS, 0.5f, 0.9f, false},
        {"int equals", AnimatorParameterType::INT, AnimatorConditionMode::EQUALS, 2, 2, true},
        {"int equals, other", AnimatorParameterType::INT, AnimatorConditionMode::EQUALS, 2, 3, false},
        {"int not equal", AnimatorParameterType::INT, AnimatorConditionMode::NOT_EQUAL, 2, 3, true},
        {"int greater", AnimatorParameterType::INT, AnimatorConditionMode::GREATER, 2, 3, true},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A world for each row keeps its parameter, states and animator apart from those of the
        // other rows, so the same names can be used again.
        World w;
        auto& ctl = w.CreateAsset<AnimatorController>("c");
        ctl.AddParameter("p", c.type);
        int from = ctl.AddState("From");
        int to = ctl.AddState("To");
        ctl.AddTransition(from, to, 0).When("p", c.mode, c.threshold);
        Animator& a = w.CreateObject("o").AddComponent<Animator>([&](Animator& an) { an.controller = &ctl; });
        if (c.type == AnimatorParameterType::BOOL) a.SetBool("p", c.value != 0);
        if (c.type == AnimatorParameterType::FLOAT) a.SetFloat("p", c.value);
        if (c.type == AnimatorParameterType::INT) a.SetInteger("p", static_cast<int>(c.value));
        // The transition lasts 0 s, so a single tick decides the row: the animator is in "To" if
        // the condition held and still in "From" if not.
        w.Tick(kFrame);
        EXPECT_EQ(a.IsInState("To"), c.fires);
    }
}

TEST_F(AnimatorTest, ExitTimeAndCrossfadeTakeTheirTime) {
    AnimationClip intro;
    intro.length = 0.5f;
    int a0 = controller.AddState("Intro", intro);
    int a1 = controller.AddState("Loop");
    // The fade lasts 0.2 s and starts when the 0.5 s intro has played once, so both moments can be
    // watched apart.
    controller.AddTransition(a0, a1, 0.2f).ExitTime(1);
    Animator& a = MakeAnimator();

    // Nine ticks bring the intro to 0.45 s, just short of its end. Two more reach 0.55 s, inside
    // the fade, and another four carry it past the fade's end.
    Run(0.45f);
    EXPECT_TRUE(a.IsInState("Intro"));
    EXPECT_FALSE(a.IsInTransition());
    Run(0.1f);
    EXPECT_TRUE(a.IsInTransition());
    // While the fade runs, the target is reported as the next state.
    EXPECT_EQ(a.NextStateIndex(), a1);
    Run(0.2f);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_TRUE(a.IsInState("Loop"));
}

TEST_F(AnimatorTest, BobClipMovesTheChildFromItsRestPoseAndReturnsIt) {
    controller.AddParameter("isMoving", AnimatorParameterType::BOOL, 1);
    int run = controller.AddState("Run", Bob(0.5f));
    int idle = controller.AddState("Idle");
    // The parameter starts as true, so Run, the first state added, keeps playing until the test
    // clears it.
    controller.AddTransition(run, idle, 0).When("isMoving", AnimatorConditionMode::IF_NOT);
    Animator& a = MakeAnimator();
    const Vec3 rest = body.GetTransform().LocalPosition();

    Run(0.25f);  // a quarter of a cycle: the top of the bob
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, rest.y + 0.5f, 1e-4f);
    Run(2.0f);  // whole cycles later the pose is a function of time, not of past frames
    // The tolerance is wider than above because 45 steps of 0.05 s add up more rounding in the
    // state time than five do.
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, rest.y + 0.5f, 1e-3f);

    a.SetBool("isMoving", false);
    world.Tick(kFrame);
    EXPECT_TRUE(a.IsInState("Idle"));
    // Idle has no clip, so nothing moves the body and it must be put back at rest exactly, not
    // left where the bob had it.
    EXPECT_EQ(body.GetTransform().LocalPosition(), rest);
}

// Tracks of different motions on one part, in one state and across states: each part
// that some track moves is posed, and what the playing clip leaves alone stays at rest.
TEST_F(AnimatorTest, EveryPartThatATrackMovesIsPosedAndTheRestStaysAtRest) {
    // The rest rotation and scale are made unlike the identity and set before the animator is
    // made. A clip that replaced the rest pose instead of building on it would then fail the
    // checks.
    body.GetTransform().SetLocalRotation(math::AngleAxis(30, {0, 1, 0}));
    body.GetTransform().SetLocalScale({2, 2, 2});
    AnimationClip swing;
    // A frequency of 0 stops the motion from running on, and the phase of 0.25 holds it a quarter
    // of the way through its cycle, where the sine is 1. The expected values therefore do not
    // depend on the number of ticks.
    swing.Add(ClipTrack::Bob("Body", {0, 1, 0}, 1, 0).Phase(0.25f));  // held at the top
    swing.Add(ClipTrack::Wave("Body", {0, 0, 1}, 20, 0).Phase(0.25f));  // held at 20 degrees
    AnimationClip squash;
    squash.Add(ClipTrack::SquashStretch("Body", {0, 1, 0}, 0.5f, 0).Phase(0.25f));
    controller.AddState("Swing", swing);
    controller.AddState("Squash", squash);
    Animator& a = MakeAnimator();
    const Transform& t = body.GetTransform();
    const Vec3 restPosition = t.LocalPosition();
    const Quat restRotation = t.LocalRotation();
    const Vec3 restScale = t.LocalScale();

    world.Tick(kFrame);
    EXPECT_NEAR(t.LocalPosition().y, restPosition.y + 1, 1e-5f);
    // The angle is measured from the rest rotation, so the 30 degrees set above do not count and
    // only the 20 of the wave remain.
    EXPECT_NEAR(math::Angle(t.LocalRotation(), restRotation), 20, 1e-3f);
    EXPECT_EQ(t.LocalScale(), restScale);

    a.Play("Squash");
    world.Tick(kFrame);
    EXPECT_EQ(t.LocalPosition(), restPosition);
    // A quaternion and its negative stand for the same rotation, so the absolute value of the dot
    // product is compared, not the components.
    EXPECT_NEAR(std::abs(glm::dot(t.LocalRotation(), restRotation)), 1, 1e-6f) << "back at its rest rotation";
    // Stretching by 0.5 along y gives 2 × 1.5 = 3, while the x axis shrinks by half that amount, 2
    // × 0.75 = 1.5.
    EXPECT_NEAR(t.LocalScale().y, restScale.y * 1.5f, 1e-5f);
    EXPECT_NEAR(t.LocalScale().x, restScale.x * 0.75f, 1e-5f);
}

TEST_F(AnimatorTest, CrossfadeBlendsTwoClipsByWeight) {
    controller.AddParameter("go", AnimatorParameterType::TRIGGER);
    AnimationClip lifted;
    // The lifted pose does not change with time, so what changes during the fade comes from the
    // blend weight alone.
    lifted.Add(ClipTrack::Bob("Body", {0, 1, 0}, 1, 0).Phase(0.25f));  // held at the top
    int up = controller.AddState("Up", lifted);
    int rest = controller.AddState("Rest");
    controller.AddTransition(up, rest, 1.0f).When("go", AnimatorConditionMode::IF);
    Animator& a = MakeAnimator();
    world.Tick(kFrame);
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 2.0f, 1e-5f);  // rest 1 + 1

    a.SetTrigger("go");
    // This tick takes the transition with the new clip's weight still at 0. The 0.5 s that follow
    // are then exactly half of the fade, and halfway between 2 and 1 is 1.5.
    world.Tick(kFrame);  // the fade starts
    Run(0.5f);
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 1.5f, 1e-4f);
    // Together with the 0.5 s above this makes 1.05 s, just past the 1 s fade, so only the rest
    // pose is left.
    Run(0.55f);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, RebindReturnsToTheEntryStateAndTheRestPose) {
    controller.AddParameter("isFlying", AnimatorParameterType::BOOL);
    int run = controller.AddState("Run", Bob(0.3f));
    AnimationClip spin;
    spin.Add(ClipTrack::Spin("Body", {0, 1, 0}, 0.3f));
    int fly = controller.AddState("Fly", spin);
    controller.AddTransition(run, fly, 0).When("isFlying", AnimatorConditionMode::IF);
    Animator& a = MakeAnimator();
    const Vec3 rest = body.GetTransform().LocalPosition();

    // Set before the first tick, so the animator leaves Run almost at once and most of the 0.4 s
    // is spent spinning.
    a.SetBool("isFlying", true);
    Run(0.4f);
    ASSERT_TRUE(a.IsInState("Fly"));
    EXPECT_GT(math::Angle(body.GetTransform().LocalRotation(), math::Identity()), 10.0f);

    // The checks that follow come without a tick in between: Rebind resets the state, the
    // parameters and the pose by itself. Both position and rotation are checked, since Run moves
    // the one and Fly the other.
    a.Rebind();
    EXPECT_TRUE(a.IsInState("Run"));
    EXPECT_FALSE(a.GetBool("isFlying"));
    EXPECT_EQ(body.GetTransform().LocalPosition(), rest);
    EXPECT_EQ(body.GetTransform().LocalRotation(), math::Identity());
}

TEST_F(AnimatorTest, BonesAreLookedUpAndMovedByClips) {
    AnimationClip wave;
    // The track finds its part through the bone mapping made in MakeAnimator, not through a path.
    // At 0.25 s the 1 Hz wave is at its peak of 40 degrees.
    wave.Add(ClipTrack::Wave("", {0, 0, 1}, 40, 1).OnBone(HumanBone::LEFT_UPPER_ARM));
    controller.AddState("Wave", wave);
    Animator& a = MakeAnimator();

    EXPECT_EQ(a.GetBoneTransform(HumanBone::LEFT_UPPER_ARM), &arm.GetTransform());
    EXPECT_EQ(a.GetBoneTransform(HumanBone::HEAD), nullptr) << "the rig lacks a head";
    Run(0.25f);
    EXPECT_NEAR(math::Angle(arm.GetTransform().LocalRotation(), math::Identity()), 40.0f, 0.1f);

    // The mapping must notice that its transform is gone and give null. The tick after it checks
    // that the playing clip, which still has a track for that bone, copes with the loss.
    world.DestroyImmediate(arm);
    EXPECT_EQ(a.GetBoneTransform(HumanBone::LEFT_UPPER_ARM), nullptr);
    world.Tick(kFrame);  // a clip whose bone is gone does nothing
}

TEST_F(AnimatorTest, DisabledOrFrozenAnimatorLeavesThePose) {
    controller.AddState("Run", Bob(0.5f));
    Animator& a = MakeAnimator();
    Run(0.1f);
    Vec3 held = body.GetTransform().LocalPosition();

    a.SetEnabled(false);
    Run(0.1f);
    EXPECT_EQ(body.GetTransform().LocalPosition(), held);
    a.SetEnabled(true);
    // The animator is on again but frozen, so ticks reach it and add no time. The state time ends
    // at 0.1 s although 0.3 s have passed, which also shows that switching it off and on does not
    // restart the state.
    a.speed = 0;
    Run(0.1f);
    EXPECT_EQ(body.GetTransform().LocalPosition(), held);
    EXPECT_NEAR(a.StateTime(), 0.1f, 1e-5f);
}

// A state's speed parameter scales its playback with the parameter's value, read every
// step, on top of the state's own speed and the animator's.
TEST_F(AnimatorTest, SpeedParameterDrivesTheClipsPlayback) {
    controller.AddParameter("moveSpeed", AnimatorParameterType::FLOAT, 1);
    // The last argument is the state's own speed. The factors multiply: in the final row 0.1 s × 2
    // × 1.5 × 2 gives a state time of 0.6 s.
    int idle = controller.AddState("Idle", Bob(0.5f), 2);
    controller.SetSpeedParameter(idle, "moveSpeed");
    Animator& a = MakeAnimator();
    struct Case {
        float moveSpeed;
        float animatorSpeed;
        float expectedStateTime;  // after 0.1 s
    };
    for (const Case& c : {Case{1, 1, 0.2f}, Case{1.5f, 1, 0.3f}, Case{0, 1, 0}, Case{1.5f, 2, 0.6f}}) {
        // Playing the state again starts its time from 0 even though it is already the current
        // one, so the rows do not add up.
        a.Play("Idle");
        a.SetFloat("moveSpeed", c.moveSpeed);
        a.speed = c.animatorSpeed;
        Run(0.1f);
        EXPECT_NEAR(a.StateTime(), c.expectedStateTime, 1e-4f) << "moveSpeed " << c.moveSpeed;
    }
}

TEST_F(AnimatorTest, SpeedParameterThatIsMissingOrNotAFloatLeavesTheSpeed) {
    controller.AddParameter("isMoving", AnimatorParameterType::BOOL, 1);
    int run = controller.AddState("Run", Bob(0.5f));
    controller.SetSpeedParameter(run, "isMoving");  // a bool does not count
    int idle = controller.AddState("Idle", Bob(0.5f));
    controller.SetSpeedParameter(idle, "nowhere");
    controller.SetSpeedParameter(7, "moveSpeed");  // no such state: ignored
    Animator& a = MakeAnimator();
    Run(0.1f);
    EXPECT_NEAR(a.StateTime(), 0.1f, 1e-4f);
    a.Play("Idle");
    Run(0.1f);
    // The missing parameter counts as a factor of 1. Read as 0, it would freeze the clip and leave
    // the state time at 0.
    EXPECT_NEAR(a.StateTime(), 0.1f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(AnimatorTest, ClipEventsAreAnnouncedAsPlaybackPassesThem) {
    controller.AddParameter("hide", AnimatorParameterType::TRIGGER);
    AnimationClip show;
    show.length = 1;
    // An event at 0 is announced on the first step. The one at 0.42 s lies between two frames, and
    // is announced by the step that goes from 0.40 to 0.45 s.
    show.AddEvent(0, "shown").AddEvent(0.42f, "half");
    AnimationClip hide;
    hide.loop = false;
    hide.length = 0.2f;
    // This event sits exactly at the end of a clip that does not loop, where playback stops; it
    // must be neither missed nor repeated while the clip rests there.
    hide.AddEvent(0.2f, "hidden");
    int shown = controller.AddState("Show", show);
    int hidden = controller.AddState("Hide", hide);
    controller.AddTransition(shown, hidden, 0).When("hide", AnimatorConditionMode::IF);
    Animator& a = MakeAnimator();
    // The list is not cleared between the checks, so each one also proves that no extra events
    // came earlier.
    std::vector<std::string> heard;
    a.onAnimationEvent.Add(this, [&](const std::string& action) { heard.push_back(action); });

    Run(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "half"}));
    // Playback goes from 0.5 s to 1.1 s. It passes the start again at 1 s, but the second "half"
    // would not come before 1.42 s.
    Run(0.6f);  // the loop comes round
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "half", "shown"}));
    a.SetTrigger("hide");
    Run(0.5f);  // a clip that does not loop announces its end once
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "half", "shown", "hidden"}));
    a.Rebind();
    world.Tick(kFrame);
    EXPECT_EQ(heard.back(), "shown") << "the entry state starts from its beginning";
}

}  // namespace

namespace {

// An eyelid: shut to a tenth for a moment at the start of every cycle, open in between.
TEST(AnimationClipTest, BlinkShutsBrieflyAtTheStartOfEveryCycle) {
    AnimationClip clip;
    clip.Add(ClipTrack::Blink("Eyes", {0, 1, 0}, 0.2f, 0.5f));  // every 2 s, shut for 0.2 s
    struct Case {
        float time;
        float scaleY;
    };
    // The lid is open at 0, shut halfway through the 0.2 s and open again when they end. The times
    // 2.1 and 3.9 are 0.1 and 1.9 in the second cycle, so they repeat the first one's values.
    for (const Case& c : {Case{0, 1}, Case{0.1f, 0.1f}, Case{0.2f, 1}, Case{1.0f, 1}, Case{2.1f, 0.1f}, Case{3.9f, 1}}) {
        PoseDelta d = clip.Sample(0, c.time);
        EXPECT_NEAR(d.scale.y, c.scaleY, 1e-3f) << "at " << c.time << " s";
        EXPECT_FLOAT_EQ(d.scale.x, 1) << "only along the axis";
    }
    // At a quarter of the blink the scale lies strictly between open and shut: the lid closes
    // gradually and does not jump.
    EXPECT_LT(clip.Sample(0, 0.05f).scale.y, 1);
    EXPECT_GT(clip.Sample(0, 0.05f).scale.y, 0.1f);
}

// A full-weight clip composes only the part of the pose each motion is said to move: a
// motion that also moved another part would lose that part without a word.
TEST(AnimationClipTest, EveryMotionMovesOnlyItsOwnPartOfThePose) {
    // The list is kept by hand, so a new motion has to be added here to be covered.
    const ClipMotion motions[] = {ClipMotion::BOB,      ClipMotion::SQUASH_STRETCH, ClipMotion::SPIN,
                                  ClipMotion::WAVE,     ClipMotion::SCALE_IN,       ClipMotion::SCALE_OUT,
                                  ClipMotion::PUNCH_SCALE, ClipMotion::BLINK};
    for (ClipMotion motion : motions) {
        AnimationClip clip;
        clip.length = 2;
        clip.Add(ClipTrack::Make("Part", motion, {0.3f, 1, 0.2f}, 0.4f, 0.7f).Phase(0.1f));
        const PosePart part = MovedPart(motion);
        bool moved = false;
        // The times run past the clip's length of 2 s as well, so the end and what follows it are
        // sampled too.
        for (float time : {0.0f, 0.05f, 0.3f, 0.9f, 1.3f, 2.6f}) {
            const PoseDelta d = clip.Sample(0, time);
            // A default delta means no change. The parts that a motion does not own are compared
            // exactly, because even a tiny change in them would be lost in a full-weight pose.
            const PoseDelta rest;
            if (part != PosePart::OFFSET) {
                EXPECT_EQ(d.offset, rest.offset) << int(motion) << " at " << time;
            }
            if (part != PosePart::ROTATION) {
                EXPECT_EQ(d.rotation, rest.rotation) << int(motion) << " at " << time;
            }
            if (part != PosePart::SCALE) {
                EXPECT_EQ(d.scale, rest.scale) << int(motion) << " at " << time;
            }
            // Gathered over all the times, because a motion may pass through its rest value at one
            // of them. Without this check, a motion that did nothing would pass the test.
            moved = moved || d.offset != rest.offset || d.rotation != rest.rotation || d.scale != rest.scale;
        }
        EXPECT_TRUE(moved) << "motion " << int(motion) << " moves its part at some time";
    }
}

}  // namespace
