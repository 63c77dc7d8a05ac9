#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

// Every axis of a six-axis joint locked. (Bullet's own fixed constraint, on its newer
// six-axis joint, was seen to let a body hung off a moving one settle a few degrees off.)
std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const {
    auto joint = std::make_unique<btGeneric6DofConstraint>(a, b, frameA, frameB, /*useLinearReferenceFrameA*/ true);
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    joint->setAngularLowerLimit(btVector3(0, 0, 0));
    joint->setAngularUpperLimit(btVector3(0, 0, 0));
    return joint;
}

}  // namespace engine
