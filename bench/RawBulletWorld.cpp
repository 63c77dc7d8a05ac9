#include "RawBulletWorld.h"

namespace bench {

namespace {

// The racers' ground test: from 2.5 m above the feet, 2.8 m down, solid objects only.
constexpr float kRayHeight = 2.5f;
// The ray ends 0.3 m below the body's position (2.8 - 2.5), so ground slightly beneath it still
// counts.
constexpr float kRayLength = 2.8f;

struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    // Replaces the base class's test of filter groups: triggers are passed over for lack of
    // contact response, and the racer's own body, which the ray runs through, for not being
    // static.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o->hasContactResponse() && o->isStaticObject();
    }
};

}  // namespace

btCollisionShape* RawBulletWorld::Copy(const btCollisionShape* shape) {
    std::unique_ptr<btCollisionShape> copy;
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            copy = std::make_unique<btSphereShape>(static_cast<const btSphereShape*>(shape)->getRadius());
            break;
        case BOX_SHAPE_PROXYTYPE:
            copy = std::make_unique<btBoxShape>(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithoutMargin());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(shape);
            int axis = c->getUpAxis();
            // Bullet's capsule constructors take the full length between the cap centres: a half
            // height of 0.4 gives h = 0.8.
            float r = c->getRadius(), h = 2 * c->getHalfHeight();
            if (axis == 0) copy = std::make_unique<btCapsuleShapeX>(r, h);
            else if (axis == 2) copy = std::make_unique<btCapsuleShapeZ>(r, h);
            else copy = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCompoundShape*>(shape);
            auto compound = std::make_unique<btCompoundShape>();
            // A compound does not own its children; the recursive call leaves them in shapes_ too.
            for (int i = 0; i < c->getNumChildShapes(); ++i)
                compound->addChildShape(c->getChildTransform(i), Copy(c->getChildShape(i)));
            copy = std::move(compound);
            break;
        }
        default:  // a static triangle mesh: the level's ground, kept for the whole race
            return const_cast<btCollisionShape*>(shape);
    }
    copy->setMargin(shape->getMargin());
    shapes_.push_back(std::move(copy));
    return shapes_.back().get();
}

RawBulletWorld::RawBulletWorld(const btDiscreteDynamicsWorld& source) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Only active objects get their bounds recomputed at a step, so the sleeping static ones below
    // cost nothing there.
    world_.setForceUpdateAllAabbs(false);
    const btCollisionObjectArray& all = source.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btCollisionObject* from = all[i];
        const btRigidBody* body = btRigidBody::upcast(from);
        if (body && !body->isStaticOrKinematicObject()) {
            const btVector3& invInertia = body->getInvInertiaDiagLocal();
            // Turns an inverse back into a mass or inertia: 0.5 gives 2. Zero, an axis that cannot
            // turn, stays zero instead of dividing by it.
            auto inv = [](btScalar v) { return v > 0 ? 1 / v : btScalar(0); };
            btRigidBody::btRigidBodyConstructionInfo info(inv(body->getInvMass()), nullptr,
                                                          Copy(body->getCollisionShape()),
                                                          btVector3(inv(invInertia.x()), inv(invInertia.y()),
                                                                    inv(invInertia.z())));
            info.m_startWorldTransform = body->getWorldTransform();
            info.m_friction = body->getFriction();
            info.m_restitution = body->getRestitution();
            info.m_linearDamping = body->getLinearDamping();
            info.m_angularDamping = body->getAngularDamping();
            auto copy = std::make_unique<btRigidBody>(info);
            copy->setAngularFactor(body->getAngularFactor());
            copy->setLinearFactor(body->getLinearFactor());
            copy->setCcdMotionThreshold(body->getCcdMotionThreshold());
            copy->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
            // Setting a velocity does not wake a sleeping body, so these must never fall asleep.
            copy->setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(copy.get());
            // bodies_ and sources_ grow together: Step's targets must follow this same order.
            bodies_.push_back(copy.get());
            sources_.push_back(body);
            objects_.push_back(std::move(copy));
            continue;
        }
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(Copy(from->getCollisionShape()));
        copy->setWorldTransform(from->getWorldTransform());
        // Must come before isStaticObject, which reads these flags; they also keep a trigger a
        // trigger.
        copy->setCollisionFlags(from->getCollisionFlags());
        copy->setFriction(from->getFriction());
        copy->setRestitution(from->getRestitution());
        const bool fixed = copy->isStaticObject();
        copy->setActivationState(fixed ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        // Static objects leave their own group out of their mask, so they form no pairs with one
        // another.
        if (fixed)
            world_.addCollisionObject(copy.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        else
            world_.addCollisionObject(copy.get());
        objects_.push_back(std::move(copy));
    }
}

RawBulletWorld::~RawBulletWorld() {
    // The world holds plain pointers to what objects_ owns, so they are taken out before either is
    // destroyed.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) world_.removeCollisionObject(it->get());
}

void RawBulletWorld::Step(float dt, std::span<const btVector3> targets) {
    for (std::size_t i = 0; i < bodies_.size() && i < targets.size(); ++i) {
        btRigidBody& b = *bodies_[i];
        const btVector3 at = b.getWorldTransform().getOrigin();
        b.setLinearVelocity((targets[i] - at) / dt);
        const btVector3 from = at + btVector3(0, kRayHeight, 0), to = from - btVector3(0, kRayLength, 0);
        SolidRay ray(from, to);
        world_.rayTest(from, to, ray);
        if (ray.hasHit()) ++groundHits_;
    }
    world_.stepSimulation(dt, 0, dt);
}

}  // namespace bench
