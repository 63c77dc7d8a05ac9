#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {
// Bullet hinges turn about their frame's Z: the same frame with its axes turned round so
// that Z is the joint's axis (X).
btTransform AxisAlongZ(const btTransform& frame) {
    const btMatrix3x3& m = frame.getBasis();
    btTransform out = frame;
    out.getBasis().setValue(m[0][1], m[0][2], m[0][0], m[1][1], m[1][2], m[1][0], m[2][1], m[2][2], m[2][0]);
    return out;
}
}  // namespace

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const {
    auto hinge = std::make_unique<btHingeConstraint>(a, b, AxisAlongZ(frameA), AxisAlongZ(frameB));
    if (useLimits) hinge->setLimit(glm::radians(minLimit), glm::radians(maxLimit));
    return hinge;
}

float HingeJoint::Angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(NativeConstraint());
    return hinge ? glm::degrees(static_cast<float>(hinge->getHingeAngle())) : 0.0f;
}

}  // namespace engine
