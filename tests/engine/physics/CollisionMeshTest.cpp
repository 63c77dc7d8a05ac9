#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// A 10 m square of ground at y = 0 (its last triangle points past the positions: skipped).
std::shared_ptr<CollisionMesh> Square() {
    return std::make_shared<CollisionMesh>(std::vector<Vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                           std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2, 0, 1, 7});
}

struct Strip {
    Vec3 at;
    Vec3 scale;
    bool shared;
};

// Where a ball dropped on each strip comes to rest, and where a ray down finds each strip:
// a shared mesh must be the same ground as the colliders' own triangles.
std::vector<float> Drop(World& world, const std::vector<Strip>& strips, const std::shared_ptr<CollisionMesh>& mesh) {
    std::vector<Rigidbody*> balls;
    for (const Strip& s : strips) {
        SceneObject& o = world.CreateObject("Strip");
        o.GetTransform().SetPosition(s.at);
        o.GetTransform().SetLocalScale(s.scale);
        o.AddComponent<MeshCollider>([&](MeshCollider& m) {
            if (s.shared) {
                m.sharedMesh = mesh;
                return;
            }
            m.positions = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
            m.indices = {0, 2, 1, 0, 3, 2, 0, 1, 7};
        });
        SceneObject& ball = world.CreateObject("Ball");
        ball.GetTransform().SetPosition(s.at + Vec3(1, 3, 1));
        ball.AddComponent<SphereCollider>();
        balls.push_back(&ball.AddComponent<Rigidbody>());
    }
    for (int i = 0; i < 150; ++i) world.Tick(0.02f);
    std::vector<float> out;
    auto& physics = world.System<PhysicsWorld>();
    for (std::size_t i = 0; i < strips.size(); ++i) {
        out.push_back(balls[i]->GetTransform().Position().y);
        RaycastHit hit;
        const Vec3 from = strips[i].at + Vec3(2 * strips[i].scale.x, 1, 0);
        out.push_back(physics.Raycast(from, {0, -1, 0}, &hit, 3) ? hit.point.y : -100.0f);
    }
    return out;
}

TEST(CollisionMeshTest, SharedGroundIsTheSameGroundAsItsOwnAndBuildsOneTreeForEveryCopy) {
    auto mesh = Square();
    const std::vector<Strip> own = {{{0, 0, 0}, {1, 1, 1}, false}, {{30, 2, 0}, {1, 1, 1}, false},
                                    {{60, 0, 0}, {2, 1, 2}, false}};
    std::vector<Strip> shared = own;
    for (Strip& s : shared) s.shared = true;
    World a;
    const std::vector<float> expected = Drop(a, own, mesh);
    {
        World b;
        EXPECT_EQ(Drop(b, shared, mesh), expected) << "the same places, to the last bit";
    }
    EXPECT_EQ(mesh->TreesBuilt(), 2) << "one for the two copies at scale 1, one for the copy twice as big";
    // The next race on the level: its copies find the trees made for the last one.
    World c;
    EXPECT_EQ(Drop(c, shared, mesh), expected);
    EXPECT_EQ(mesh->TreesBuilt(), 2);
    EXPECT_NEAR(expected[0], 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(expected[1], 0);
    EXPECT_FLOAT_EQ(expected[3], 2);
}

TEST(CollisionMeshTest, NoTriangleToCollideWithIsNoGround) {
    World world;
    SceneObject& o = world.CreateObject("Nothing");
    // Its only triangle points past the positions.
    auto mesh = std::make_shared<CollisionMesh>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}, std::vector<std::uint32_t>{0, 1, 2});
    o.AddComponent<MeshCollider>([&](MeshCollider& m) { m.sharedMesh = mesh; });
    o.AddComponent<MeshCollider>([&](MeshCollider& m) { m.sharedMesh = mesh; });
    world.Tick(0.02f);
    EXPECT_FALSE(world.System<PhysicsWorld>().Raycast({0.2f, 1, 0}, {0, -1, 0}, nullptr, 3));
}

}  // namespace
