/*
 * Clamps the master volume that sources multiply into their own.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {

void AudioListener::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace engine
