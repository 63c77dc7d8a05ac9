#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/constants.hpp>

namespace engine {

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                                  const btTransform& frameA,
                                                                  const btTransform& frameB) const {
    auto joint = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    // Bullet twists about the frame's X; its first swing span turns about Z, its second
    // about Y (our swingAxis).
    joint->setLimit(glm::radians(swing2Limit), glm::radians(swing1Limit), glm::radians(twistLimit));
    return joint;
}

}  // namespace engine
