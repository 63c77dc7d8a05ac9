#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

// An audio source that fades in when played and out when stopped, over 0.2 s, between 0
// and the volume it had at start-up.
class SmoothAudioSource : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.2f;  // s, scaled

    engine::AudioSource* CurrentAudioSource();
    bool IsPlaying() const { return isPlaying; }
    float VolumeToReach() const { return volumeToReach; }

    // Fades in from 0 and starts the sound; nothing if already playing.
    void Play();
    // Fades out from the full volume and then stops the sound; nothing if not playing.
    void Stop();

    void Start() override;
    void OnDestroy() override;

private:
    void Fade(float from, float to, bool stopAtEnd);

    engine::Ref<engine::AudioSource> audioSource;
    bool isPlaying = false;
    float volumeToReach = 1;
    engine::Tween currentTween;
};

}  // namespace game
