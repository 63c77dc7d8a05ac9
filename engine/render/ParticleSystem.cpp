#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::ReserveParticles() {
    particles_.resize(static_cast<std::size_t>(maxParticles > 0 ? maxParticles : 0));
    // A smaller pool loses the particles beyond its new end.
    count_ = std::min(count_, static_cast<int>(particles_.size()));
}

void ParticleSystem::Awake() {
    ReserveParticles();
    // Effects draw from a generator of their own, so they never shift gameplay draws.
    rng_ = randomSeed ? randomSeed : static_cast<std::uint32_t>(InstanceId() * 2654435761u) | 1u;
}

void ParticleSystem::OnEnable() {
    GetWorld().System<RenderScene>().Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
    GetWorld().System<RenderScene>().Remove(*this);
}

float ParticleSystem::Next01() {
    // xorshift32: small, fast, and good enough for sparks.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    paused_ = false;
    // While already playing, a call only lifts a pause; the cycle time and the emission carry are
    // kept.
    if (playing_) return;
    playing_ = true;
    cycleRunning_ = true;
    time_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    cycleRunning_ = false;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() { count_ = 0; }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (count_ >= static_cast<int>(particles_.size())) return;  // the pool is full: drop it
    Particle& p = particles_[static_cast<std::size_t>(count_++)];
    Vec3 dir;
    Vec3 start;
    if (shape == Shape::SPHERE) {
        // Picking z evenly, then an angle around it, spreads directions evenly over the sphere.
        // The cube root below does the same for the volume, which would otherwise crowd at the
        // centre.
        float z = Next01() * 2 - 1;
        float a = Next01() * 2 * std::numbers::pi_v<float>;
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
        start = dir * (shapeRadius * std::cbrt(Next01()));
    } else {
        // A cone around +Z: a start point on the base disc, leaning out by up to shapeAngle.
        float a = Next01() * 2 * std::numbers::pi_v<float>;
        // The square root spreads points evenly over the disc. The same d sets the lean, so with a
        // 25 degree cone a particle starting halfway out leans 12.5 degrees.
        float d = std::sqrt(Next01());
        Vec3 radial(std::cos(a), std::sin(a), 0);
        start = radial * (shapeRadius * d);
        float lean = glm::radians(shapeAngle) * d;
        dir = radial * std::sin(lean) + Vec3(0, 0, std::cos(lean));
    }
    p.velocity = dir * startSpeed;
    p.position = start;
    // World-space particles are placed once, at birth, and don't follow the object afterwards.
    if (simulationSpace == SimulationSpace::WORLD) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(start);
        p.velocity = t.TransformDirection(p.velocity);
    }
    p.startColor = p.color = startColor;
    p.startSize = p.size = startSize;
    p.age = 0;
    p.lifetime = startLifetime > 0 ? startLifetime : 1e-4f;
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0 || !IsAlive()) return;  // idle: nothing to move, nothing to emit
    if (count_ > 0) StepParticles(dt);
    if (!playing_) return;
    if (cycleRunning_) {
        float emitTime = dt;
        time_ += dt;
        if (time_ >= duration) {
            if (looping) {
                time_ = duration > 0 ? std::fmod(time_, duration) : 0;
            } else {
                emitTime -= time_ - duration;  // only the part inside the cycle emits
                time_ = duration;
                cycleRunning_ = false;
            }
        }
        if (emissionEnabled && rateOverTime > 0) {
            emitCarry_ += rateOverTime * emitTime;
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
        }
    }
    if (!cycleRunning_ && count_ == 0) playing_ = false;
}

void ParticleSystem::StepParticles(float dt) {
    Vec3 gravity(0, -kGravity * gravityModifier, 0);
    if (simulationSpace == SimulationSpace::LOCAL) gravity = GetTransform().InverseTransformDirection(gravity);
    // What every particle takes alike, worked out once; the settings are read into locals so
    // the particles' own writes do not make them read again for each one.
    const Vec3 pull = gravity * dt;
    const float grow = endSizeMultiplier - 1;
    const bool fade = fadeOut;
    Particle* const all = particles_.data();
    int count = count_;
    for (int i = 0; i < count;) {
        Particle& p = all[i];
        const float age = p.age + dt;
        if (age >= p.lifetime) {
            p = all[--count];  // the last one fills the hole
            continue;
        }
        p.age = age;
        p.velocity += pull;
        p.position += p.velocity * dt;
        const float life = age / p.lifetime;
        p.size = p.startSize * (1 + grow * life);
        p.color = p.startColor;
        if (fade) p.color.a *= 1 - life;
        ++i;
    }
    count_ = count;
}

}  // namespace engine
