#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Ties the Rigidbody on this object to another body, or to the fixed world when
// connectedBody is none. The tie is a Bullet constraint in the physics world, made from the
// two bodies' placement when the joint first connects to a body, and kept from then on.
//
// The physics world rebuilds a body (a new Bullet body) when its colliders change, so before
// every physics step the joint checks both Bullet bodies and remakes its constraint on the
// new ones, with the same anchoring. Changing connectedBody (through SetConnectedBody, or the
// field itself) anchors anew from where the bodies are then. A connected body that is
// destroyed reads as none: the joint then holds to the world where it is.
class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;  // none: the fixed world
    Vec3 anchor{0};                // the joint's point, in this object's local space
    Vec3 axis{1, 0, 0};            // hinge or twist axis, in this object's local space
    bool enableCollision = false;  // let the two joined bodies collide with each other

    Joint();
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return connectedBody.Get(); }
    // Connects to `body` (null: the fixed world) from the current placement: at once when both
    // bodies are in the simulation, else at the next fixed step.
    void SetConnectedBody(Rigidbody* body);
    // The constraint in the simulation; null while a body is missing or the joint is off.
    btTypedConstraint* NativeConstraint() const { return constraint_.get(); }
    bool IsConnected() const { return constraint_ != nullptr; }
    // True when the constraint holds to the fixed world rather than to a body.
    bool IsConnectedToWorld() const { return constraint_ && builtToWorld_; }

    void OnEnable() override;
    void OnDisable() override;

    // Brings the constraint up to date with the bodies; the joint system calls it before every
    // physics step.
    void Refresh();

protected:
    // The kind of tie. Frames are in each body's space, at the anchor, X along the axis and Y
    // along SecondaryAxis().
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                              const btTransform& frameA,
                                                              const btTransform& frameB) const = 0;
    // The joint frame's Y, in this object's local space (made square to the axis).
    virtual Vec3 SecondaryAxis() const { return {0, 1, 0}; }

private:
    void Anchor(btRigidBody& a, btRigidBody* b);
    void Build(Rigidbody& own, btRigidBody& a, Rigidbody* other, btRigidBody& b);
    void Teardown();

    std::unique_ptr<btTypedConstraint> constraint_;
    PhysicsWorld* physics_ = nullptr;  // where the constraint was added

    // What the constraint was made on: the bodies, their Bullet bodies and the stamps that
    // tell a rebuilt Bullet body from the old one even at the same address.
    Ref<Rigidbody> builtOwn_, builtOther_;
    btRigidBody* builtA_ = nullptr;
    btRigidBody* builtB_ = nullptr;
    int stampA_ = -1, stampB_ = -1;
    bool builtToWorld_ = false;

    // The anchoring of the current connection, in each body's space (B: world space when
    // connected to the world).
    bool anchored_ = false;
    Ref<Rigidbody> anchoredTo_;
    bool anchoredToWorld_ = false;
    Vec3 framePosA_{0}, framePosB_{0};
    Quat frameRotA_{1, 0, 0, 0}, frameRotB_{1, 0, 0, 0};
};

}  // namespace engine
