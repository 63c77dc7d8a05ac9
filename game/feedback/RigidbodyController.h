#pragma once
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

// Relays the contacts of a rigid body's object to callback lists, so that components
// elsewhere in the hierarchy (the racer record, a ragdoll's root) can react to them; and
// switches every collider below it on or off.
class RigidbodyController : public engine::Component {
public:
    engine::CallbackList<const engine::Collision&> onCollisionEnter;
    engine::CallbackList<const engine::Collision&> onCollisionStay;
    engine::CallbackList<const engine::Collision&> onCollisionExit;
    engine::CallbackList<engine::Collider&> onTriggerEnter;
    engine::CallbackList<engine::Collider&> onTriggerStay;
    engine::CallbackList<engine::Collider&> onTriggerExit;

    // This object's rigid body, looked up at every enabling.
    engine::Rigidbody* CurrentRigidbody() const { return rb.Get(); }
    // Every collider, enabled or not, on this object and its active descendants, gathered
    // at every enabling.
    const std::vector<engine::Ref<engine::Collider>>& Colliders() const { return colliders; }

    void OnEnable() override;

    void EnableAllColliders();
    void DisableAllColliders();

    void OnCollisionEnter(const engine::Collision& collision) override { onCollisionEnter.Invoke(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { onCollisionStay.Invoke(collision); }
    void OnCollisionExit(const engine::Collision& collision) override { onCollisionExit.Invoke(collision); }
    void OnTriggerEnter(engine::Collider& other) override { onTriggerEnter.Invoke(other); }
    void OnTriggerStay(engine::Collider& other) override { onTriggerStay.Invoke(other); }
    void OnTriggerExit(engine::Collider& other) override { onTriggerExit.Invoke(other); }

private:
    void SetCollidersEnabled(bool enabled);

    engine::Ref<engine::Rigidbody> rb;
    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<engine::Collider*> found;  // kept so that enabling reuses its memory
};

}  // namespace game
