#pragma once
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class CameraBrain;
class VirtualCamera;
class World;

// Keeps the live virtual cameras and the brains of a world, and runs the brains after
// LateUpdate, when every target has moved for the frame.
class VirtualCameraSystem : public WorldSystem {
public:
    explicit VirtualCameraSystem(World& world);

    // The live camera of highest priority (the newest of equals), or null.
    VirtualCamera* Best();
    const std::vector<VirtualCamera*>& Cameras() const { return cameras_; }

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    void AfterLateUpdate() override;

private:
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    unsigned serial_ = 0;
};

}  // namespace engine
