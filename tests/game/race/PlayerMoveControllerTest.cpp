#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/curve/SplineCurve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/IBasicGameEventListener.h"
#include "game/framework/IGameEventListener.h"
#include "game/framework/IntVariable.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CharacterRacerController.h"
#include "game/race/CurvesVariable.h"
#include "game/race/PlayerMoveController.h"
#include "game/race/RacerController.h"
#include "game/input/InputTestScene.h"

using namespace engine;
using namespace game;
using game::test::InputTestScene;

namespace {

// A layer index, not a mask: the locomotion is given 1 shifted left by 8, which is 256.
constexpr int kGroundLayer = 8;

// Unit vector on the ground plane for a yaw in degrees: 0 gives +Z and 90 gives +X.
Vec3 Heading(float degrees) { return {std::sin(glm::radians(degrees)), 0, std::cos(glm::radians(degrees))}; }

// Counts the raises of a game event, and runs `onRaise` inside each.
struct RaiseCounter : IGameEventListener, IBasicGameEventListener {
    int count = 0;
    // Lets a test look at the state as it is during the raise, which a count read afterwards
    // cannot show.
    std::function<void()> onRaise;
    void Invoke() override {
        ++count;
        if (onRaise) onRaise();
    }
};

// The player's racer on a straight course, over ground, without gravity, so that it only
// moves and turns when steered. Steering snaps the body to the direction every fixed step.
struct SteeringScene : InputTestScene {
    BoolVariable& finishedFirst = world.CreateAsset<BoolVariable>("PlayerFinishedFirst");
    BoolVariable& forward = world.CreateAsset<BoolVariable>("PlayerIsForwardLevel");
    BasicGameEvent& fell = world.CreateAsset<BasicGameEvent>("PlayerFell");
    BasicGameEvent& finished = world.CreateAsset<BasicGameEvent>("PlayerFinished");
    // Far below the ground at 0, so the racer cannot sink until a test raises the water.
    FloatVariable& waterLevel =
        world.CreateAsset<FloatVariable>("WaterLevel", [](FloatVariable& v) { v.initialValue = -100; });
    CurvesVariable& curves = world.CreateAsset<CurvesVariable>("LevelCurves");
    RaiseCounter fellCount, finishedCount;
    SceneObject* racer = nullptr;
    CharacterMoveController* move = nullptr;
    PlayerMoveController* steering = nullptr;

    struct Options {
        float courseYaw = 0;
        float startYaw = 0;
        bool fakeJoystick = true;
        bool ground = true;
        bool course = true;  // published into the curves asset
    };

    explicit SteeringScene(Options o) {
        fell.AddListener(fellCount);
        finished.AddListener(finishedCount);
        SceneObject& course = world.CreateObject("Course");
        auto& curve = course.AddComponent<SplineCurve>([&](SplineCurve& c) {
            c.points.resize(2);
            // The two points lie 100 m either side of the origin, so the racer starts in the
            // middle of the course. With a yaw of 90 it runs from x = -100 to x = 100.
            c.points[0].position = -100.0f * Heading(o.courseYaw);
            c.points[1].position = 100.0f * Heading(o.courseYaw);
        });
        // The curve exists in the world either way; without this step the steering finds no course
        // in the asset, and a test can publish it later.
        if (o.course) curves.Set({Ref<SplineCurve>(curve)});
        if (o.ground) AddGround();

        racer = &world.CreateObject("Player");
        racer->GetTransform().SetRotation(math::Euler(0, o.startYaw, 0));
        racer->AddComponent<Rigidbody>([](Rigidbody& b) { b.useGravity = false; });
        move = &racer->AddComponent<CharacterMoveController>([&](CharacterMoveController& m) {
            m.lerpRotation = false;
            m.waterLevel = &waterLevel;
            m.levelCurves = &curves;
            m.groundLayer = 1u << kGroundLayer;
        });
        steering = &racer->AddComponent<PlayerMoveController>([&](PlayerMoveController& p) {
            p.playerInput = playerInput;
            p.fakeJoystick = o.fakeJoystick;
            // Degrees per full screen width of drag, so a drag of 0.1 turns by 18 degrees. The
            // expected headings below all rest on this.
            p.rotationMultiplier = 180;
            p.radiusAngleForward = 20;
            p.delayBetweenForwardCheck = 0.5f;
            p.playerFell = &fell;
            p.playerFinished = &finished;
            p.playerFinishedFirst = &finishedFirst;
            p.playerIsForwardLevel = &forward;
            p.levelCurves = &curves;
        });
        // Gives the components their first frame, so that tests call Begin on a racer that has
        // already started.
        Frame();
    }

    SceneObject& AddGround() {
        SceneObject& ground = world.CreateObject("Ground");
        ground.SetLayer(kGroundLayer);
        // The box is 1 m high and centred at -0.5, which puts its top at height 0, level with the
        // racer's pivot.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {1000, 1, 1000}; });
        return ground;
    }

    // What the sampler writes: the position first, then the press.
    void Down(float x, float y = 0.5f) {
        playerInput->SetTouchPosition({x, y});
        playerInput->SetIsTouching(true);
    }
    void Drag(float x, float y = 0.5f) { playerInput->SetTouchPosition({x, y}); }
    void Up() { playerInput->SetIsTouching(false); }

    // The heading the locomotion was last given, in degrees (-180..180).
    float HeadingGiven() const {
        // The inverse of Heading: x goes first in atan2 because the angle is measured from +Z
        // towards +X.
        const Vec3 d = move->CurrentDirection();
        return glm::degrees(std::atan2(d.x, d.z));
    }
    float RacerYaw() const { return racer->GetTransform().EulerAngles().y; }
    // Ticks the world directly; 0.02 s by default, so 50 frames make one second.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }
};

struct DragStep {
    enum Kind { DOWN, DRAG, UP } kind;
    float x;
    float heading;  // degrees given to the locomotion after the step
};

struct DragCase {
    const char* name;
    bool fakeJoystick;
    std::vector<DragStep> steps;
};

TEST(PlayerMoveControllerTest, DragsTurnTheHeadingInBothJoystickModes) {
    // In the first case 0.3 to 0.5 gives 36, then 0.8 to 0.7 takes 18 off again. In the second
    // each move counts alone from the heading at touch-down, 0, so the second 0.1 gives 18 and not
    // 36. In the third, a full-width drag gives -180 and half a width more gives -270, which is
    // the same heading as 90.
    const std::vector<DragCase> cases = {
        {"from touch-down; lifting and touching again goes on from the heading reached",
         true,
         {{DragStep::DOWN, 0.3f, 0},
          {DragStep::DRAG, 0.4f, 18},
          {DragStep::DRAG, 0.5f, 36},
          {DragStep::UP, 0.5f, 36},
          {DragStep::DOWN, 0.8f, 36},
          {DragStep::DRAG, 0.7f, 18}}},
        {"from the previous notification, on top of the heading at touch-down",
         false,
         {{DragStep::DOWN, 0.3f, 0}, {DragStep::DRAG, 0.4f, 18}, {DragStep::DRAG, 0.5f, 18}}},
        {"dragging left turns left, past any range",
         true,
         {{DragStep::DOWN, 1.0f, 0}, {DragStep::DRAG, 0.0f, -180}, {DragStep::UP, 0, -180},
          {DragStep::DOWN, 1.0f, -180}, {DragStep::DRAG, 0.5f, 90}}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, because the heading reached carries over from one touch to
        // the next.
        SteeringScene scene({.fakeJoystick = c.fakeJoystick});
        scene.steering->Begin();
        for (const DragStep& step : c.steps) {
            SCOPED_TRACE(step.x);
            if (step.kind == DragStep::DOWN) scene.Down(step.x);
            if (step.kind == DragStep::DRAG) scene.Drag(step.x);
            if (step.kind == DragStep::UP) scene.Up();
            // -180 and 180 are the same heading.
            EXPECT_NEAR(std::remainder(scene.HeadingGiven() - step.heading, 360.0f), 0, 1e-3f);
        }
    }
}

// A page held sideways shows the game as a column 0.5625 of the height wide: a drag over a
// quarter of the shorter side (the height) turns as far as a quarter of an upright screen.
TEST(PlayerMoveControllerTest, ADragTurnsByTheShorterSideWhereTheGameIsAColumn) {
    struct Case {
        const char* shape;
        float dragSpan;  // widths of the game per full drag
        float drag;      // of the game's width
    };
    const Case cases[] = {
        {"upright, the game as wide as the screen", 1.0f, 0.25f},
        {"sideways 844 x 390, a 219-pixel column", 390.0f / (390.0f * 0.5625f), 0.25f * 390 / (390 * 0.5625f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Screen::SetDragSpan(c.dragSpan);
        SteeringScene scene({});
        scene.steering->Begin();
        scene.Down(0.2f);
        scene.Drag(0.2f + c.drag);
        EXPECT_NEAR(scene.HeadingGiven(), 45, 1e-3f);  // a quarter of the 180 degrees per full drag
    }
    Screen::SetDragSpan(1);
}

TEST(PlayerMoveControllerTest, TheDirectionIsHorizontalAndOnlyTheHorizontalDragCounts) {
    SteeringScene scene({});
    scene.steering->Begin();
    scene.Down(0.3f, 0.1f);
    // The drag is 0.2 across, which is 36 degrees: sine 0.588 and cosine 0.809. The 0.8 moved
    // upwards adds nothing.
    scene.Drag(0.5f, 0.9f);

    const Vec3 d = scene.move->CurrentDirection();
    EXPECT_NEAR(d.x, 0.588f, 1e-3f);
    EXPECT_EQ(d.y, 0);
    EXPECT_NEAR(d.z, 0.809f, 1e-3f);
}

struct ForwardCase {
    float courseYaw, racerYaw;
    bool forward;
};

TEST(PlayerMoveControllerTest, ForwardMeansWithinTheWindowAroundTheCourseWithoutWrapping) {
    // The window is the course yaw plus and minus 20, compared with the racer's yaw as plain
    // numbers. A racer at 5 is only 15 degrees off a course at 350, but still counts as not
    // forward.
    const std::vector<ForwardCase> cases = {
        {350, 5, false},    // 5 is not between 330 and 370
        {350, 345, true},
        {10, 355, false},   // nor is 355 between -10 and 30
        {10, 25, true},
        {0, 90, false},
    };
    for (const ForwardCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "course " << c.courseYaw << ", racer " << c.racerYaw);
        SteeringScene scene({.courseYaw = c.courseYaw, .startYaw = c.racerYaw});
        EXPECT_TRUE(scene.forward.Value());  // a restart counts as forward

        // No frame runs between this call and the expectation, so the flag can only come from the
        // check made inside Begin.
        scene.steering->Begin();  // checks at once, before the racer has turned

        EXPECT_EQ(scene.forward.Value(), c.forward);
    }
}

TEST(PlayerMoveControllerTest, TheForwardCheckRepeatsOnRealTime) {
    SteeringScene scene({});
    scene.steering->Begin();
    ASSERT_TRUE(scene.forward.Value());
    scene.world.GetTime().SetTimeScale(0);  // no game time passes, so the racer does not turn
    // Turned on the body directly, against the course, so that the next check must change the
    // flag.
    scene.racer->GetComponent<Rigidbody>()->SetRotation(math::Euler(0, 180, 0));

    // The period is 0.5 s: after 0.4 s no further check is due, and the two frames below bring the
    // total to 0.6 s.
    scene.Frames(4, 0.1f);
    EXPECT_TRUE(scene.forward.Value());
    scene.Frames(2, 0.1f);
    EXPECT_FALSE(scene.forward.Value());
}

TEST(PlayerMoveControllerTest, FlightPausesTheForwardCheckAndLandingRunsItAtOnce) {
    // With no ground the racer takes off at the first fixed step, although it has no gravity.
    SteeringScene scene({.ground = false});
    scene.steering->Begin();
    scene.Frame();  // off the ground: the first fixed step takes off
    ASSERT_TRUE(scene.move->IsFlying());
    EXPECT_FALSE(scene.forward.Value());

    // Four check periods pass here. The racer faces along the course, so a check made during the
    // flight would set the flag back to true.
    scene.Frames(100);  // two seconds in the air, heading along the course all the while
    EXPECT_FALSE(scene.forward.Value());

    // Ground appearing under the racer ends the flight, and the flag must be true within that same
    // frame, without waiting for a period.
    scene.AddGround();
    scene.Frame();
    ASSERT_FALSE(scene.move->IsFlying());
    EXPECT_TRUE(scene.forward.Value());

    // The periodic check goes on from the landing.
    scene.world.GetTime().SetTimeScale(0);
    scene.racer->GetComponent<Rigidbody>()->SetRotation(math::Euler(0, 180, 0));
    // 0.6 s of real time, enough for one period of 0.5 s after the landing.
    scene.Frames(30);
    EXPECT_FALSE(scene.forward.Value());
}

TEST(PlayerMoveControllerTest, AFingerHeldThroughAFallStartsANewDragFromTheCourseHeading) {
    SteeringScene scene({.courseYaw = 90});
    scene.steering->Begin();
    scene.Down(0.3f);
    // Turns to 36 and not 126: the first heading is measured from world +Z, not from the course at
    // 90.
    scene.Drag(0.5f);
    ASSERT_NEAR(scene.HeadingGiven(), 36, 1e-3f);

    scene.waterLevel.SetValue(0);  // the racer's pivot is now below the water's margin
    // 15 frames make 0.3 s, just past the sink, so the fall has been raised once and the racer is
    // afloat.
    scene.Frames(15);              // the sink lasts 0.25 s
    EXPECT_EQ(scene.fellCount.count, 1);
    // Lowered again before the racer returns, as it would otherwise be under the water once more.
    scene.waterLevel.SetValue(-100);
    scene.Drag(0.9f);  // ignored while floating

    // 1.3 s more makes 1.6 s since the fall began, past the 1.45 s that sinking and floating take
    // together.
    scene.Frames(65);  // 1.2 s afloat, then back on the course, facing along it
    ASSERT_NEAR(scene.RacerYaw(), 90, 1e-3f);
    scene.Drag(0.6f);  // the finger never left: a new drag starts here, without turning
    EXPECT_NEAR(scene.HeadingGiven(), 90, 1e-3f);
    // Measured from 0.6, where the new drag began, on top of the course heading: 90 + 18 = 108.
    scene.Drag(0.7f);
    EXPECT_NEAR(scene.HeadingGiven(), 108, 1e-3f);
}

TEST(PlayerMoveControllerTest, RestartPutsTheRacerBackStoppedAndEndsTheForwardCheck) {
    SteeringScene scene({.startYaw = 30});
    const Vec3 start = scene.racer->GetTransform().Position();
    scene.steering->Begin();
    EXPECT_NEAR(scene.HeadingGiven(), 0, 1e-3f);  // heading 0 is world +Z, whatever the start rotation
    scene.Down(0.3f);
    scene.Drag(0.5f);
    // Moved away from the start, so that the restart has a position to undo as well as a rotation.
    scene.racer->GetComponent<Rigidbody>()->SetPosition(start + Vec3(5, 0, 20));
    // The fixed steps in these frames snap the body to the heading of 36 given by the drag.
    scene.Frames(5);
    ASSERT_NEAR(scene.RacerYaw(), 36, 1e-3f);
    scene.Up();

    scene.steering->Restart();

    EXPECT_EQ(scene.racer->GetTransform().Position(), start);
    EXPECT_NEAR(scene.RacerYaw(), 30, 1e-3f);
    EXPECT_TRUE(scene.racer->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(scene.forward.Value());
    scene.forward.SetValue(false);
    scene.Frames(50);
    EXPECT_FALSE(scene.forward.Value()) << "no forward check runs after a restart";

    // The next drag turns from heading 0 again.
    scene.steering->Begin();
    scene.Down(0.5f);
    // 18 and not 54, so the 36 degrees reached before the restart are forgotten.
    scene.Drag(0.6f);
    EXPECT_NEAR(scene.HeadingGiven(), 18, 1e-3f);
}

TEST(PlayerMoveControllerTest, ARestartBeforeTheFirstFrameKeepsTheRacerWhereItStands) {
    // Uses a bare world because SteeringScene runs a frame in its constructor, and here Restart
    // must come before any frame.
    World world;
    SceneObject& racer = world.CreateObject("Player");
    racer.GetTransform().SetPosition({3, 0, 7});
    racer.AddComponent<Rigidbody>([](Rigidbody& b) { b.useGravity = false; });
    racer.AddComponent<CharacterMoveController>();
    auto& steering = racer.AddComponent<PlayerMoveController>();

    steering.Restart();  // wired to the race restart, which fired before the racers started
    world.Tick(0.02f);

    // The place is not the origin, so a restart to a start position that was never recorded would
    // show.
    EXPECT_EQ(racer.GetTransform().Position(), Vec3(3, 0, 7));
}

TEST(PlayerMoveControllerTest, TheFinishWritesFirstPlaceBeforeRaisingTheEvent) {
    struct Case {
        int finishedBefore;
        bool first;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.finishedBefore);
        SteeringScene scene({});
        auto& nbFinished = scene.world.CreateAsset<IntVariable>("NbRacersFinished");
        // Place is decided by how many finished earlier: 0 makes the player first, 1 does not.
        nbFinished.SetValue(c.finishedBefore);
        auto& record = scene.racer->AddComponent<RacerController>();
        scene.move->racerController = record;
        scene.racer->AddComponent<CharacterRacerController>(
            [&](CharacterRacerController& r) { r.nbRacersFinished = &nbFinished; });
        SceneObject& finishLine = scene.world.CreateObject("Finish");
        finishLine.SetTag("Finish");
        auto& finishTrigger = finishLine.AddComponent<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
        scene.move->finishTag = "Finish";
        // The finish components were added after the scene's first frame, so they need one of
        // their own before the contact.
        scene.Frame();
        // Both values start as the opposite of what is expected, so the test passes only if the
        // flag was really written.
        scene.finishedFirst.SetValue(!c.first);
        bool seen = !c.first;
        // Reads the flag from inside the raise. If the event came before the write, this would
        // catch the old value.
        scene.finishedCount.onRaise = [&] { seen = scene.finishedFirst.Value(); };

        // The contact is told directly, so no physics step is needed to reach the finish.
        scene.move->OnTriggerEnter(finishTrigger);

        EXPECT_EQ(scene.finishedCount.count, 1);
        EXPECT_EQ(seen, c.first);
    }
}

TEST(PlayerMoveControllerTest, AStartBeforeTheCourseIsPublishedKeepsCheckingUntilItIs) {
    SteeringScene scene({.course = false});
    scene.world.GetTime().SetTimeScale(0);

    // The inner handler checks the message and throws again, so that the macro can still check the
    // type.
    EXPECT_THROW(
        try { scene.steering->Begin(); } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "No curve found.");
            throw;
        },
        Error);
    EXPECT_TRUE(scene.forward.Value());

    // The curve was created with the scene but left unpublished; it is looked up in the world and
    // put into the asset now.
    scene.curves.Set({Ref<SplineCurve>(*scene.world.FindObjectOfType<SplineCurve>())});
    scene.racer->GetComponent<Rigidbody>()->SetRotation(math::Euler(0, 180, 0));
    // 0.6 s covers one period. The flag turning false shows that the repeat was kept although the
    // first check threw.
    scene.Frames(30);
    EXPECT_FALSE(scene.forward.Value());
}

TEST(PlayerMoveControllerTest, ADestroyedRacerLeavesNoCheckPendingAndHearsNoInput) {
    SteeringScene scene({});
    scene.steering->Begin();
    scene.world.GetTime().SetTimeScale(0);
    // Facing backwards, so any check that still ran would turn the flag false and fail the last
    // expectation.
    scene.racer->GetComponent<Rigidbody>()->SetRotation(math::Euler(0, 180, 0));

    ASSERT_EQ(scene.world.Tweens().ActiveCount(), 1);  // the pending forward check

    scene.world.Destroy(*scene.racer);
    // Destroy takes effect during a frame, so the pending check is counted only after this one.
    scene.Frame();
    EXPECT_EQ(scene.world.Tweens().ActiveCount(), 0);
    scene.Frames(50);
    // The input asset outlives the racer, so these notifications would reach a handler that had
    // stayed subscribed.
    scene.Down(0.3f);
    scene.Drag(0.5f);

    EXPECT_TRUE(scene.forward.Value());
}

// The press element of the scene: a full-screen image that hands its presses to the sampler.
struct PressRelay : Component, IPointerDownHandler, IPointerUpHandler {
    InputController* input = nullptr;
    void OnPointerDown(PointerEventData&) override { input->Touch(); }
    void OnPointerUp(PointerEventData&) override { input->StopTouch(); }
};

TEST(PlayerMoveControllerTest, InjectedFingersSteerThroughThePressElementAndTheSampler) {
    SteeringScene scene({});
    scene.world.System<EventSystem>();
    SceneObject& canvas = scene.world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& pad = scene.world.CreateObject("TouchPad", &canvas.GetTransform());
    pad.AddComponent<RectTransform>([](RectTransform& r) {
        // Anchors from 0 to 1 with no size difference stretch the pad over its whole parent, so a
        // press anywhere on screen hits it.
        r.SetAnchors(Vec2(0), Vec2(1));
        r.SetSizeDelta(Vec2(0));
    });
    pad.AddComponent<Image>();
    pad.AddComponent<PressRelay>([&](PressRelay& r) { r.input = scene.inputController; });
    scene.Frame();
    scene.steering->Begin();
    InputSystem& input = scene.Input();

    input.InjectTouchDown(0, InputTestScene::Pixels({0.3f, 0.5f}));
    scene.Frame();
    EXPECT_TRUE(scene.playerInput->IsTouching());
    input.InjectTouchMove(0, InputTestScene::Pixels({0.4f, 0.6f}));
    scene.Frame();
    EXPECT_NEAR(scene.HeadingGiven(), 18, 1e-3f);
    input.InjectTouchUp(0, InputTestScene::Pixels({0.5f, 0.6f}));
    scene.Frame();
    EXPECT_FALSE(scene.playerInput->IsTouching());
    EXPECT_NEAR(scene.HeadingGiven(), 36, 1e-3f);  // the release frame still samples the last move

    // A second finger goes on from the heading of 36: moving from 0.9 to 0.8 takes off 18. The
    // vertical positions play no part.
    input.InjectTouchDown(1, InputTestScene::Pixels({0.9f, 0.2f}));
    scene.Frame();
    input.InjectTouchMove(1, InputTestScene::Pixels({0.8f, 0.2f}));
    scene.Frame();
    EXPECT_NEAR(scene.HeadingGiven(), 18, 1e-3f);
}

}  // namespace
