#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Camera;
class Light;
class ParticleSystem;
class Renderer;
class World;

// The drawing state of a world: every enabled camera, renderer, light and particle system
// on an active object, in the order they were enabled. Components add themselves in
// OnEnable and leave in OnDisable, so the lists never hold a dead component. A renderer
// reads these lists after the frame; this system also steps the particle systems after
// LateUpdate.
class RenderScene : public WorldSystem {
public:
    explicit RenderScene(World& world);

    Color ambientLight{0.4f, 0.4f, 0.45f, 1};
    Color fogColor{0.8f, 0.9f, 1, 1};
    bool fog = false;
    float fogStart = 50;   // world units from the camera
    float fogEnd = 300;
    Color waterColor{0.15f, 0.55f, 0.8f, 0.9f};  // the sea, alpha its opacity

    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<Renderer*>& Renderers() const { return renderers_; }
    const std::vector<Light*>& Lights() const { return lights_; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_; }

    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);

    void AfterLateUpdate() override;

private:
    World& world_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
