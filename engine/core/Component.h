#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;

// A unit of behaviour on a scene object. The world calls, in this order over its life:
// Awake (when the object is first active in the hierarchy), OnEnable (at every enabling),
// Start (once, before the first Update), then every frame FixedUpdate (per fixed step),
// Update and LateUpdate, and at the end OnDisable and OnDestroy. docs/frame-order.md has
// the whole frame.
class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Ties between components are broken by this, smaller first, then by creation order.
    virtual int ExecutionOrder() const { return 0; }
    // True for a class whose frame updates change only what is seen (a progress bar's
    // markers), never anything game code reads: a world nobody sees (World::IsSeen) leaves it
    // out of its FixedUpdate, Update and LateUpdate passes.
    virtual bool OnlyShows() const { return false; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The bare versions note that the class has no work in that pass, so the world stops
    // calling them (an override that calls them has none either).
    virtual void FixedUpdate() { idlePasses_ |= kIdleFixedUpdate; }
    virtual void Update() { idlePasses_ |= kIdleUpdate; }
    virtual void LateUpdate() { idlePasses_ |= kIdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Likewise the bare contact calls: the physics stops telling a component what it ignores.
    virtual void OnTriggerEnter(Collider& /*other*/) { idleContacts_ |= kIdleTriggerEnter; }
    virtual void OnTriggerStay(Collider& /*other*/) { idleContacts_ |= kIdleTriggerStay; }
    virtual void OnTriggerExit(Collider& /*other*/) { idleContacts_ |= kIdleTriggerExit; }
    virtual void OnCollisionEnter(const Collision& /*collision*/) { idleContacts_ |= kIdleCollisionEnter; }
    virtual void OnCollisionStay(const Collision& /*collision*/) { idleContacts_ |= kIdleCollisionStay; }
    virtual void OnCollisionExit(const Collision& /*collision*/) { idleContacts_ |= kIdleCollisionExit; }

    // Bits of the contact calls found to do nothing on this component (read by the physics).
    static constexpr std::uint8_t kIdleTriggerEnter = 1, kIdleTriggerStay = 2, kIdleTriggerExit = 4,
                                  kIdleCollisionEnter = 8, kIdleCollisionStay = 16, kIdleCollisionExit = 32;
    std::uint8_t IdleContacts() const { return idleContacts_; }

    // Runs the routine at once up to its first wait; the world resumes it once per frame.
    // It ends when this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle bookkeeping, read by the world.
    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }
    std::uint64_t Serial() const { return serial_; }

private:
    friend class World;
    friend class SceneObject;
    static constexpr std::uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
    SceneObject* owner_ = nullptr;
    std::uint64_t serial_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    std::uint8_t idlePasses_ = 0;   // kIdle* bits of the passes found to have nothing to do
    std::uint8_t listedPasses_ = 0;  // the world's pass lists it is on, by the same bits
    std::uint8_t idleContacts_ = 0;  // kIdleTrigger* and kIdleCollision* bits
    std::size_t worldSlot_ = ~std::size_t{0};  // its place in the world's list of components
};

}  // namespace engine
