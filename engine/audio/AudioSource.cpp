/*
 * Tracks how far a source has played and tells the mixer about changes through requests queued on
 * the audio system. Playback time moves on in Advance, by the real time elapsed since clock_, so
 * Play and UnPause restart that clock. Enabling registers the source before it may play, and
 * disabling stops it before it unregisters.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

float AudioSource::Now() const { return GetWorld().GetTime().UnscaledTime(); }

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + Owner().Name() + "' cannot play while disabled.");
        return;
    }
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    clock_ = Now();
    AudioRequest r;
    r.kind = AudioRequest::Kind::PLAY;
    r.sourceId = InstanceId();
    r.clip = clip;
    r.pitch = pitch;
    r.loop = loop;
    GetWorld().System<AudioSystem>().Enqueue(r);
}

void AudioSource::Stop() {
    if (!playing_ && !paused_) return;
    playing_ = paused_ = false;
    time_ = 0;
    AudioRequest r;
    r.kind = AudioRequest::Kind::STOP;
    r.sourceId = InstanceId();
    if (AudioSystem* s = GetWorld().FindSystem<AudioSystem>()) s->Enqueue(r);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    // Counts the time since the last advance first, because Advance adds nothing once paused_ is
    // set.
    Advance(Now());
    paused_ = true;
    AudioRequest r;
    r.kind = AudioRequest::Kind::PAUSE;
    r.sourceId = InstanceId();
    GetWorld().System<AudioSystem>().Enqueue(r);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // The time up to now was spent paused, so it must not count as playback.
    clock_ = Now();
    AudioRequest r;
    r.kind = AudioRequest::Kind::UNPAUSE;
    r.sourceId = InstanceId();
    GetWorld().System<AudioSystem>().Enqueue(r);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    AudioRequest r;
    r.kind = AudioRequest::Kind::PLAY_ONE_SHOT;
    r.sourceId = InstanceId();
    r.clip = &oneShot;
    r.volume = std::clamp(volume * volumeScale, 0.0f, 1.0f);
    r.pitch = pitch;
    GetWorld().System<AudioSystem>().Enqueue(r);
}

void AudioSource::SetPlaybackTime(float seconds) {
    const float duration = clip ? clip->duration : 0.0f;
    time_ = std::clamp(seconds, 0.0f, duration);
}

float AudioSource::EffectiveVolume() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * AudioListener::Volume();
}

void AudioSource::Advance(float now) {
    const float elapsed = now - clock_;
    // The clock moves even when nothing plays or the listener is paused, so that time is dropped
    // rather than caught up later.
    clock_ = now;
    if (!playing_ || paused_ || AudioListener::Paused() || elapsed <= 0) return;
    time_ += elapsed * std::abs(pitch);
    const float duration = clip ? clip->duration : 0.0f;
    if (time_ < duration) return;
    if (loop && duration > 0) {
        // Keeps the overshoot so that loops stay in step: at 1.9 s of a 2 s clip, 0.3 s more at
        // pitch 1 gives 2.2, which wraps to 0.2.
        time_ = std::fmod(time_, duration);
    } else {
        playing_ = false;  // the mixer ends the voice by itself at the clip's end
        time_ = 0;
    }
}

void AudioSource::OnEnable() {
    GetWorld().System<AudioSystem>().Register(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* s = GetWorld().FindSystem<AudioSystem>()) s->Unregister(*this);
}

}  // namespace engine
