#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The physics world's list of constraints. A constraint whose body the physics world has
// already freed cannot go through removeConstraint, which touches both bodies; it is taken
// out of the list directly and the surviving body is told by hand.
struct ConstraintList : btDiscreteDynamicsWorld {
    static btAlignedObjectArray<btTypedConstraint*>& Of(btDiscreteDynamicsWorld& w) {
        return w.*(&ConstraintList::m_constraints);
    }
};

// A number that names one Bullet body for its whole life; a body made anew (even at the
// address of a freed one) starts at -1 and gets a new number.
int Stamp(btRigidBody& b) {
    static int next = 0;
    if (b.getUserIndex2() < 0) b.setUserIndex2(next++);
    return b.getUserIndex2();
}

// The Bullet body that `body` had when the constraint was made, if it still has it.
bool StillHas(const Ref<Rigidbody>& body, btRigidBody* native, int stamp) {
    return body && native && body->NativeBody() == native && native->getUserIndex2() == stamp;
}

}  // namespace

Joint::Joint() = default;

Joint::~Joint() { Teardown(); }

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody = body;
    anchored_ = false;  // anchor anew from where the bodies are now
    if (!IsActiveAndEnabled()) return;
    GetWorld().System<PhysicsWorld>().SyncTransforms();
    Refresh();
}

void Joint::OnEnable() {
    anchored_ = false;
    GetWorld().System<JointSystem>().Add(*this);
}

void Joint::OnDisable() {
    Teardown();
    if (auto* joints = GetWorld().FindSystem<JointSystem>()) joints->Remove(*this);
}

void Joint::Refresh() {
    Rigidbody* own = Owner().GetComponent<Rigidbody>();
    Rigidbody* other = connectedBody.Get();
    btRigidBody* a = own ? own->NativeBody() : nullptr;
    btRigidBody* b = other ? other->NativeBody() : &btTypedConstraint::getFixedBody();
    // Both bodies must be simulated: a body without solid colliders is left out of the world.
    const bool ready = IsActiveAndEnabled() && a && a->isInWorld() && b && b != a && (!other || b->isInWorld());

    const bool sameConnection =
        anchored_ && anchoredToWorld_ == (other == nullptr) && (!other || anchoredTo_.Get() == other);
    if (!sameConnection) anchored_ = false;

    if (constraint_ && ready && sameConnection && own == builtOwn_.Get() && a == builtA_ && Stamp(*a) == stampA_ &&
        b == builtB_ && (!other || (other == builtOther_.Get() && Stamp(*b) == stampB_)))
        return;  // up to date

    Teardown();
    if (!ready) return;
    if (!anchored_) {
        Anchor(*a, other ? b : nullptr);
        anchoredTo_ = other;
        anchoredToWorld_ = other == nullptr;
        anchored_ = true;
    }
    Build(*own, *a, other, *b);
}

void Joint::Anchor(btRigidBody& a, btRigidBody* b) {
    const Transform& t = GetTransform();
    Vec3 x = math::Normalized(t.TransformDirection(axis));
    if (x == Vec3(0)) x = t.Right();
    Vec3 y = t.TransformDirection(SecondaryAxis());
    y = math::Normalized(y - x * glm::dot(x, y));
    if (y == Vec3(0)) y = math::Normalized(glm::cross(x, std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
    const Vec3 z = glm::cross(x, y);
    btTransform joint;
    joint.setOrigin(ToBt(t.TransformPoint(anchor)));
    joint.setBasis(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z));

    const btTransform inA = a.getWorldTransform().inverse() * joint;
    const btTransform inB = b ? b->getWorldTransform().inverse() * joint : joint;
    framePosA_ = Bt(inA.getOrigin());
    frameRotA_ = Bt(inA.getRotation());
    framePosB_ = Bt(inB.getOrigin());
    frameRotB_ = Bt(inB.getRotation());
}

void Joint::Build(Rigidbody& own, btRigidBody& a, Rigidbody* other, btRigidBody& b) {
    constraint_ = MakeConstraint(a, b, ToBt(framePosA_, frameRotA_), ToBt(framePosB_, frameRotB_));
    if (!constraint_) return;
    physics_ = &GetWorld().System<PhysicsWorld>();
    physics_->Bullet().addConstraint(constraint_.get(), /*disableCollisionsBetweenLinkedBodies*/ !enableCollision);
    builtOwn_ = &own;
    builtOther_ = other;
    builtA_ = &a;
    builtB_ = &b;
    stampA_ = Stamp(a);
    stampB_ = other ? Stamp(b) : -1;
    builtToWorld_ = other == nullptr;
    a.activate(true);
    if (other) b.activate(true);
}

void Joint::Teardown() {
    if (!constraint_) return;
    btTypedConstraint* c = constraint_.get();
    if (physics_) ConstraintList::Of(physics_->Bullet()).remove(c);
    if (StillHas(builtOwn_, builtA_, stampA_)) builtA_->removeConstraintRef(c);
    if (builtToWorld_)
        btTypedConstraint::getFixedBody().removeConstraintRef(c);
    else if (StillHas(builtOther_, builtB_, stampB_))
        builtB_->removeConstraintRef(c);
    constraint_.reset();
    builtA_ = builtB_ = nullptr;
    builtOwn_.Reset();
    builtOther_.Reset();
}

}  // namespace engine
