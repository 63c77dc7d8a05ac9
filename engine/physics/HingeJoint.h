#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Lets the bodies turn about the joint's axis only, as a door or a knee does, within limits
// if asked.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minLimit = -90;  // degrees about the axis from the connected placement, -180..0
    float maxLimit = 90;   // degrees, 0..180

    // The angle about the axis, degrees, from the connected placement; 0 while not connected.
    float Angle() const;

protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;
};

}  // namespace engine
