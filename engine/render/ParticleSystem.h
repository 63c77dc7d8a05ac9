#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Particle.h"

namespace engine {

// Emits and moves simple particles. The particle pool is sized once (maxParticles) when
// the component wakes, so playing never allocates. The render scene steps live systems
// after LateUpdate.
//
// Playing: Play starts a cycle of `duration` seconds (repeated when looping); while playing
// and emissionEnabled, `rateOverTime` particles per second are emitted. Stop ends the
// playing; particles already emitted live out their lifetime (or Stop(true) clears them).
// A non-looping system stops playing by itself once its cycle is over and its last
// particle has died. Emit(n) emits at once, playing or not.
class ParticleSystem : public Component {
public:
    enum class SimulationSpace { LOCAL, WORLD };
    enum class Shape { CONE, SPHERE };

    float duration = 5;          // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;     // plays whenever the object is enabled
    float startLifetime = 5;     // seconds
    float startSpeed = 5;        // units per second
    float startSize = 1;         // world units
    Color startColor{};
    float gravityModifier = 0;   // times the world's gravity (9.81 down)
    float endSizeMultiplier = 1; // size at the end of a life, times startSize
    bool fadeOut = false;        // alpha falls to 0 over a life
    bool emissionEnabled = true;
    float rateOverTime = 10;     // particles per second
    int maxParticles = 1000;
    Shape shape = Shape::CONE;
    float shapeAngle = 25;       // degrees, cone half-angle around +Z
    float shapeRadius = 1;       // world units, where particles start
    SimulationSpace simulationSpace = SimulationSpace::LOCAL;
    bool useUnscaledTime = false;
    std::uint32_t randomSeed = 0;  // 0: seeded from the instance id
    std::shared_ptr<Material> material;

    // Sizes the particle pool to maxParticles now rather than when the component wakes: for
    // effects that wait dormant in an object pool, whose first play would otherwise allocate.
    void ReserveParticles();
    void Play();
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    void Emit(int count);
    // Advances the particles and the emission by `dt` seconds.
    void Simulate(float dt);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return playing_ && !paused_ && cycleRunning_ && emissionEnabled; }
    bool IsAlive() const { return playing_ || count_ > 0; }
    int ParticleCount() const { return count_; }
    float Time() const { return time_; }  // seconds into the current cycle
    // The live particles are the first ParticleCount() entries.
    const std::vector<Particle>& Particles() const { return particles_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Next01();
    void EmitOne();
    void StepParticles(float dt);  // ages, moves, sizes and fades the live particles

    std::vector<Particle> particles_;
    int count_ = 0;
    float time_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool cycleRunning_ = false;
    std::uint32_t rng_ = 1;
};

}  // namespace engine
