#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <span>
#include <vector>

namespace bench {

// A plain Bullet world holding copies of the objects of another one (a race's), set up as a
// Bullet program would be without any game around it: static objects asleep in the static
// filter group, the dynamic bodies awake, world gravity. Simple shapes are copied (the game
// remakes a racer's when it grows); triangle meshes are shared with the source world, whose
// ground must outlive this one. It is the floor the game's physics is measured against.
class RawBulletWorld {
public:
    explicit RawBulletWorld(const btDiscreteDynamicsWorld& source);
    ~RawBulletWorld();
    RawBulletWorld(const RawBulletWorld&) = delete;
    RawBulletWorld& operator=(const RawBulletWorld&) = delete;

    // The dynamic bodies, in the source world's order, and what they are copies of.
    const std::vector<btRigidBody*>& Bodies() const { return bodies_; }
    const std::vector<const btRigidBody*>& Sources() const { return sources_; }
    int ObjectCount() const { return world_.getNumCollisionObjects(); }

    // One step of `dt`: each body first gets the velocity that takes it to its target
    // position (a path recorded from the game) and casts a ray down for the ground, as the
    // racers do; then the world steps once.
    void Step(float dt, std::span<const btVector3> targets);
    int GroundHits() const { return groundHits_; }

private:
    btCollisionShape* Copy(const btCollisionShape* shape);

    std::vector<std::unique_ptr<btCollisionShape>> shapes_;  // before the world: it goes after
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<btRigidBody*> bodies_;
    std::vector<const btRigidBody*> sources_;
    int groundHits_ = 0;
};

}  // namespace bench
