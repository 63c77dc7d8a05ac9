/*
 * Checks a component that starts and stops an audio source with a volume fade instead of a hard
 * cut. The volume set on the source is the level to reach, and a fade takes 0.2 s, so running 0.1
 * s lands half way. Play and Stop change the component's own playing state at once, while the
 * source goes on sounding until a fade-out is over. The tests compare the two states and the
 * volume along the way.
 */
#include "game/feedback/SmoothAudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

namespace game {
namespace {

// A looping engine hum at volume 0.8; frames of 0.05 s. Fades use the service's default ease.
struct SmoothAudioSourceTest : ::testing::Test {
    engine::World world;
    engine::AudioClip& hum = world.CreateAsset<engine::AudioClip>("Hum", [](engine::AudioClip& c) { c.duration = 2; });
    engine::SceneObject& object = world.CreateObject("Engine");
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>([&](engine::AudioSource& s) {
        s.clip = &hum;
        s.loop = true;
        s.volume = 0.8f;
        s.playOnAwake = false;
    });
    SmoothAudioSource& smooth = object.AddComponent<SmoothAudioSource>();

    SmoothAudioSourceTest() { world.Tick(0.05f); }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so that a quotient just under 2 does not
        // lose a frame in the cast.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) world.Tick(0.05f);
    }
    static float Eased(float t) { return engine::ease::Evaluate(engine::Ease::OutQuad, t); }
};

TEST_F(SmoothAudioSourceTest, PlayStartsTheSoundAndFadesInFromZero) {
    EXPECT_FLOAT_EQ(smooth.VolumeToReach(), 0.8f);
    smooth.Play();
    EXPECT_TRUE(smooth.IsPlaying());
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.volume, 0);
    Run(0.1f);
    // OutQuad gives 0.75 at half time, so the volume is about 0.6 here, not 0.4.
    EXPECT_NEAR(source.volume, 0.8f * Eased(0.5f), 1e-4f);
    Run(0.1f);
    EXPECT_FLOAT_EQ(source.volume, 0.8f);
}

TEST_F(SmoothAudioSourceTest, StopFadesOutFromTheFullVolumeThenStops) {
    smooth.Play();
    Run(0.1f);  // half way in
    smooth.Stop();
    EXPECT_FALSE(smooth.IsPlaying());  // at once
    // The volume jumps from about 0.6 up to 0.8, since the fade-out starts from the full level and
    // not from where the fade-in had got to.
    EXPECT_FLOAT_EQ(source.volume, 0.8f);
    Run(0.1f);
    EXPECT_NEAR(source.volume, 0.8f * (1 - Eased(0.5f)), 1e-4f);
    EXPECT_TRUE(source.IsPlaying());
    Run(0.1f);
    EXPECT_FLOAT_EQ(source.volume, 0);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SmoothAudioSourceTest, PlayWhilePlayingAndStopWhileStoppedDoNothing) {
    smooth.Stop();
    EXPECT_FLOAT_EQ(source.volume, 0.8f);
    smooth.Play();
    Run(0.1f);
    smooth.Play();  // the fade-in goes on undisturbed
    EXPECT_NEAR(source.volume, 0.8f * Eased(0.5f), 1e-4f);
    Run(0.1f);
    EXPECT_FLOAT_EQ(source.volume, 0.8f);
}

TEST_F(SmoothAudioSourceTest, PlaySoonAfterStopCancelsThePendingStop) {
    smooth.Play();
    Run(0.2f);
    smooth.Stop();
    Run(0.1f);
    smooth.Play();
    EXPECT_FLOAT_EQ(source.volume, 0);  // fades in from 0 again
    // Runs well past the moment, 0.1 s from here, when the cancelled fade-out would have stopped
    // the source.
    Run(0.4f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.volume, 0.8f);
}

TEST_F(SmoothAudioSourceTest, AnInactiveObjectFadesButNeverStartsTheSound) {
    object.SetActive(false);
    smooth.Play();
    EXPECT_TRUE(smooth.IsPlaying());
    EXPECT_FALSE(source.IsPlaying());
    Run(0.2f);
    EXPECT_FLOAT_EQ(source.volume, 0.8f);
}

}  // namespace
}  // namespace game
