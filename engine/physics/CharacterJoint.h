#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// A ball joint with limits, for the limbs of a ragdoll: it twists about the axis and swings
// the axis within a cone.
class CharacterJoint : public Joint {
public:
    Vec3 swingAxis{0, 1, 0};  // in this object's local space, square to the axis
    float twistLimit = 20;    // degrees of twist about the axis, either way
    float swing1Limit = 40;   // degrees of swing about swingAxis, either way
    float swing2Limit = 40;   // degrees of swing about the third axis, either way

protected:
    Vec3 SecondaryAxis() const override { return swingAxis; }
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;
};

}  // namespace engine
