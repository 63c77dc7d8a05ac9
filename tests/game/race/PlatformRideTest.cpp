// A racer on a moving platform over a gap: it rides it, and a fall beside it puts the racer
// back on the islands, never where the platform happened to be.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/curve/SplineCurve.h"
#include "game/feedback/PathFollower.h"
#include "game/race/AIMoveController.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/RacerFixture.h"

using namespace engine;
using namespace game;
using namespace game::testing;

namespace {

constexpr int kPlatformLayer = 10;
constexpr float kThickness = 1.2f;
constexpr Vec3 kPlatformSize{6, kThickness, 5};  // across, up, along the course

// The fixture's gap runs from z = 10 to z = 30. The platform's top is level with the ground;
// it shuttles from z = 13 to z = 27 and back at 3 m/s, waiting half a second at each end.
struct PlatformRideTest : RacerFixture {
    Rigidbody* platform = nullptr;
    PathFollower* follower = nullptr;

    PlatformRideTest() {
        groundMask = (1u << kGroundLayer) | (1u << kPlatformLayer);
        BuildCourse({.gapLength = 20});
        SceneObject& path = world.CreateObject("PlatformPath");
        auto& spline = path.AddComponent<SplineCurve>([](SplineCurve& s) {
            for (float z : {13.0f, 27.0f, 13.0f}) s.points.push_back(Point({0, -kThickness / 2, z}));
        });
        SceneObject& slab = world.CreateObject("Platform");
        slab.SetLayer(kPlatformLayer);
        platform = &slab.AddComponent<Rigidbody>([](Rigidbody& b) {
            b.isKinematic = true;
            b.useGravity = false;
        });
        slab.AddComponent<BoxCollider>([](BoxCollider& b) {
            b.size = kPlatformSize;
            b.friction = 0;
        });
        follower = &slab.AddComponent<PathFollower>([&](PathFollower& f) {
            f.curve = &spline;
            f.movementSpeed = 3;
            f.rotationSpeed = 0;
            f.idleAtEachPoint = true;
            f.idleTime = 0.5f;
        });
    }

    Racer Ready(Vec3 at) {
        Racer r = MakeRacer(at, [&](CharacterMoveController& m) { m.fixedGroundLayer = 1u << kGroundLayer; });
        Step();
        return r;
    }
    // Where the racer stands in the platform's frame (x across, z along).
    Vec3 OnPlatform(const Racer& r) const { return r.object->GetTransform().Position() - platform->Position(); }
};

// Standing still, and running slowly across it and back, the racer goes where the platform
// goes, both ways and through the waits at the ends, and never starts a flight or a fall.
TEST_F(PlatformRideTest, ARacerRidingThePlatformStaysOnIt) {
    struct Case {
        const char* what;
        float across;  // steering to the right (and back) while it rides
    };
    for (const Case c : {Case{"standing", 0}, Case{"walking to and fro across it", 1}}) {
        Step();  // the platform is placed at its near end
        Racer r = Ready(platform->Position() + Vec3(0, kThickness / 2 + 0.05f, 0));
        int flights = 0, falls = 0;
        r.move->onFly.Add(this, [&](bool f) { flights += f; });
        r.move->onStop.Add(this, [&] { ++falls; });
        float nearest = platform->Position().z, farthest = nearest;
        for (int i = 0; i < 600; ++i) {  // 12 s: there and back and there again
            // A few steps each way, starting halfway: it sways about where it stepped on.
            if (c.across != 0) r.move->UpdateDirection({((i + 2) / 4) % 2 ? -c.across : c.across, 0, 0});
            Step();
            const Vec3 rel = OnPlatform(r);
            ASSERT_LT(std::abs(rel.x), kPlatformSize.x / 2) << c.what << ", step " << i;
            ASSERT_LT(std::abs(rel.z), kPlatformSize.z / 2) << c.what << ", step " << i;
            ASSERT_NEAR(rel.y, kThickness / 2, 0.3f) << c.what << ", step " << i;
            nearest = std::min(nearest, platform->Position().z);
            farthest = std::max(farthest, platform->Position().z);
        }
        EXPECT_LT(nearest, 13.5f) << c.what;
        EXPECT_GT(farthest, 26.5f) << c.what << ": the platform crossed the gap";
        EXPECT_TRUE(r.move->IsRiding()) << c.what;
        EXPECT_EQ(flights, 0) << c.what;
        EXPECT_EQ(falls, 0) << c.what;
        world.Destroy(*r.object);
        Step();
    }
}

// Stepping off the platform's side halfway over, and running off the island beside the
// platform while it waits at the near end (where the course point under the fall is the
// platform's), the racer is put back on the island before the gap.
TEST_F(PlatformRideTest, ARacerThatFallsBesideThePlatformIsPutBackOnGround) {
    struct Case {
        const char* what;
        float platformZ;  // the racer starts once the platform is about here
        Vec3 start;       // relative to the platform (or, with `onIsland`, in the world)
        bool onIsland;
        Vec3 steer;
    };
    const Case cases[] = {
        {"off the platform's side over the gap", 20, {0, kThickness / 2 + 0.05f, 0}, false, {1, 0, 0}},
        {"off the island's side beside the waiting platform", 13, {7, 0.2f, 6.5f}, true, Vec3(1, 0, 1)},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 1000 && std::abs(platform->Position().z - c.platformZ) > 0.1f; ++i) Step();
        ASSERT_NEAR(platform->Position().z, c.platformZ, 0.1f) << c.what;
        Racer r = Ready(c.onIsland ? c.start : platform->Position() + c.start);
        r.move->sideFallAhead = 20;  // would reach the platform, if it counted as ground
        r.move->UpdateDirection(math::Normalized(c.steer));
        int ended = 0;
        bool fell = false;
        r.move->onStop.Add(this, [&] { fell = true; });
        r.move->onEndFall.Add(this, [&] { ++ended; });
        for (int i = 0; i < 800 && ended == 0; ++i) Step();
        ASSERT_TRUE(fell) << c.what;
        ASSERT_EQ(ended, 1) << c.what;
        const Vec3 back = r.object->GetTransform().Position();
        EXPECT_TRUE(CharacterMoveController::GroundUnder(back, 1u << kGroundLayer))
            << c.what << ": put back at " << math::ToString(back);
        EXPECT_LE(back.z, 10) << c.what << ": on the island before the gap";
        // It stands there, on the island, for good.
        r.move->UpdateDirection(Vec3(0));
        Step(100);
        EXPECT_FALSE(r.move->IsFalling()) << c.what;
        EXPECT_GT(r.object->GetTransform().Position().y, -0.5f) << c.what;
        world.Destroy(*r.object);
        Step();
    }
}

// A computer racer aims off to the sides of the course on an island, but on the platform,
// narrower than the islands, at the course line: it does not walk off its side.
TEST_F(PlatformRideTest, AComputerRacerKeepsToThePlatformsMiddle) {
    Step();
    struct Case {
        const char* what;
        bool onPlatform;
    };
    for (const Case c : {Case{"on the island", false}, Case{"on the platform", true}}) {
        Racer r = Ready(c.onPlatform ? platform->Position() + Vec3(0, kThickness / 2 + 0.05f, 0) : Vec3(0, 0.2f, -20));
        auto& ai = r.object->AddComponent<AIMoveController>([&](AIMoveController& a) {
            a.levelCurves = &levelCurves;
            a.durationBetweenNext = 100;  // targets only when asked for here
            a.nextDistanceOffset = 2;
            a.xRangeFromCurve = 3;
        });
        Step();
        ai.Begin();
        ASSERT_EQ(r.move->IsRiding(), c.onPlatform) << c.what;
        for (int i = 0; i < AIMoveController::kLaneTargets; ++i) ai.NextTarget();  // the line-up's lane
        float widest = 0;
        for (int i = 0; i < 20; ++i) widest = std::max(widest, std::abs(ai.NextTarget().x));
        if (c.onPlatform)
            EXPECT_LT(widest, 1e-3f) << c.what;
        else
            EXPECT_GT(widest, 1.0f) << c.what;
        world.Destroy(*r.object);
        Step();
    }
}

}  // namespace
