/*
 * Advances the registered sources once a frame, then publishes the requests queued since the last
 * publication.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(&world) {
    sources_.reserve(64);
    pending_.reserve(64);
    published_.reserve(64);
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::AfterLateUpdate() {
    const float now = world_->GetTime().UnscaledTime();
    for (AudioSource* s : sources_) s->Advance(now);
    // Swapping reuses both buffers; the clear then drops the requests published a frame earlier,
    // so they are not published again.
    published_.swap(pending_);
    pending_.clear();
}

}  // namespace engine
