#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace platform {

// Plays the world's sound through SDL_mixer. Once a frame, after World::Tick, Update reads
// the audio system's requests (play, stop, pause, one-shots) and follows the sources'
// volumes, mute and the listener's volume and pause.
//
// A clip sounds from its own samples, else its file, else the sound registered under its
// name: the game's synthesised sounds (ClipSynth) are registered at start-up, so
// AudioClip "coin" plays the ding. Without an audio device the output stays silent and
// every call is harmless (said once in the log).
//
// Pitch and start times are not applied: the game plays its clips at pitch 1 from the start.
class AudioOutput {
public:
    struct Options {
        int frequency = 44100;
        int channels = 2;        // speakers
        int mixChannels = 32;    // sounds at once
        int bufferSamples = 1024;
        bool synthesizeClips = true;  // register the ClipSynth sounds
    };

    AudioOutput();
    explicit AudioOutput(const Options& options);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool IsOpen() const { return open_; }
    void Update(engine::World& world);

    // Makes `samples` (mono, -1..1, at `sampleRate`) the sound of clips named `name`.
    void Register(const std::string& name, const std::vector<float>& samples, int sampleRate);
    bool HasSound(const std::string& name) const { return named_.count(name) != 0; }
    // The chunk clips named `name` play, or null.
    const Mix_Chunk* Sound(const std::string& name) const;

    // What the mixer is doing, for tests and the debug panel.
    int ChannelOf(std::int64_t sourceId) const;  // -1 when the source plays nothing
    int PlayingCount() const;
    int ChannelVolume(int channel) const;  // 0..MIX_MAX_VOLUME

    // Bytes per second of sound in the device's format.
    int BytesPerSecond() const { return bytesPerSecond_; }

private:
    struct Voice {
        std::int64_t owner = 0;  // the source playing on the channel; 0 for a one-shot
        float volume = 1;        // a one-shot's own volume (a source's is read every frame)
        bool pausedBySource = false;
        int applied = -1;        // last volume set on the channel
    };
    Mix_Chunk* ChunkFor(const engine::AudioClip& clip);
    Mix_Chunk* Convert(const std::vector<float>& samples, int sampleRate, int sourceChannels) const;
    // `volume`: a one-shot's own volume; `heard`: what the channel starts at.
    void Play(int channelHint, std::int64_t owner, Mix_Chunk* chunk, bool loop, float volume, float heard);
    void ApplyVolumes(engine::World& world);
    const engine::AudioSource* FindSource(const std::vector<engine::AudioSource*>& sources, std::int64_t id) const;

    bool open_ = false;
    bool sdlAudio_ = false;
    int frequency_ = 0, channels_ = 0, bytesPerSecond_ = 0;
    Uint16 format_ = 0;
    std::vector<Voice> voices_;
    std::unordered_map<std::string, Mix_Chunk*> named_;
    std::unordered_map<const engine::AudioClip*, Mix_Chunk*> clips_;  // null: cannot be played
    bool listenerPaused_ = false;
};

}  // namespace platform
