#pragma once
#include <vector>

#include "engine/audio/AudioRequest.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioSource;
class World;

// The world's sound state for the mixer: the enabled sources, whose playback it moves on in
// real time once a frame (after LateUpdate), and the play and stop requests they made.
// Requests made during a frame are published at that frame's end: read Requests() once a
// frame, from a system's AfterLateUpdate or between ticks, and each request is seen once.
class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world);

    const std::vector<AudioSource*>& Sources() const { return sources_; }
    // The requests of the last finished frame, in the order they were made.
    const std::vector<AudioRequest>& Requests() const { return published_; }

    void Enqueue(const AudioRequest& request) { pending_.push_back(request); }
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    void AfterLateUpdate() override;

private:
    World* world_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioRequest> pending_;
    std::vector<AudioRequest> published_;
};

}  // namespace engine
