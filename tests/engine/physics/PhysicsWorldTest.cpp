#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Writes "enter:Other", "stay:Other", "exit:Other" for every contact call it gets.
struct ContactLog : Component {
    // Set it in the initialiser, before the first contact: Note uses it without a null check. Two
    // components may share one vector.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what, const Collider& other) {
        log->push_back(std::string(what) + ":" + other.Owner().Name());
    }
    // Trigger calls get a leading t and collision calls a leading c, so "center" reads as
    // collision enter. Collision stays are not logged, which lets a resting box leave a short log.
    void OnTriggerEnter(Collider& o) override { Note("tenter", o); }
    void OnTriggerStay(Collider& o) override { Note("tstay", o); }
    void OnTriggerExit(Collider& o) override { Note("texit", o); }
    void OnCollisionEnter(const Collision& c) override { Note("center", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("cexit", *c.collider); }
};

struct PhysicsFixture : ::testing::Test {
    World world;
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    void SetUp() override {
        // The names must be in place before a test asks GetMask for "Ground".
        LayerMask::SetLayerName(8, "Ground");
        LayerMask::SetLayerName(9, "Racer");
    }
    void TearDown() override { LayerMask::ResetCollisionMatrix(); }

    // Has no Rigidbody, so it is static. The box is centred on pos: at y = -0.5 with a height of 1
    // its top lies at y = 0.
    SceneObject& Ground(const Vec3& pos, const Vec3& size, int layer = 8) {
        SceneObject& g = world.CreateObject("Ground");
        g.SetLayer(layer);
        g.GetTransform().SetPosition(pos);
        g.AddComponent<BoxCollider>([&](BoxCollider& b) { b.size = size; });
        return g;
    }
    // With a radius of 0.5, a ball at rest has its centre 0.5 above the ground.
    Rigidbody& Ball(const char* name, const Vec3& pos, float mass = 1, bool gravity = true) {
        SceneObject& o = world.CreateObject(name);
        o.SetLayer(9);
        o.GetTransform().SetPosition(pos);
        o.AddComponent<SphereCollider>([](SphereCollider& s) { s.radius = 0.5f; });
        return o.AddComponent<Rigidbody>([&](Rigidbody& r) {
            r.mass = mass;
            r.useGravity = gravity;
        });
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.02f);
    }
};

TEST_F(PhysicsFixture, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity change of a 2 kg body pushed with 10 along x, 0.02 s steps
    };
    // The expected changes are 0.1, 0.2, 5 and 10. Only FORCE and IMPULSE divide by the mass, and
    // only FORCE and ACCELERATION scale with the step.
    const Case cases[] = {{ForceMode::FORCE, 10 * 0.02f / 2}, {ForceMode::ACCELERATION, 10 * 0.02f},
                          {ForceMode::IMPULSE, 10 / 2.0f}, {ForceMode::VELOCITY_CHANGE, 10}};
    for (const Case& c : cases) {
        Rigidbody& b = Ball("B", {0, 10, 0}, 2, false);
        Steps(1);
        b.AddForce({10, 0, 0}, c.mode);
        // Read before any tick: AddForce has to show in the velocity at once, in all four modes.
        EXPECT_NEAR(b.Velocity().x, c.expected, 1e-5) << static_cast<int>(c.mode);
        Steps(1);
        // The step must not apply the same push a second time.
        EXPECT_NEAR(b.Velocity().x, c.expected, 1e-4) << "no drag: the velocity stays";
        // Removed at once, because the next case puts its ball in the same place.
        world.DestroyImmediate(b.Owner());
    }
}

TEST_F(PhysicsFixture, GravityPullsDownAndKinematicBodiesIgnoreForces) {
    Rigidbody& falling = Ball("Falling", {0, 100, 0});
    Rigidbody& held = Ball("Held", {5, 100, 0});
    held.SetKinematic(true);
    Steps(1);
    held.AddForce({0, 0, 100}, ForceMode::IMPULSE);
    Steps(49);  // one second in all
    // Each step adds g dt to the velocity, then moves by the new velocity.
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 1e-3);
    // The steps add up to g dt² (1 + 2 + ... + 50), or 9.81 * 0.0004 * 1275, about 5.003 m. The
    // smooth formula gives 4.905, which would fail at this tolerance.
    EXPECT_NEAR(falling.GetTransform().Position().y, 100 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3);
    EXPECT_NEAR(held.GetTransform().Position().y, 100, 1e-5);
    EXPECT_EQ(held.Velocity(), Vec3(0));
    // A kinematic body goes where its transform is put.
    held.GetTransform().SetPosition({5, 50, 0});
    Steps(1);
    EXPECT_NEAR(held.Position().y, 50, 1e-5);
}

TEST_F(PhysicsFixture, RaysFindGroundOnlyOnTheirLayersAndWithinTheirLength) {
    Ground({0, -0.5f, 0}, {10, 1, 10});
    Ground({20, -0.5f, 0}, {10, 1, 10}, 0);  // on Default
    world.Tick(0.02f);
    std::uint32_t ground = LayerMask::GetMask({"Ground"});
    RaycastHit hit;
    // The ground's top is 2.5 below the start, so a length of 2.8 reaches it and the 2.4 used
    // further down does not.
    ASSERT_TRUE(physics.Raycast({0, 2.5f, 0}, {0, -1, 0}, &hit, 2.8f, ground));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
    EXPECT_NEAR(hit.point.y, 0, 1e-4);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4);
    EXPECT_EQ(hit.sceneObject->Name(), "Ground");
    EXPECT_FALSE(physics.Raycast({0, 2.5f, 0}, {0, -1, 0}, &hit, 2.4f, ground)) << "too short";
    // The helper names both boxes "Ground"; only the layer keeps this one out of the mask. The
    // next line finds it with the default mask.
    EXPECT_FALSE(physics.Raycast({20, 2.5f, 0}, {0, -1, 0}, &hit, 2.8f, ground)) << "other layer";
    EXPECT_TRUE(physics.Raycast({20, 2.5f, 0}, {0, -1, 0}, &hit, 2.8f));
}

TEST_F(PhysicsFixture, RaysHitTriggersUnlessToldNot) {
    SceneObject& t = Ground({0, 0, 0}, {2, 2, 2}, 0);
    t.GetComponent<BoxCollider>()->isTrigger = true;
    t.GetComponent<BoxCollider>()->ShapeChanged();
    world.Tick(0.02f);
    EXPECT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, nullptr, 10));
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, nullptr, 10, LayerMask::kEverything,
                                 QueryTriggerInteraction::IGNORE));
    // This is the setting a query falls back on when the call names no trigger interaction of its
    // own.
    physics.queriesHitTriggers = false;
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, nullptr, 10));
}

TEST_F(PhysicsFixture, ATriggerPassGivesOneEnterStaysAndOneExitOnBothSides) {
    std::vector<std::string> log;
    SceneObject& gate = Ground({0, 0, 0}, {2, 2, 2}, 0);
    gate.SetName("Gate");
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    gate.AddComponent<ContactLog>([&](ContactLog& c) { c.log = &log; });
    Rigidbody& ball = Ball("Ball", {-3, 0, 0}, 1, false);
    ball.Owner().AddComponent<ContactLog>([&](ContactLog& c) { c.log = &log; });
    Steps(1);
    // They touch while the ball's centre is between x = -1.5 and 1.5, about 30 steps. The 75 steps
    // carry it on to about x = 4.5, well clear, so the exit has been sent.
    ball.SetVelocity({5, 0, 0});  // crosses 3 units of trigger and ball in 0.6 s
    Steps(75);
    auto count = [&](const std::string& s) { return std::count(log.begin(), log.end(), s); };
    EXPECT_EQ(count("tenter:Gate"), 1);
    EXPECT_EQ(count("tenter:Ball"), 1);
    EXPECT_EQ(count("texit:Gate"), 1);
    EXPECT_EQ(count("texit:Ball"), 1);
    EXPECT_GT(count("tstay:Gate"), 10);
    // Both sides must hear of every step of contact, not just of its start and end.
    EXPECT_EQ(count("tstay:Gate"), count("tstay:Ball"));
    EXPECT_EQ(count("center:Gate"), 0) << "a trigger never collides";
    EXPECT_GT(ball.GetTransform().Position().x, 3) << "a trigger never pushes";
}

TEST_F(PhysicsFixture, DisabledCollidersEndContactsAndDestroyedOnesAreNeverCalled) {
    std::vector<std::string> log;
    SceneObject& gate = Ground({0, 0, 0}, {4, 4, 4}, 0);
    gate.SetName("Gate");
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    // Starts inside the gate and does not move, so contacts begin and end only through what is
    // done to the gate.
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 1, false);
    ball.Owner().AddComponent<ContactLog>([&](ContactLog& c) { c.log = &log; });
    Steps(3);
    EXPECT_EQ(log.front(), "tenter:Gate");
    gate.GetComponent<BoxCollider>()->SetEnabled(false);
    // Cleared after the switch, so the exit compared below has to come from the steps that follow.
    // Comparing the whole log also rules out a late stay.
    log.clear();
    Steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"texit:Gate"})) << "disabling ends the contact with one exit";
    gate.GetComponent<BoxCollider>()->SetEnabled(true);
    log.clear();
    Steps(2);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "tenter:Gate");
    world.Destroy(gate);
    Steps(1);  // it goes at the end of this frame
    // The step above may still report the gate, which lives until the end of that frame. From here
    // on nothing may be logged, not even an exit.
    log.clear();
    Steps(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsFixture, ABoxLandsOnStaticGroundWithCollisionCalls) {
    std::vector<std::string> log;
    Ground({0, -0.5f, 0}, {20, 1, 20});
    SceneObject& box = world.CreateObject("Box");
    box.GetTransform().SetPosition({0, 2, 0});
    box.AddComponent<BoxCollider>();
    box.AddComponent<Rigidbody>();
    box.AddComponent<ContactLog>([&](ContactLog& c) { c.log = &log; });
    // The box falls 1.5 m in a little over half a second; the rest of the two seconds lets it
    // settle.
    Steps(100);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.05f);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "center:Ground");
    // Lifted clear of the ground, it falls only a few millimetres in two steps. The log must hold
    // the one exit and no new enter.
    box.GetComponent<Rigidbody>()->SetPosition({0, 10, 0});
    log.clear();
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"cexit:Ground"}));
}

TEST_F(PhysicsFixture, TransformsMovedByCodeTeleportTheirBodies) {
    Rigidbody& b = Ball("B", {0, 0, 0}, 1, false);
    Steps(1);
    b.GetTransform().SetPosition({7, 0, 0});
    Steps(1);
    EXPECT_NEAR(b.Position().x, 7, 1e-5);
    // The body and the transform are both checked: a step that wrote the body's old pose back
    // would undo the move here.
    EXPECT_NEAR(b.GetTransform().Position().x, 7, 1e-5);
}

TEST_F(PhysicsFixture, AStaticMeshIsGround) {
    SceneObject& strip = world.CreateObject("Strip");
    strip.SetLayer(8);
    strip.AddComponent<MeshCollider>([](MeshCollider& m) {
        m.positions = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        m.indices = {0, 2, 1, 0, 3, 2, 0, 1, 7};  // the last triangle points past the list: skipped
    });
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    // The drop of 2.5 m takes about 0.7 s of these 3 s, so the ball is at rest on the mesh when it
    // is read.
    Steps(150);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_TRUE(physics.Raycast({2, 1, 2}, {0, -1, 0}, nullptr, 2, LayerMask::GetMask({"Ground"})));
}

// Two worlds built the same way and stepped the same way end bit for bit in the same place.
TEST(PhysicsDeterminismTest, TheSameSceneSteppedTwiceGivesTheSamePositions) {
    // Each call builds and destroys its own world, so the second run has nothing of the first
    // one's bodies or contacts.
    auto run = [] {
        World world;
        SceneObject& g = world.CreateObject("G");
        g.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {30, 1, 30}; });
        std::vector<Rigidbody*> balls;
        for (int i = 0; i < 8; ++i) {
            SceneObject& o = world.CreateObject("B");
            o.GetTransform().SetPosition({i * 0.3f, 2 + i * 1.1f, i * 0.2f});
            o.AddComponent<SphereCollider>();
            balls.push_back(&o.AddComponent<Rigidbody>([](Rigidbody& r) { r.drag = 0.5f; }));
        }
        for (int s = 0; s < 200; ++s) {
            // The push comes at the same step in both runs; a different step would be a different
            // scene.
            if (s == 20) balls[3]->AddForce({2, 1, 0}, ForceMode::IMPULSE);
            world.Tick(0.02f);
        }
        std::vector<Vec3> out;
        for (auto* b : balls) out.push_back(b->GetTransform().Position());
        return out;
    };
    auto first = run(), second = run();
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared exactly on purpose, since a tolerance would let small differences between the
        // runs pass.
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        EXPECT_EQ(first[i].z, second[i].z);
    }
}

}  // namespace

// Static objects sleep and are pushed to the simulation only when an anchored transform
// moved: moving one, or the parent it stands under, must still move what rays and triggers meet.
TEST_F(PhysicsFixture, StaticCollidersMovedByCodeAreMetWhereTheyNowStand) {
    // The block stands at its parent's origin, so moving either one by the same amount puts it in
    // the same place, and one set of checks serves both passes.
    for (bool moveParent : {false, true}) {
        SCOPED_TRACE(moveParent ? "parent moved" : "collider moved");
        SceneObject& holder = world.CreateObject("Holder");
        SceneObject& block = world.CreateObject("Block", &holder.GetTransform());
        block.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {1, 1, 1}; });
        Steps(2);
        ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, nullptr, 10));
        Steps(2);  // nothing moved: still there
        ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, nullptr, 10));

        (moveParent ? holder : block).GetTransform().SetPosition({20, 0, 0});
        // No tick lies between the move and this ray, so the query itself has to bring the static
        // collider up to date.
        EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, nullptr, 10)) << "a query pushes the move itself";
        EXPECT_TRUE(physics.Raycast({20, 5, 0}, {0, -1, 0}, nullptr, 10));

        std::vector<std::string> log;
        block.GetComponent<BoxCollider>()->isTrigger = true;
        block.GetComponent<BoxCollider>()->ShapeChanged();
        block.AddComponent<ContactLog>([&](ContactLog& c) { c.log = &log; });
        Rigidbody& ball = Ball("Ball", {14, 0, 0}, 1, false);
        Steps(1);
        (moveParent ? holder : block).GetTransform().SetPosition({40, 0, 0});
        // In one second the ball goes from x = 14 to 24. It crosses the old place at 20 and stops
        // far short of the block at 40.
        ball.SetVelocity({10, 0, 0});  // through where the block was, and not yet where it is
        Steps(50);
        EXPECT_EQ(std::count(log.begin(), log.end(), "tenter:Ball"), 0) << "met at its old place";
        // The velocity of 10 is kept, so 60 steps take the ball from 37 to about 49, through the
        // block once. The log was not cleared, so the 1 below is the total for both stretches.
        ball.GetTransform().SetPosition({37, 0, 0});
        Steps(60);
        EXPECT_EQ(std::count(log.begin(), log.end(), "tenter:Ball"), 1) << "missed at its new place";
        // Both go before the next pass, which builds its scene at the same places.
        world.DestroyImmediate(holder);
        world.DestroyImmediate(ball.Owner());
    }
}

// Rays find static colliders through an index by layer: a collider that changes layer, is
// switched off or on, or comes in mid-step must be met (or missed) at once, as it is now.
TEST_F(PhysicsFixture, RaysSeeStaticCollidersAsTheyAreNowInLayerAndPresence) {
    SceneObject& block = Ground({0, 0, 0}, {1, 1, 1});
    Ground({50, 0, 0}, {1, 1, 1}, 0);  // something else in the index, on another layer
    Steps(2);
    const std::uint32_t ground = LayerMask::GetMask({"Ground"}), racer = LayerMask::GetMask({"Racer"});
    auto hits = [&](std::uint32_t mask) { return physics.Raycast({0, 5, 0}, {0, -1, 0}, nullptr, 10, mask); };
    ASSERT_TRUE(hits(ground));
    ASSERT_FALSE(hits(racer));

    block.SetLayer(9);
    EXPECT_FALSE(hits(ground)) << "left its old layer";
    EXPECT_TRUE(hits(racer)) << "found under its new layer";
    block.SetLayer(8);
    EXPECT_TRUE(hits(ground));

    block.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(hits(LayerMask::kEverything)) << "switched off";
    block.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(hits(ground)) << "switched on again, before any step";

    Ground({0, 3, 0}, {1, 1, 1}, 9);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, &hit, 10));
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-4) << "a collider made mid-step is the nearest";
    world.DestroyImmediate(block);
    EXPECT_FALSE(hits(ground)) << "destroyed";
}

// Moving things are met where they are now when a ray is cast, however they got there.
TEST_F(PhysicsFixture, RaysMeetBodiesAndTheirTriggersWhereTheyNowAre) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 1, false);
    SceneObject& halo = world.CreateObject("Halo", &ball.GetTransform());
    halo.GetTransform().SetLocalPosition({0, 3, 0});
    halo.AddComponent<SphereCollider>([](SphereCollider& s) {
        s.radius = 0.5f;
        s.isTrigger = true;
    });
    Steps(2);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, &hit, 20));
    EXPECT_EQ(hit.sceneObject->Name(), "Halo");

    ball.GetTransform().SetPosition({10, 0, 0});  // mid-step, by code
    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, nullptr, 20));
    ASSERT_TRUE(physics.Raycast({10, 10, 0}, {0, -1, 0}, &hit, 20));
    EXPECT_EQ(hit.sceneObject->Name(), "Halo");
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-4);
    ASSERT_TRUE(physics.Raycast({10, 10, 0}, {0, -1, 0}, &hit, 20, LayerMask::kEverything,
                                QueryTriggerInteraction::IGNORE));
    EXPECT_EQ(hit.sceneObject->Name(), "Ball");
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4);
}

// A static collider put under a body moves with that body from the next change to the
// physics' structure on, even when that change is about something else.
TEST_F(PhysicsFixture, AColliderPutUnderABodyFollowsItOnceTheStructureIsSyncedAgain) {
    Rigidbody& carrier = Ball("Carrier", {0, 0, 0}, 1, false);
    SceneObject& block = Ground({20, 0, 0}, {1, 1, 1});
    Steps(2);
    block.GetTransform().SetParent(&carrier.GetTransform());
    Ground({-50, 0, 0}, {1, 1, 1});  // an unrelated new collider
    Steps(1);
    carrier.SetVelocity({0, 0, 10});
    Steps(50);  // one second: carried 10 m along z
    EXPECT_FALSE(physics.Raycast({20, 5, 0}, {0, -1, 0}, nullptr, 10)) << "left behind";
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({20, 5, 10}, {0, -1, 0}, &hit, 10)) << "not carried";
    EXPECT_EQ(hit.rigidbody, &carrier);
}
