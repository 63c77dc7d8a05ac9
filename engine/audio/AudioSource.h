#pragma once
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays a clip. It keeps the playback state the mixer follows: a non-looping clip stops by
// itself once it has played its duration (divided by the pitch) in real time, whatever the
// time scale. Disabling the source stops it; with playOnAwake it plays at every enabling.
class AudioSource final : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;  // 0..1 (clamped when heard)
    float pitch = 1.0f;   // playback speed; 2 plays an octave higher in half the time
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever plays, at volume * volumeScale; IsPlaying ignores it.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    float PlaybackTime() const { return time_; }  // seconds into the clip
    void SetPlaybackTime(float seconds);
    // What the mixer should play it at: 0 when muted, else volume times the listener's.
    float EffectiveVolume() const;

    // Moves playback on to the real time `now` (seconds); the audio system calls it.
    void Advance(float now);

    void OnEnable() override;
    void OnDisable() override;

private:
    float Now() const;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    float clock_ = 0;  // real time up to which playback has been counted
};

}  // namespace engine
