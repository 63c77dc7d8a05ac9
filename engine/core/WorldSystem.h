#pragma once

namespace engine {

class Scene;

// A part of the engine that the world steps along with the components: physics, drawing,
// audio, the camera brain. Each phase is called at its place in the frame
// (docs/frame-order.md).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Systems run in this order within each phase, smaller first, then by creation.
    virtual int Order() const { return 0; }
    virtual void FixedStep(float /*dt*/) {}   // after every component's FixedUpdate
    virtual void AfterUpdate() {}             // after routines and tweens, before LateUpdate
    virtual void AfterLateUpdate() {}         // after LateUpdate: the frame's last look at the scene
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
