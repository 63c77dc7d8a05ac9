#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Transform;
}

namespace game {

// Keeps its object at a fixed world offset from another object, per axis, and can copy that
// object's rotation, per Euler axis. Follows every frame, or every fixed step.
class OffsetFollower : public engine::Component {
public:
    engine::Ref<engine::SceneObject> toFollow;  // the target
    bool followOnStart = true;  // take the offset and start following before the first frame
    bool onFixedUpdate = false; // follow in fixed steps instead of frames
    bool followPosition = true;
    bool freezePosX = false;    // a frozen axis keeps the follower's own value
    bool freezePosY = false;
    bool freezePosZ = false;
    bool followRotation = false;
    bool freezeRotX = false;    // a frozen Euler angle keeps the follower's own
    bool freezeRotY = false;
    bool freezeRotZ = false;

    engine::Vec3 Offset() const { return offset; }
    bool IsFollowing() const { return isFollowing; }

    // Takes the offset to `target` from the current places (zero for none); following goes on
    // or stays stopped as it was.
    void SetFollow(engine::Transform* target);
    void Continue() { isFollowing = true; }
    void Stop() { isFollowing = false; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Follow();

    engine::Vec3 offset{0};
    bool isFollowing = false;
};

}  // namespace game
