#pragma once
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// Once the camera brains (order 0) have moved the camera for the frame, poses the animators
// culling their pose that the camera now sees but did not see before LateUpdate (a cut, a
// quick turn), so that the picture drawn shows them as they are.
class AnimatorLatePass final : public WorldSystem {
public:
    explicit AnimatorLatePass(World& world) : world_(world) {}
    int Order() const override { return 50; }
    void AfterLateUpdate() override;

private:
    World& world_;
};

}  // namespace engine
