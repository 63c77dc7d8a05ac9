#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// Lets go of a joint's connected body and takes it back. Letting go leaves the joint
// holding to the world where it is; so does taking back before any letting go.
class JointDisabler : public engine::Component {
public:
    engine::Joint* CurrentJoint();
    engine::Rigidbody* LastConnectedBody() const { return lastConnectedBody.Get(); }

    void DisableJoint();
    void EnableJoint();

private:
    engine::Ref<engine::Joint> joint;
    engine::Ref<engine::Rigidbody> lastConnectedBody;
};

}  // namespace game
