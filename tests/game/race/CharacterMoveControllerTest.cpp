#include "game/race/CharacterMoveController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/Vector3Variable.h"
#include "game/race/RacerFixture.h"
#include "game/util/FloatUtils.h"
#include "game/util/QuaternionExtensions.h"

using namespace engine;
using namespace game;
using namespace game::testing;

namespace {

constexpr float kGravityStep = -9.81f * kStep;  // vertical velocity gravity adds per step
constexpr float kMass = 2;                      // the fixture's racers

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << math::ToString(actual) << " vs " << math::ToString(expected);
}

float AngleBetween(const Quat& a, const Quat& b) { return math::Angle(a, b); }

// A finish line across the course at `z`, when `set`.
struct FinishAt {
    bool set = false;
    float z = 0;
};

// The first strip ends at z = 10; a 20-long gap follows. Racers start on the ground.
struct CharacterMoveControllerTest : RacerFixture {
    CharacterMoveControllerTest() { BuildCourse({.gapLength = 20}); }

    // A racer whose components have started (Start resets direction and weight).
    Racer Ready(Vec3 at = {0, 0.2f, 0}) {
        Racer r = MakeRacer(at);
        Step();
        return r;
    }
    // Puts a started racer over the gap and takes the step in which its flight begins.
    void TakeOff(Racer& r, Vec3 at = {0, 0.2f, 20}) {
        r.body->SetPosition(at);
        r.body->SetVelocity(Vec3(0));
        Step();
        ASSERT_TRUE(r.move->IsFlying());
    }
    // Velocity change of the next step.
    Vec3 DeltaV(const Racer& r) {
        const Vec3 before = r.body->Velocity();
        Step();
        return r.body->Velocity() - before;
    }
};

// Hovering 0.2 above the ground (within the ground test's reach, touching nothing), one
// running step adds direction x ChangeRange(weight, speedRange) / mass.
TEST_F(CharacterMoveControllerTest, RunningImpulseFollowsTheWeight) {
    struct Case {
        int bites;  // of a quarter each
        float impulse;
    };
    for (Case c : {Case{0, 1}, Case{2, 2}, Case{4, 3}}) {
        Racer r = Ready({c.bites * 3.0f, 0.2f, 0});
        Feed(r, c.bites);
        EXPECT_FLOAT_EQ(c.impulse, FloatUtils::ChangeRange(r.eat->Weight(), {0, 1}, r.move->speedRange));
        r.move->UpdateDirection({2, 0, 0});  // normalised
        const Vec3 dv = DeltaV(r);
        EXPECT_NEAR(dv.x, c.impulse / kMass, 1e-5f) << c.bites << " bites";
        EXPECT_NEAR(dv.y, kGravityStep, 1e-5f);
        EXPECT_FALSE(r.move->IsFlying());
    }
}

TEST_F(CharacterMoveControllerTest, NoRunningImpulseAtOrAboveTheSpeedLimit) {
    struct Case {
        float speed;
        float expectedDvX;
    };
    for (Case c : {Case{14.5f, 0.5f}, Case{15, 0}, Case{16, 0}}) {
        Racer r = Ready();
        r.move->UpdateDirection({1, 0, 0});
        r.body->SetVelocity({c.speed, 0, 0});  // the whole length counts, so no vertical part
        EXPECT_NEAR(DeltaV(r).x, c.expectedDvX, 1e-5f) << "speed " << c.speed;
        world.DestroyImmediate(*r.object);
    }
}

TEST_F(CharacterMoveControllerTest, LeavingTheGroundStartsAFlightWithNoForceInThatStep) {
    Racer r = Ready();
    r.move->UpdateDirection({0, 0, 1});
    std::vector<bool> flies;
    r.move->onFly.Add(this, [&](bool f) { flies.push_back(f); });

    r.body->SetPosition({0, 0.2f, 20});
    r.body->SetVelocity(Vec3(0));
    const Vec3 dv = DeltaV(r);
    EXPECT_TRUE(r.move->IsFlying());
    EXPECT_TRUE(r.move->IsTryingToFart());
    EXPECT_TRUE(r.animator->GetBool("isFlying"));
    EXPECT_EQ(flies, std::vector<bool>{true});
    ExpectNear(dv, {0, kGravityStep, 0});  // gravity only

    // From the next step it flies: forward, and down while it has no weight to fart with.
    ExpectNear(DeltaV(r), Vec3(0, -0.6f, 0.4f) / kMass + Vec3(0, kGravityStep, 0));
    EXPECT_FALSE(r.animator->GetBool("isFarting"));
}

// Farting needs a weight strictly above 0.1: one bite of a tenth is not enough.
TEST_F(CharacterMoveControllerTest, FartingNeedsAWeightAboveATenth) {
    struct Case {
        float nbFoodMax;
        bool farting;
        float verticalImpulse;
    };
    for (Case c : {Case{10, false, -0.6f}, Case{9, true, 1.0f}}) {
        Racer r = MakeRacer({0, 0.2f, 0}, {}, [&](CharacterEatController& e) { e.nbFoodMax = c.nbFoodMax; });
        Step();
        Feed(r, 1);
        TakeOff(r, {c.nbFoodMax * 3, 0.2f, 20});
        EXPECT_EQ(r.eat->IsFarting(), c.farting);
        const Vec3 dv = DeltaV(r);
        EXPECT_NEAR(dv.y, c.verticalImpulse / kMass + kGravityStep, 1e-4f) << "nbFoodMax " << c.nbFoodMax;
        EXPECT_EQ(r.animator->GetBool("isFarting"), c.farting);
    }
}

// A computer racer aims at its target, up or down. Only farts lift: a spent racer aiming up
// sinks (no upward part of the forward push, which would otherwise hold it in the air for
// good), while one with weight to burn climbs on both pushes, and aiming down always counts.
TEST_F(CharacterMoveControllerTest, WithoutFartsTheForwardPushDoesNotLift) {
    struct Case {
        const char* what;
        int bites;           // of a quarter each (nbFoodMax 4)
        Vec3 direction;      // unit length
        float verticalImpulse;
    };
    const Vec3 up = math::Normalized(Vec3(0, 3, 4)), down = math::Normalized(Vec3(0, -3, 4));
    const Case cases[] = {
        {"spent, aiming up", 0, up, -0.6f},
        {"spent, aiming down", 0, down, -0.6f + 0.4f * down.y},
        {"farting, aiming up", 2, up, 1.0f + 0.4f * up.y},
    };
    float x = 0;  // each case's racer on its own line, clear of the others
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 3;
        Racer r = Ready({x, 0.2f, 0});
        Feed(r, c.bites);
        TakeOff(r, {x, 0.2f, 20});
        r.move->UpdateDirection(c.direction);
        const Vec3 dv = DeltaV(r);
        EXPECT_NEAR(dv.y, c.verticalImpulse / kMass + kGravityStep, 1e-4f);
        EXPECT_NEAR(dv.z, 0.4f * c.direction.z / kMass, 1e-4f) << "the forward push keeps its length ahead";
    }
}

TEST_F(CharacterMoveControllerTest, LandingClearsFartingAndStillPushesDownOnce) {
    Racer r = Ready();
    Feed(r, 2);
    TakeOff(r);
    Step();
    ASSERT_TRUE(r.animator->GetBool("isFarting"));
    std::vector<bool> flies;
    r.move->onFly.Add(this, [&](bool f) { flies.push_back(f); });

    r.body->SetPosition({0, 0.2f, 0});  // back over the ground, not yet touching it
    r.body->SetVelocity(Vec3(0));
    const Vec3 dv = DeltaV(r);
    EXPECT_FALSE(r.move->IsFlying());
    EXPECT_FALSE(r.move->IsTryingToFart());
    EXPECT_FALSE(r.animator->GetBool("isFarting"));
    EXPECT_FALSE(r.animator->GetBool("isFlying"));
    EXPECT_EQ(flies, std::vector<bool>{false});
    ExpectNear(dv, {0, -0.6f / kMass + kGravityStep, 0});

    // Running again, at the speed of the weight it has.
    r.move->UpdateDirection({1, 0, 0});
    r.body->SetPosition({0, 0.2f, 0});
    r.body->SetVelocity(Vec3(0));
    EXPECT_NEAR(DeltaV(r).x, 2 / kMass, 1e-5f);
}

TEST_F(CharacterMoveControllerTest, TurningBlendsTowardTheDirectionOrSnaps) {
    const Quat east = QuaternionExtensions::LookRotation({1, 0, 0});
    struct Case {
        bool lerp;
        float rotationSpeed;
        Quat expected;  // after one step from identity
    };
    const Case cases[] = {
        {true, 15, math::Lerp(math::Identity(), east, 0.3f)},  // 0.02 s x 15
        {true, 100, east},                                     // the blend stops at the target
        {false, 15, east},
    };
    for (const Case& c : cases) {
        Racer r = MakeRacer({c.rotationSpeed, 0.2f, c.lerp ? 0.0f : 3.0f}, [&](CharacterMoveController& m) {
            m.lerpRotation = c.lerp;
            m.rotationSpeed = c.rotationSpeed;
        });
        Step();
        r.move->UpdateDirection({1, 0, 0});
        Step();
        EXPECT_LT(AngleBetween(r.body->Rotation(), c.expected), 0.01f) << c.lerp << " " << c.rotationSpeed;
    }
    // And again from wherever the last step left it.
    Racer r = Ready({-4, 0.2f, 0});
    r.move->UpdateDirection({1, 0, 0});
    Step();
    const Quat first = r.body->Rotation();
    Step();
    EXPECT_LT(AngleBetween(r.body->Rotation(), math::Lerp(first, east, 0.3f)), 0.01f);
}

TEST_F(CharacterMoveControllerTest, DirectionUpdatesAreIgnoredWhileStopped) {
    Racer r = Ready();
    std::vector<bool> moves;
    r.move->onMove.Add(this, [&](bool m) { moves.push_back(m); });

    r.move->UpdateDirection({0, 0, 3});
    r.move->UpdateDirection({3, 0, 0});
    ExpectNear(r.move->CurrentDirection(), {1, 0, 0});
    EXPECT_TRUE(r.animator->GetBool("isMoving"));
    r.move->UpdateDirection(Vec3(0));
    EXPECT_FALSE(r.animator->GetBool("isMoving"));
    EXPECT_EQ(moves, (std::vector<bool>{true, true, false}));  // every accepted call

    r.move->UpdateDirection({1, 0, 0});
    int stops = 0, resumes = 0;
    r.move->onStop.Add(this, [&] { ++stops; });
    r.move->onResume.Add(this, [&] { ++resumes; });
    r.move->Stop();
    EXPECT_TRUE(r.body->IsKinematic());
    r.move->UpdateDirection({0, 0, 1});
    ExpectNear(r.move->CurrentDirection(), {1, 0, 0});
    EXPECT_EQ(moves.size(), 4u);
    const Vec3 at = r.object->GetTransform().Position();
    Step(5);
    ExpectNear(r.object->GetTransform().Position(), at);  // no forces, no turning

    r.move->Resume();
    EXPECT_FALSE(r.body->IsKinematic());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(resumes, 1);
    ExpectNear(r.move->CurrentDirection(), {1, 0, 0});  // kept across the stop
}

// At exactly waterLevel + 1 nothing happens; just below, the fall starts and stops the racer.
TEST_F(CharacterMoveControllerTest, WaterTestBoundary) {
    struct Case {
        float height;
        bool falls;
    };
    for (Case c : {Case{-4, false}, Case{-4.001f, true}}) {
        Racer r = Ready({c.falls ? 5.0f : -5.0f, 0.2f, 0});
        int stops = 0;  // lives for this case only: the handler goes with it below
        r.move->onStop.Add(this, [&] { ++stops; });
        r.body->SetPosition({r.object->GetTransform().Position().x, c.height, 20});
        r.body->SetVelocity(Vec3(0));
        Step();
        EXPECT_EQ(r.body->IsKinematic(), c.falls) << c.height;
        EXPECT_EQ(stops, c.falls ? 1 : 0);
        if (c.falls) {
            Step(5);  // stopped: the water test does not run again
            EXPECT_EQ(stops, 1);
        }
        r.move->onStop.Remove(this);
    }
}

// A first flight begins at (3, 0.5, 9.5), over the end of the first strip but too high for
// the ground test; the racer lands on the strip, runs off its edge into a second flight,
// sinks into the gap, floats, and comes back on the course line at the point nearest the
// second take-off, facing along the line.
TEST_F(CharacterMoveControllerTest, FallFloatsThenPutsTheRacerBackWhereItsLastFlightBegan) {
    Racer r = Ready();
    r.move->UpdateDirection({1, 0, 1});
    std::vector<Vec3> takeOffs;
    r.move->onFly.Add(this, [&](bool f) {
        if (f) takeOffs.push_back(r.object->GetTransform().Position());
    });
    std::vector<std::string> events;
    int fallFrame = -1;
    Vec3 fallPosition{0}, fallForward{0};
    r.move->onStop.Add(this, [&] {
        fallFrame = world.GetTime().FrameCount();
        fallPosition = r.object->GetTransform().Position();
        fallForward = r.object->GetTransform().Forward();
        events.push_back("stop");
    });
    r.move->onFall.Add(this, [&] { events.push_back("fall@" + std::to_string(world.GetTime().FrameCount() - fallFrame)); });
    r.move->onEndFall.Add(this, [&] { events.push_back("endFall@" + std::to_string(world.GetTime().FrameCount() - fallFrame)); });

    r.body->SetPosition({3, 0.5f, 9.5f});
    r.body->SetVelocity(Vec3(0));
    Step();
    ASSERT_TRUE(r.move->IsFlying());
    for (int i = 0; i < 500 && fallFrame < 0; ++i) Step();
    ASSERT_GE(fallFrame, 0) << "never reached the water";
    EXPECT_LT(fallPosition.y, -4.0f);

    Step(12);  // 0.25 s of sinking: 13 frames, the first being the frame of the fall
    ExpectNear(r.object->GetTransform().Position(), Vec3(fallPosition.x, -5, fallPosition.z) + fallForward);
    EXPECT_TRUE(r.animator->GetBool("isFloating"));
    Step(59);
    EXPECT_TRUE(r.body->IsKinematic());
    Step();  // 1.45 s after the fall began

    EXPECT_EQ(events, (std::vector<std::string>{"stop", "fall@12", "endFall@72"}));
    ASSERT_EQ(takeOffs.size(), 2u);
    ExpectNear(takeOffs[0], {3, 0.5f, 9.5f});
    EXPECT_GT(takeOffs[1].z, 10);
    ExpectNear(r.object->GetTransform().Position(), {0, 0, takeOffs[1].z});
    EXPECT_LT(AngleBetween(r.object->GetTransform().Rotation(), math::Identity()), 0.01f);
    ExpectNear(r.move->CurrentDirection(), {0, 0, 1});
    EXPECT_FALSE(r.animator->GetBool("isFloating"));
    EXPECT_FALSE(r.body->IsKinematic());
    // It runs on along the course with no new direction from its steering.
    const Vec3 dv = DeltaV(r);
    EXPECT_GT(dv.z, 0);
}

// No racer is kept at one gap: the first fall into a gap puts the racer back where its flight
// took off; the second into that gap puts it on the far side (2 m past the edge at z = 30).
// Falls off the side of an island leave the count alone.
TEST_F(CharacterMoveControllerTest, ASecondFallIntoTheSameGapPutsTheRacerPastIt) {
    Racer r = Ready();
    // Takes off at `at` heading `direction`, too light to fly, and returns where the fall
    // put the racer back.
    auto FallFrom = [&](Vec3 at, Vec3 direction) {
        int endFalls = 0;
        r.move->onEndFall.Add(this, [&] { ++endFalls; });
        r.body->SetPosition(at);
        r.body->SetVelocity(Vec3(0));
        r.move->UpdateDirection(direction);
        for (int i = 0; i < 800 && endFalls == 0; ++i) Step();
        r.move->onEndFall.Remove(this);
        EXPECT_EQ(endFalls, 1) << "the racer fell and came back once";
        return r.object->GetTransform().Position();
    };
    struct Case {
        const char* what;
        Vec3 at, direction;
        float expectedZ;  // of the put-back point on the course line x = 0
    };
    const Case cases[] = {
        {"first fall into the gap", {0, 0.2f, 9.8f}, {0, 0, 1}, 10},
        {"a fall off the side, behind the gap", {4.5f, 0.2f, -30}, {1, 0, 0}, -30},
        {"second fall into the gap: the side fall did not reset the count", {0, 0.2f, 9.8f}, {0, 0, 1}, 32},
        {"off the side past the gap", {4.5f, 0.2f, 60}, {1, 0, 0}, 60},
        {"and again: side falls are never put past anything", {4.5f, 0.2f, 60}, {1, 0, 0}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 back = FallFrom(c.at, c.direction);
        EXPECT_NEAR(back.x, 0, 1e-3f);
        EXPECT_NEAR(back.z, c.expectedZ, 0.6f);
    }
    // A new race forgets the falls of the last one.
    r.move->Restart();
    r.move->Resume();
    EXPECT_NEAR(FallFrom({0, 0.2f, 9.8f}, {0, 0, 1}).z, 10, 0.6f);
}

// Off the side of an island, a racer is put back up to sideFallAhead on from where it took
// off, towards where it came down: running wide at a bend does not meet the same bend for
// good. No put-back is past the finish, or the racer would never cross it.
TEST_F(CharacterMoveControllerTest, AFallOffTheSideMovesTheRacerOnAsFarAsTheLevelAllows) {
    Racer r = Ready();
    Vector3Variable& finish = world.CreateAsset<Vector3Variable>("levelEndPosition");
    float waterZ = 0;
    r.move->onStop.Add(this, [&] { waterZ = r.object->GetTransform().Position().z; });
    // Runs diagonally off the right edge (x = 10) near z = -28 and comes down a few metres on.
    auto FallOffTheSide = [&](float ahead, FinishAt finishZ) {
        r.move->sideFallAhead = ahead;
        finish.SetValue({0, 0, finishZ.z});
        r.move->levelEndPosition = finishZ.set ? &finish : nullptr;
        int endFalls = 0;
        r.move->onEndFall.Add(this, [&] { ++endFalls; });
        r.body->SetPosition({8, 0.2f, -30});
        r.body->SetVelocity(Vec3(0));
        r.move->UpdateDirection(math::Normalized(Vec3(1, 0, 1)));
        for (int i = 0; i < 800 && endFalls == 0; ++i) Step();
        r.move->onEndFall.Remove(this);
        EXPECT_EQ(endFalls, 1);
        return r.object->GetTransform().Position();
    };
    const Vec3 tookOff = FallOffTheSide(0, {});
    EXPECT_NEAR(tookOff.x, 0, 1e-3f);
    const float cameDown = waterZ;
    ASSERT_GT(cameDown, tookOff.z + 3) << "the fixture's fall carries the racer on";
    struct Case {
        const char* what;
        float ahead;
        FinishAt finish;
        float z;
    };
    const Case cases[] = {
        {"two metres on", 2, {}, tookOff.z + 2},
        {"no further on than where it came down", 50, {}, cameDown},
        {"not past the finish", 50, {true, tookOff.z + 6}, tookOff.z + 6 - CharacterMoveController::kPutBackBeforeFinish},
        {"the finish just ahead of the take-off: before it all the same", 0, {true, tookOff.z + 3},
         tookOff.z + 3 - CharacterMoveController::kPutBackBeforeFinish},
    };
    for (const Case& c : cases) EXPECT_NEAR(FallOffTheSide(c.ahead, c.finish).z, c.z, 0.6f) << c.what;
    r.move->onStop.Remove(this);
}

// A race that starts again while a racer floats (the claim taken while a computer racer is in
// the sea) ends the fall where it is: it does not later put the racer back on the old course,
// nor set it going, at the start of the next race.
TEST_F(CharacterMoveControllerTest, ARestartEndsARunningFall) {
    Racer r = Ready();
    int endFalls = 0;
    r.move->onEndFall.Add(this, [&] { ++endFalls; });
    r.move->UpdateDirection({0, 0, 1});
    r.body->SetPosition({0, 0.2f, 9.8f});
    r.body->SetVelocity(Vec3(0));
    for (int i = 0; i < 500 && !r.body->IsKinematic(); ++i) Step();
    ASSERT_TRUE(r.body->IsKinematic()) << "never fell";
    Step(20);  // floating

    r.move->Restart();
    r.move->Stop();  // at the start line, as the race's restart leaves it
    r.body->SetPosition({0, 0.2f, -20});
    r.object->GetTransform().SetPosition({0, 0.2f, -20});
    Step(100);  // past the end of the fall
    EXPECT_EQ(endFalls, 0);
    EXPECT_TRUE(r.body->IsKinematic()) << "still stopped";
    ExpectNear(r.object->GetTransform().Position(), {0, 0.2f, -20});
    r.move->onEndFall.Remove(this);
}

// Safe behaviour: without a published course the racer comes back where it took off
// instead of staying in the water; a racer destroyed while falling leaves nothing running.
TEST_F(CharacterMoveControllerTest, FallWithoutACourseOrWithoutTheRacer) {
    levelCurves.Set({});
    Racer r = Ready();
    int endFalls = 0;
    r.move->onEndFall.Add(this, [&] { ++endFalls; });
    TakeOff(r, {0, 0.5f, 20});
    for (int i = 0; i < 600 && endFalls == 0; ++i) Step();
    EXPECT_EQ(endFalls, 1);
    ExpectNear(r.object->GetTransform().Position(), {0, 0.5f, 20});
    ExpectNear(r.move->CurrentDirection(), {0, 0, 1});

    Racer doomed = Ready({4, 0.2f, 0});
    doomed.body->SetPosition({4, -4.5f, 20});
    Step();
    ASSERT_TRUE(doomed.body->IsKinematic());
    world.Destroy(*doomed.object);
    Step(80);
    EXPECT_TRUE(logs.Texts("error").empty());
}

TEST_F(CharacterMoveControllerTest, FinishGivesVictoryOnlyInFirstPlaceAndHappensOnce) {
    struct Case {
        const char* what;
        int position;  // given by the standings in onFinish; -2: the racer has no record
        const char* trigger;
        bool first;
    };
    const Case cases[] = {
        {"first", 0, "victory", true},
        {"third", 2, "defeat", false},
        {"no record", -2, "defeat", false},
    };
    float x = 0;
    for (const Case& c : cases) {
        x += 3;
        Racer r = Ready({x, 0.2f, 0});
        if (c.position == -2) r.move->racerController = nullptr;
        std::vector<std::string> events;
        r.move->onMove.Add(this, [&](bool m) { events.push_back(m ? "move" : "halt"); });
        r.move->onFinish.Add(this, [&] {
            events.push_back("finish");
            if (c.position >= 0) r.record->SetPosition(c.position);
        });
        r.move->onPostFinish.Add(this, [&] {
            events.push_back(std::string("post:") + (r.animator->IsTriggerSet(c.trigger) ? c.trigger : "none"));
        });
        r.move->UpdateDirection({1, 0, 0});

        SceneObject& line = world.CreateObject("Finish");
        line.SetTag(kFinishTag);
        line.GetTransform().SetPosition(r.object->GetTransform().Position() + Vec3(0, 1, 0));
        auto& trigger = line.AddComponent<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
        Step();

        EXPECT_EQ(events, (std::vector<std::string>{"move", "halt", "finish", std::string("post:") + c.trigger}))
            << c.what;
        EXPECT_EQ(r.move->FinishedFirst(), c.first) << c.what;
        EXPECT_FALSE(r.animator->GetBool("isMoving"));
        EXPECT_FALSE(r.body->IsKinematic()) << "the body coasts";

        r.animator->ResetTrigger(c.trigger);
        r.move->OnTriggerEnter(trigger);  // a second contact
        r.move->UpdateDirection({0, 0, 1});  // stopped for good
        EXPECT_EQ(events.size(), 4u) << c.what;
        EXPECT_FALSE(r.animator->IsTriggerSet("victory"));
        EXPECT_FALSE(r.animator->IsTriggerSet("defeat"));
        world.DestroyImmediate(line);
    }
}

TEST_F(CharacterMoveControllerTest, RestartReturnsToTheStartOfTheRace) {
    Racer r = Ready();
    r.move->onFinish.Add(this, [&] { r.record->SetPosition(0); });
    Feed(r, 2);
    TakeOff(r);
    r.move->UpdateDirection({1, 0, 0});
    SceneObject& line = world.CreateObject("Finish");
    line.SetTag(kFinishTag);
    auto& trigger = line.AddComponent<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    r.move->OnTriggerEnter(trigger);
    ASSERT_TRUE(r.move->FinishedFirst());

    int callbacks = 0;
    r.move->onStop.Add(this, [&] { ++callbacks; });
    r.move->onResume.Add(this, [&] { ++callbacks; });
    r.move->onFly.Add(this, [&](bool) { ++callbacks; });
    r.move->Restart();
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(r.move->IsFlying());
    EXPECT_FALSE(r.move->IsTryingToFart());
    ExpectNear(r.move->CurrentDirection(), Vec3(0));
    EXPECT_FALSE(r.animator->IsTriggerSet("victory"));  // the animator is back at its defaults
    EXPECT_FALSE(r.animator->GetBool("isFlying"));
    EXPECT_TRUE(r.move->FinishedFirst());               // kept until the next finish

    // No longer stopped or finished; the speed is back at the weight-0 impulse.
    r.body->SetPosition({0, 0.2f, 0});
    r.body->SetVelocity(Vec3(0));
    r.move->UpdateDirection({1, 0, 0});
    EXPECT_NEAR(DeltaV(r).x, 1 / kMass, 1e-5f);
    r.move->OnTriggerEnter(trigger);
    EXPECT_FALSE(r.animator->GetBool("isMoving"));
}

// A bite in the air ends the flight; for 1.0 s of real time, whatever the time scale,
// leaving the ground starts no new flight and the running impulse pushes on instead.
TEST_F(CharacterMoveControllerTest, EatingInTheAirPutsFlightOffForOneSecondOfRealTime) {
    waterLevel.SetValue(-1000);
    Racer r = Ready();
    Feed(r, 2);
    TakeOff(r);
    r.move->UpdateDirection({0, 0, 1});
    world.GetTime().SetTimeScale(0.5f);  // a fixed step every other frame

    MakeFood(r.object->GetTransform().Position() + Vec3(0, 1, 0));
    int frames = 0;
    while (r.move->IsFlying() && frames < 4) {
        world.Tick(kStep);
        ++frames;
    }
    ASSERT_FALSE(r.move->IsFlying());
    EXPECT_FLOAT_EQ(r.eat->Weight(), 0.75f);

    // In the air without a flight: running impulses of speed(0.75) = 2.5 per fixed step.
    Vec3 before = r.body->Velocity();
    world.Tick(kStep);
    world.Tick(kStep);
    EXPECT_NEAR((r.body->Velocity() - before).z, 2.5f / kMass, 1e-4f);

    for (int i = 2; i < 48; ++i) {
        world.Tick(kStep);
        ASSERT_FALSE(r.move->IsFlying()) << "frame " << i << " after the bite";
    }
    for (int i = 0; i < 4 && !r.move->IsFlying(); ++i) world.Tick(kStep);
    EXPECT_TRUE(r.move->IsFlying()) << "flight not back after 1.0 s of real time";
}

TEST_F(CharacterMoveControllerTest, RestartLetsFlightStartAgainAtOnceAfterABiteInTheAir) {
    Racer r = Ready();
    TakeOff(r);
    r.eat->onEatOnFly.Invoke();
    ASSERT_FALSE(r.move->IsFlying());
    Step();
    EXPECT_FALSE(r.move->IsFlying());
    const int pending = world.Tweens().ActiveCount();
    r.move->Restart();
    EXPECT_EQ(world.Tweens().ActiveCount(), pending - 1);  // the re-enable is dropped, not left behind
    Step();
    EXPECT_TRUE(r.move->IsFlying());
}

TEST_F(CharacterMoveControllerTest, HorizontalVelocity) {
    Racer r = Ready();
    r.body->SetVelocity({3, -7, 4});
    EXPECT_FLOAT_EQ(r.move->Velocity(), 5);
}

TEST_F(CharacterMoveControllerTest, UnsubscribesFromTheEaterWhenDestroyed) {
    Racer r = Ready();
    const auto eats = r.eat->onEat.Count(), eatsOnFly = r.eat->onEatOnFly.Count();
    world.DestroyImmediate(*r.move);
    EXPECT_EQ(r.eat->onEat.Count(), eats - 1);
    EXPECT_EQ(r.eat->onEatOnFly.Count(), eatsOnFly - 1);
    Feed(r, 1);
    EXPECT_TRUE(logs.Texts("error").empty());
}

}  // namespace
