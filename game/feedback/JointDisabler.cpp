/*
 * Detaches a joint by remembering its connected body and clearing it, and reattaches it by writing
 * the remembered body back. Without a joint, both do nothing.
 */
#include "game/feedback/JointDisabler.h"

#include "game/util/TransformExtensions.h"

namespace game {

engine::Joint* JointDisabler::CurrentJoint() { return TransformExtensions::CachedComponent(GetTransform(), joint); }

void JointDisabler::DisableJoint() {
    engine::Joint* j = CurrentJoint();
    if (!j) return;
    // Read before the next line clears it, since EnableJoint restores from this copy.
    lastConnectedBody = j->ConnectedBody();
    j->SetConnectedBody(nullptr);
}

void JointDisabler::EnableJoint() {
    if (engine::Joint* j = CurrentJoint()) j->SetConnectedBody(lastConnectedBody.Get());
}

}  // namespace game
