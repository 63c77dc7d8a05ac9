/*
 * Moves its object along with a target by adding a stored world offset to the target's position,
 * and can copy its rotation too. SetFollow records the target and the offset together, and Follow
 * applies them from either Update or FixedUpdate, as onFixedUpdate selects.
 */
#include "game/feedback/OffsetFollower.h"

#include "engine/core/Transform.h"

namespace game {

void OffsetFollower::Start() {
    if (!followOnStart) return;
    // Passing the target already set back through SetFollow measures the offset from the places at
    // start-up.
    SetFollow(toFollow ? &toFollow->GetTransform() : nullptr);
    isFollowing = true;
}

void OffsetFollower::SetFollow(engine::Transform* target) {
    toFollow = target ? &target->Owner() : nullptr;
    offset = target ? GetTransform().Position() - target->Position() : engine::Vec3(0);
}

void OffsetFollower::Update() {
    if (!onFixedUpdate) Follow();
}

void OffsetFollower::FixedUpdate() {
    if (onFixedUpdate) Follow();
}

void OffsetFollower::Follow() {
    if (!isFollowing) return;
    engine::SceneObject* target = toFollow.Get();
    // A target that is gone leaves the object where it is, still marked as following.
    if (!target) return;
    engine::Transform& self = GetTransform();
    const engine::Transform& other = target->GetTransform();
    if (followPosition) {
        const engine::Vec3 current = self.Position();
        engine::Vec3 p = other.Position() + offset;
        // With target (5, 1, 3), offset (0, 2, 0) and Y frozen at an own height of 4, the result
        // is (5, 4, 3).
        if (freezePosX) p.x = current.x;
        if (freezePosY) p.y = current.y;
        if (freezePosZ) p.z = current.z;
        self.SetPosition(p);
    }
    if (followRotation) {
        const engine::Vec3 own = self.EulerAngles();
        engine::Vec3 e = other.EulerAngles();
        if (freezeRotX) e.x = own.x;
        if (freezeRotY) e.y = own.y;
        if (freezeRotZ) e.z = own.z;
        self.SetRotation(engine::math::Euler(e));
    }
}

}  // namespace game
