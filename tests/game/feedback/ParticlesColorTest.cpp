/*
 * Checks two particle helpers on one small hierarchy: a root, an active child and an inactive
 * child, each with its own particle system. ParticlesColor searches the hierarchy once at start-up
 * and recolours what it found, while ParticlesStopper acts only on the systems listed in its
 * particles field.
 */
#include "game/feedback/ParticlesColor.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/feedback/ParticlesStopper.h"

namespace game {
namespace {

constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

struct ParticlesTest : ::testing::Test {
    engine::World world;
    engine::SceneObject& root = world.CreateObject("Puff");
    engine::ParticleSystem& own = root.AddComponent<engine::ParticleSystem>();
    engine::SceneObject& child = world.CreateObject("Sparks", &root.GetTransform());
    engine::ParticleSystem& sparks = child.AddComponent<engine::ParticleSystem>();
    engine::SceneObject& hidden = world.CreateObject("Hidden", &root.GetTransform());
    engine::ParticleSystem& off = hidden.AddComponent<engine::ParticleSystem>();

    // Switched off before any component starts, so the search at start-up passes it by.
    ParticlesTest() { hidden.SetActive(false); }
};

TEST_F(ParticlesTest, ColoursTheSystemsOfTheObjectAndItsActiveDescendants) {
    auto& colour = root.AddComponent<ParticlesColor>([](ParticlesColor& c) { c.color = kGreen; });
    world.Tick(0.02f);
    EXPECT_EQ(own.startColor, kGreen);
    EXPECT_EQ(sparks.startColor, kGreen);
    EXPECT_EQ(off.startColor, kWhite);

    // The systems found first are kept: one shown later is not coloured.
    hidden.SetActive(true);
    colour.UpdateColor(engine::Color{1, 0, 0, 1});
    EXPECT_EQ(sparks.startColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(off.startColor, kWhite);
}

TEST_F(ParticlesTest, StopperSwitchesEmissionAndLeavesLiveParticles) {
    auto& stopper = root.AddComponent<ParticlesStopper>([&](ParticlesStopper& s) { s.particles = {&own, &sparks}; });
    world.Tick(0.02f);
    own.Emit(5);
    stopper.StopParticles();
    EXPECT_FALSE(own.emissionEnabled);
    EXPECT_FALSE(sparks.emissionEnabled);
    // Not in the stopper's list, so it keeps emitting although it belongs to the same hierarchy.
    EXPECT_TRUE(off.emissionEnabled);
    // Stopping ends new emission only; the five particles already out are not cleared.
    EXPECT_EQ(own.ParticleCount(), 5);
    stopper.StartParticles();
    EXPECT_TRUE(own.emissionEnabled);
    EXPECT_TRUE(sparks.emissionEnabled);
}

}  // namespace
}  // namespace game
