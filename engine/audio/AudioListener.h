#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene, on the camera. The master volume and pause are global: the game's
// sound switch sets the volume, and a paused listener holds every source where it is.
class AudioListener final : public Component {
public:
    static float Volume() { return volume_; }  // 0..1
    static void SetVolume(float volume);
    static bool Paused() { return paused_; }
    static void SetPaused(bool paused) { paused_ = paused; }

private:
    static inline float volume_ = 1.0f;
    static inline bool paused_ = false;
};

}  // namespace engine
