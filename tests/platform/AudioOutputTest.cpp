/*
 * Plays a world's audio sources through SDL's mixer and checks which channels sound, how loudly
 * and whether they are paused. The fixture's tests change a source or the listener and then call
 * Frame, which ticks the world and hands it to the output; the channels are read after that,
 * because a change reaches the mixer in the output's Update. The listener's volume and pause are
 * static, so the fixture resets them before and after a test to keep one test from colouring the
 * next. The last test stands outside the fixture because it needs a driver that cannot open.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "platform/AudioOutput.h"
#include "platform/ClipSynth.h"

namespace {

// Sound through SDL's dummy driver (when no other is asked for), which mixes into nowhere.
class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 leaves a driver already named in the environment alone. This has to come
        // before the output is built, since SDL reads the variable when audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        output_ = std::make_unique<platform::AudioOutput>();
        // A skip here leaves the test body unrun, but TearDown still follows, so it must cope with
        // an output that did not open.
        if (!output_->IsOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
        engine::AudioListener::SetVolume(1);
        engine::AudioListener::SetPaused(false);
    }
    void TearDown() override {
        // Closes the output while world_ and the clips it holds are still there. The member order
        // gives the same guarantee, as output_ is declared after world_ and so is destroyed first.
        output_.reset();
        engine::AudioListener::SetVolume(1);
        engine::AudioListener::SetPaused(false);
    }
    engine::AudioSource& MakeSource(const engine::AudioClip& clip, float volume = 1, bool loop = false) {
        engine::SceneObject& o = world_.CreateObject("Speaker");
        // The source keeps the clip's address, so the clip must outlive it; the tests take theirs
        // from the world. With playOnAwake off, nothing sounds until a test calls Play.
        return o.AddComponent<engine::AudioSource>([&](engine::AudioSource& s) {
            s.clip = &clip;
            s.volume = volume;
            s.loop = loop;
            s.playOnAwake = false;
        });
    }
    const engine::AudioClip& Clip(const char* name) {
        // Sets a length but no samples, so the output has to find the sound by the clip's name. A
        // name the synth does not know gets a length of 0.
        return world_.CreateAsset<engine::AudioClip>(name, [&](engine::AudioClip& c) {
            c.duration = platform::ClipSynth::Duration(name);
        });
    }
    void Frame() {
        world_.Tick(1.0f / 60.0f);
        output_->Update(world_);
    }
    // Turns a volume from 0 to 1 into the mixer's whole-number scale, rounded to nearest: with a
    // maximum of 128, 0.4 gives 51.2 and so 51.
    static int Level(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

    engine::World world_;
    std::unique_ptr<platform::AudioOutput> output_;
};

TEST_F(AudioOutputTest, GameClipsAreRegisteredByNameWithTheirLengths) {
    for (std::string_view name : platform::ClipSynth::kNames) {
        SCOPED_TRACE(name);
        const Mix_Chunk* chunk = output_->Sound(std::string(name));
        ASSERT_NE(chunk, nullptr);
        // alen counts bytes, so dividing by the device's bytes per second gives seconds whatever
        // format the device opened with.
        const float seconds = static_cast<float>(chunk->alen) / static_cast<float>(output_->BytesPerSecond());
        EXPECT_NEAR(seconds, platform::ClipSynth::Duration(name), 0.005f);
    }
}

TEST_F(AudioOutputTest, SourcePlaysItsClipAtItsVolumeTimesTheListenersAndStops) {
    // Looping keeps the clip from running out by itself, so the final -1 can come from Stop alone.
    engine::AudioSource& source = MakeSource(Clip("win"), 0.5f, /*loop=*/true);
    engine::AudioListener::SetVolume(0.8f);
    source.Play();
    Frame();
    const int channel = output_->ChannelOf(source.InstanceId());
    ASSERT_GE(channel, 0);
    // 0.5 from the source times 0.8 from the listener is 0.4.
    EXPECT_EQ(output_->ChannelVolume(channel), Level(0.4f));

    source.volume = 1;
    engine::AudioListener::SetVolume(0.25f);
    Frame();
    EXPECT_EQ(output_->ChannelVolume(channel), Level(0.25f)) << "volumes follow while playing";
    source.mute = true;
    Frame();
    EXPECT_EQ(output_->ChannelVolume(channel), 0);

    source.Stop();
    Frame();
    EXPECT_EQ(output_->ChannelOf(source.InstanceId()), -1);
    EXPECT_EQ(output_->PlayingCount(), 0);
}

TEST_F(AudioOutputTest, PlayingAgainRestartsOnTheSameChannelAndOneShotsLayerOver) {
    // Long enough that no stall of a busy machine lets it end before the checks.
    auto& hum = world_.CreateAsset<engine::AudioClip>("hum", [](engine::AudioClip& c) {
        c.samples.assign(44100 * 5, 0.1f);
        c.duration = 5;
    });
    engine::AudioSource& source = MakeSource(Clip("fart"), 1, /*loop=*/true);
    source.Play();
    Frame();
    const int channel = output_->ChannelOf(source.InstanceId());
    // A second Play while the first still sounds must reuse the channel; a new one would leave two
    // copies running and a count of 2.
    source.Play();
    Frame();
    EXPECT_EQ(output_->ChannelOf(source.InstanceId()), channel);
    EXPECT_EQ(output_->PlayingCount(), 1) << "a source plays one clip at a time";

    // The same clip twice in one frame must give two separate sounds: the loop plus two one-shots
    // makes 3.
    source.PlayOneShot(hum, 0.5f);
    source.PlayOneShot(hum, 0.5f);
    Frame();
    EXPECT_EQ(output_->PlayingCount(), 3);
    source.Stop();
    Frame();
    EXPECT_EQ(output_->PlayingCount(), 2) << "stopping the source leaves its one-shots ringing";
}

TEST_F(AudioOutputTest, PauseBySourceAndByListener) {
    engine::AudioSource& a = MakeSource(Clip("win"), 1, true);
    engine::AudioSource& b = MakeSource(Clip("lose"), 1, true);
    a.Play();
    b.Play();
    Frame();
    // Channels are looked up after the first Frame, since a source has none until the output has
    // seen it play.
    const int ca = output_->ChannelOf(a.InstanceId()), cb = output_->ChannelOf(b.InstanceId());
    a.Pause();
    Frame();
    EXPECT_TRUE(Mix_Paused(ca));
    EXPECT_FALSE(Mix_Paused(cb));

    // The listener's pause lies over the sources' own: a channel is silent if either holds, and
    // runs again when both are lifted.
    engine::AudioListener::SetPaused(true);
    Frame();
    EXPECT_TRUE(Mix_Paused(cb));
    engine::AudioListener::SetPaused(false);
    Frame();
    EXPECT_FALSE(Mix_Paused(cb));
    EXPECT_TRUE(Mix_Paused(ca)) << "the listener's return does not undo the source's own pause";
    a.UnPause();
    Frame();
    EXPECT_FALSE(Mix_Paused(ca));
}

TEST_F(AudioOutputTest, ClipsWithTheirOwnSamplesPlayAndUnknownOnesStaySilent) {
    auto& own = world_.CreateAsset<engine::AudioClip>("tone", [](engine::AudioClip& c) {
        c.samples.assign(4410, 0.25f);
        c.duration = 0.1f;
    });
    engine::AudioSource& a = MakeSource(own, 1, true);
    // This clip has neither samples of its own nor a name the synth knows, so its source gets no
    // channel.
    engine::AudioSource& b = MakeSource(Clip("no-such-sound"), 1, true);
    a.Play();
    b.Play();
    Frame();
    EXPECT_GE(output_->ChannelOf(a.InstanceId()), 0);
    EXPECT_EQ(output_->ChannelOf(b.InstanceId()), -1);
    b.Play();
    Frame();  // asked again: still nothing, and no crash
    EXPECT_EQ(output_->PlayingCount(), 1);
}

TEST(AudioOutputSilentTest, WithoutADeviceEverythingIsHarmless) {
    // Another audio user in this process would keep the subsystem up; none is alive here.
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because the text getenv points to may change once setenv runs; saved itself serves
    // afterwards just to tell whether the variable was set.
    const std::string previous = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner block ends the output and the world before the driver variable is put back.
        platform::AudioOutput output;
        EXPECT_FALSE(output.IsOpen());
        engine::World world;
        auto& clip = world.CreateAsset<engine::AudioClip>("coin");
        world.CreateObject("Speaker").AddComponent<engine::AudioSource>([&](engine::AudioSource& s) { s.clip = &clip; });
        world.Tick(0.016f);
        output.Update(world);
        EXPECT_EQ(output.PlayingCount(), 0);
        EXPECT_FALSE(output.HasSound("coin"));
    }
    // A variable that was unset is removed rather than left empty, because SetUp's setenv would
    // keep an empty value in place of the dummy driver.
    if (saved)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
