/*
 * Looks up the body and colliders afresh at each enabling and switches the gathered colliders
 * together. A collider added below the object later is not switched until the next enabling
 * gathers it.
 */
#include "game/feedback/RigidbodyController.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void RigidbodyController::OnEnable() {
    rb = Owner().GetComponent<engine::Rigidbody>();
    found.clear();
    Owner().GetComponentsInChildren(found, false);
    colliders.clear();
    for (engine::Collider* c : found) colliders.emplace_back(c);
}

void RigidbodyController::EnableAllColliders() { SetCollidersEnabled(true); }
void RigidbodyController::DisableAllColliders() { SetCollidersEnabled(false); }

void RigidbodyController::SetCollidersEnabled(bool enabled) {
    // References that have become empty since the gathering are skipped.
    for (const auto& c : colliders)
        if (c) c->SetEnabled(enabled);
}

}  // namespace game
