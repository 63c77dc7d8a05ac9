/*
 * Drives the source's volume with one tween at a time. Play and Stop guard on isPlaying and hand
 * Fade the two end volumes; Fade kills the previous tween before it starts its own, so that two
 * fades don't write the volume together.
 */
#include "game/feedback/SmoothAudioSource.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/util/TransformExtensions.h"
#include "game/util/TweenUtils.h"

namespace game {

engine::AudioSource* SmoothAudioSource::CurrentAudioSource() {
    return TransformExtensions::CachedComponent(GetTransform(), audioSource);
}

void SmoothAudioSource::Start() {
    // Must run before the first Play: Fade sets the volume to 0, which would then be recorded as
    // the volume to reach.
    if (engine::AudioSource* source = CurrentAudioSource()) volumeToReach = source->volume;
}

void SmoothAudioSource::OnDestroy() { TweenUtils::KillTween(currentTween); }

void SmoothAudioSource::Play() {
    if (isPlaying) return;
    // Comes before the source starts, so that the sound begins at volume 0 rather than with a
    // burst.
    Fade(0, volumeToReach, false);
    engine::AudioSource* source = CurrentAudioSource();
    if (source && Owner().ActiveInHierarchy()) source->Play();
    // Set even when there is no source or the object is inactive; another Play then does nothing
    // until Stop.
    isPlaying = true;
}

void SmoothAudioSource::Stop() {
    if (!isPlaying) return;
    // From the full volume even when a fade-in is half way: the fade-out always takes 0.2 s.
    Fade(volumeToReach, 0, true);
    isPlaying = false;
}

void SmoothAudioSource::Fade(float from, float to, bool stopAtEnd) {
    TweenUtils::KillTween(currentTween);
    engine::AudioSource* source = CurrentAudioSource();
    if (!source) return;
    engine::Ref<engine::AudioSource> target = source;
    source->volume = from;
    currentTween = GetWorld()
                       .Tweens()
                       .Float(from, to, kFadeDuration,
                              [target](float v) {
                                  if (target) target->volume = v;
                              })
                       .SetLink(*this);
    if (stopAtEnd)
        currentTween.OnComplete([this, target] {
            if (target && Owner().ActiveInHierarchy()) target->Stop();
        });
}

}  // namespace game
