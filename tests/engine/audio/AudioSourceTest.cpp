/*
 * Checks how an audio source keeps its playback time and which requests the audio system publishes
 * for it. Playing, pausing or switching off a source changes its own state at once, while the
 * matching requests appear when the frame ends and last until the next one. Ticks of 0.1 s drive
 * both. The listener's volume and pause are shared by all worlds, so they are put back after each
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct AudioSourceTest : ::testing::Test {
    World world;
    AudioClip& clip = world.CreateAsset<AudioClip>("whoosh", [](AudioClip& c) { c.duration = 0.5f; });

    // These settings are static and outlive the world; a test that left the listener paused would
    // stop the sources of the tests after it.
    ~AudioSourceTest() override {
        AudioListener::SetVolume(1);
        AudioListener::SetPaused(false);
    }
    AudioSource& Source(bool playOnAwake = false, bool loop = false, float pitch = 1) {
        return world.CreateObject("speaker").AddComponent<AudioSource>([&](AudioSource& s) {
            s.clip = &clip;
            s.playOnAwake = playOnAwake;
            s.loop = loop;
            s.pitch = pitch;
        });
    }
    // Frames of 0.1 s of real time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.1f);
    }
    // Reduces the requests of the last finished frame to their kinds, in order, so that a test can
    // compare the whole list at once.
    std::vector<AudioRequest::Kind> Kinds() {
        std::vector<AudioRequest::Kind> out;
        for (const AudioRequest& r : world.System<AudioSystem>().Requests()) out.push_back(r.kind);
        return out;
    }
};

TEST_F(AudioSourceTest, ANonLoopingClipStopsAfterItsDurationInRealTime) {
    struct Case {
        float pitch, timeScale;
        int framesStillPlaying, framesDone;  // of 0.1 s
    };
    // The clip lasts 0.5 s divided by the pitch: 0.25 s at pitch 2, so it still plays after 2
    // frames and is done after 3. Where the end falls on a frame, that frame is not checked, as
    // rounding could tip it either way.
    const Case cases[] = {
        {1, 1, 4, 6},
        {1, 0, 4, 6},    // the time scale does not slow sound
        {2, 1, 2, 3},    // twice as fast
        {0.5f, 1, 9, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", time scale " << c.timeScale);
        World w;
        w.GetTime().SetTimeScale(c.timeScale);
        AudioSource& s = w.CreateObject("speaker").AddComponent<AudioSource>([&](AudioSource& a) {
            a.clip = &clip;
            a.playOnAwake = false;
            a.pitch = c.pitch;
        });
        s.Play();
        for (int i = 0; i < c.framesStillPlaying; ++i) w.Tick(0.1f);
        EXPECT_TRUE(s.IsPlaying());
        for (int i = c.framesStillPlaying; i < c.framesDone; ++i) w.Tick(0.1f);
        EXPECT_FALSE(s.IsPlaying());
        EXPECT_EQ(s.PlaybackTime(), 0);
    }
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAround) {
    AudioSource& s = Source(false, true);
    s.Play();
    Frames(7);
    EXPECT_TRUE(s.IsPlaying());
    // After 0.7 s of a 0.5 s clip, the position is 0.2 s into the second round.
    EXPECT_NEAR(s.PlaybackTime(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, PausingHoldsThePlaybackPosition) {
    AudioSource& s = Source();
    s.Play();
    Frames(2);
    s.Pause();
    Frames(10);
    // A paused source still counts as playing; only its position stands still.
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.PlaybackTime(), 0.2f, 1e-4f);
    s.UnPause();
    AudioListener::SetPaused(true);
    Frames(10);
    EXPECT_NEAR(s.PlaybackTime(), 0.2f, 1e-4f) << "a paused listener holds every source";
    AudioListener::SetPaused(false);
    // From 0.2 s another 0.4 s passes the end at 0.5 s, so the clip finishes only because both
    // pauses kept its position.
    Frames(4);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, RequestsArePublishedOnceAtTheEndOfTheirFrame) {
    AudioSource& s = Source(true);  // plays as it is enabled
    const AudioClip& pop = world.CreateAsset<AudioClip>("pop", [](AudioClip& c) { c.duration = 0.1f; });
    s.volume = 0.8f;
    s.PlayOneShot(pop, 0.5f);
    EXPECT_TRUE(Kinds().empty()) << "nothing is published before the frame ends";
    Frames(1);
    ASSERT_EQ(Kinds(), (std::vector<AudioRequest::Kind>{AudioRequest::Kind::PLAY, AudioRequest::Kind::PLAY_ONE_SHOT}));
    // This refers to an entry in the system's own list, which changes with every frame, so it is
    // read before the next tick.
    const AudioRequest& shot = world.System<AudioSystem>().Requests()[1];
    EXPECT_EQ(shot.clip, &pop);
    // The source's volume times the shot's own: 0.8 × 0.5.
    EXPECT_FLOAT_EQ(shot.volume, 0.4f);
    EXPECT_EQ(shot.sourceId, s.InstanceId());
    EXPECT_TRUE(s.IsPlaying()) << "a one-shot does not count as the source playing";
    // Switching the object off stops the source and takes it off the system's list. The STOP is
    // published for one frame only.
    s.Owner().SetActive(false);
    Frames(1);
    EXPECT_EQ(Kinds(), (std::vector<AudioRequest::Kind>{AudioRequest::Kind::STOP}));
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(world.System<AudioSystem>().Sources().empty());
    Frames(1);
    EXPECT_TRUE(Kinds().empty());
}

TEST_F(AudioSourceTest, AnInactiveSourceDoesNotPlay) {
    AudioSource& s = Source();
    s.Owner().SetActive(false);
    // Playing an inactive source is ignored: it neither marks the source as playing nor queues a
    // request.
    s.Play();
    Frames(1);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(Kinds().empty());
}

TEST_F(AudioSourceTest, TheHeardVolumeFollowsMuteAndTheListener) {
    AudioSource& s = Source();
    s.volume = 1.5f;
    // The volume field may hold 1.5, but what is heard is limited to 1. The listener's volume is
    // limited as it is set, so -3 becomes 0.
    EXPECT_FLOAT_EQ(s.EffectiveVolume(), 1);
    AudioListener::SetVolume(-3);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
    AudioListener::SetVolume(0.5f);
    s.volume = 0.5f;
    // Source and listener volumes multiply, 0.5 × 0.5, and mute overrides the result without
    // changing either.
    EXPECT_FLOAT_EQ(s.EffectiveVolume(), 0.25f);
    s.mute = true;
    EXPECT_FLOAT_EQ(s.EffectiveVolume(), 0);
}

}  // namespace
