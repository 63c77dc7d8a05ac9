/*
 * Checks how a particle system emits, ages, stops and restarts as the world's clock advances. Time
 * moves through Run, which ticks the world in fixed frames, so the expected counts follow from
 * rate and lifetime. Make supplies default settings and lets a test override them before the
 * component wakes. Bursts through Emit need neither a tick nor a playing system.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"

using namespace engine;

namespace {

// At the default rate of 10 per second, one frame of 0.1 seconds emits one particle, so counts can
// be read as frames.
constexpr float kFrame = 0.1f;

struct ParticleSystemTest : ::testing::Test {
    World world;
    SceneObject& object = world.CreateObject("Fart");

    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& init = {}) {
        return object.AddComponent<ParticleSystem>([&](ParticleSystem& p) {
            p.rateOverTime = 10;
            p.startLifetime = 100;
            // Runs after the defaults and so wins over them. It has to happen inside the callback,
            // since playOnAwake is of no use once the component is awake.
            if (init) init(p);
        });
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
};

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyPerSecond) {
    ParticleSystem& ps = Make();
    EXPECT_TRUE(ps.IsPlaying()) << "plays on awake";
    Run(10);
    EXPECT_EQ(ps.ParticleCount(), 10);
    Run(5);
    EXPECT_EQ(ps.ParticleCount(), 15);
}

TEST_F(ParticleSystemTest, ANonLoopingCycleEmitsOnlyWithinItsDuration) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.5f;
        p.startLifetime = 1;
    });
    // Ten frames make 1 second: emission ended at 0.5 with 5 particles, and the oldest has not yet
    // lived its full second.
    Run(10);
    EXPECT_EQ(ps.ParticleCount(), 5);
    EXPECT_TRUE(ps.IsPlaying()) << "its particles still live";
    EXPECT_FALSE(ps.IsEmitting());
    // Six more frames reach 1.6 seconds, past the last death, due by 0.5 + 1 = 1.5.
    Run(6);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndTheEmissionSwitchHoldsBack) {
    // A lifetime between four and five frames keeps deaths away from a frame boundary: all five
    // particles live after five frames, and the sixth ends the oldest.
    ParticleSystem& ps = Make([](ParticleSystem& p) { p.startLifetime = 0.45f; });
    Run(5);
    ASSERT_EQ(ps.ParticleCount(), 5);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    Run(1);
    EXPECT_EQ(ps.ParticleCount(), 4) << "no new ones; the oldest died";
    EXPECT_TRUE(ps.IsAlive());
    Run(5);
    EXPECT_EQ(ps.ParticleCount(), 0);

    ps.Play();
    ps.emissionEnabled = false;
    Run(5);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying());
    // The frames spent switched off build up no backlog: two frames from here give 2 particles,
    // not 7.
    ps.emissionEnabled = true;
    Run(2);
    EXPECT_EQ(ps.ParticleCount(), 2);
    // Passing true removes the living particles at once, where the plain Stop above let them run
    // out.
    ps.Stop(true);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitBurstsAtOnceUpToThePoolSize) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.maxParticles = 8;
        p.startColor = {1, 0, 0, 1};
        p.startSize = 0.3f;
    });
    EXPECT_FALSE(ps.IsPlaying());
    ps.Emit(5);
    EXPECT_EQ(ps.ParticleCount(), 5);
    // Only 3 places are left in the pool of 8, so 2 of these 5 are dropped.
    ps.Emit(5);
    EXPECT_EQ(ps.ParticleCount(), 8);
    EXPECT_EQ(ps.Particles().size(), 8u) << "the pool never grows";
    Run(1);
    EXPECT_EQ(ps.ParticleCount(), 8) << "not playing: nothing more is emitted";
    EXPECT_EQ(ps.Particles()[0].color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(ps.Particles()[0].size, 0.3f);
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.simulationSpace = ParticleSystem::SimulationSpace::WORLD;
        // Without speed or spawn radius the particle stays exactly where the emitter stood at the
        // burst.
        p.startSpeed = 0;
        p.shapeRadius = 0;
    });
    object.GetTransform().SetPosition({5, 0, 0});
    ps.Emit(1);
    object.GetTransform().SetPosition({50, 0, 0});
    Run(1);
    EXPECT_EQ(ps.Particles()[0].position, Vec3(5, 0, 0));
}

TEST_F(ParticleSystemTest, DisablingClearsAndEnablingPlaysAgain) {
    ParticleSystem& ps = Make();
    Run(3);
    object.SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(world.System<RenderScene>().ParticleSystems().empty());
    object.SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(world.System<RenderScene>().ParticleSystems().size(), 1u);
}

TEST_F(ParticleSystemTest, ADormantSystemSizesItsPoolWhenAskedAndKeepsItWhenItWakes) {
    object.SetActive(false);  // as a copy waiting in an object pool
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.maxParticles = 12;
        p.ReserveParticles();
    });
    ASSERT_EQ(ps.Particles().size(), 12u) << "sized before the component ever woke";
    // The buffer's address is kept to show that neither waking nor an oversized burst allocates a
    // new pool.
    const Particle* storage = ps.Particles().data();
    object.SetActive(true);
    ps.Emit(20);
    EXPECT_EQ(ps.ParticleCount(), 12);
    EXPECT_EQ(ps.Particles().data(), storage) << "waking and emitting reuse the reserved pool";
}

}  // namespace
