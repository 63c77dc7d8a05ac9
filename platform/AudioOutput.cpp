/*
 * Plays the engine's audio requests through SDL_mixer. Each Update takes the audio system's
 * requests in order, turns clips into chunks in the device's format and starts, stops or pauses
 * mixer channels, then applies the listener's pause state and the current volumes. voices_ runs
 * parallel to the mixer channels and remembers which source owns each one, with owner 0 for
 * one-shots. Chunks are kept until destruction, either by name in named_ or by clip address in
 * clips_. Without a device open_ stays false and the playback calls do nothing.
 */
#include "platform/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "platform/ClipSynth.h"

namespace platform {

AudioOutput::AudioOutput() : AudioOutput(Options{}) {}

// A failure at either step is logged and leaves a silent but usable object; sdlAudio_ and open_
// record how far it got, so that the destructor undoes just that.
AudioOutput::AudioOutput(const Options& options) {
    sdlAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!sdlAudio_) {
        engine::Log::Info(std::string("No sound: the audio system does not start (") + SDL_GetError() + ")");
        return;
    }
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, options.channels, options.bufferSamples) != 0) {
        engine::Log::Info(std::string("No sound: no audio device (") + Mix_GetError() + ")");
        return;
    }
    open_ = true;
    // The device may open with other settings than those asked for, so the real ones are read
    // back; Convert targets them. At 44100 Hz, 2 channels and 16 bits, bytesPerSecond_ is 44100 *
    // 2 * 2 = 176400.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    bytesPerSecond_ = frequency_ * channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8);
    // voices_ is sized by the count the mixer reports, so a channel number is always a valid index
    // into it.
    const int mixChannels = Mix_AllocateChannels(std::max(options.mixChannels, 1));
    voices_.assign(static_cast<std::size_t>(mixChannels), Voice{});
    named_.reserve(16);
    clips_.reserve(64);
    // Comes last because Register goes through Convert, which needs open_ and the device format.
    if (options.synthesizeClips)
        for (std::string_view name : ClipSynth::kNames)
            Register(std::string(name), ClipSynth::Synthesize(name), ClipSynth::kSampleRate);
}

AudioOutput::~AudioOutput() {
    if (open_) {
        // Channels stop before their chunks are freed, and the chunks go before the device closes.
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : named_) Mix_FreeChunk(chunk);
        // Holds null for clips that had no usable sound. Chunks borrowed from named_ are never
        // stored here, so none is freed twice.
        for (auto& [clip, chunk] : clips_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last one out lets SDL free what it keeps for the process (its D-Bus link).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

// Resamples float samples to the device's rate, format and channel count in one pass. The caller
// owns the returned chunk; null means no device, no samples or no stream.
Mix_Chunk* AudioOutput::Convert(const std::vector<float>& samples, int sampleRate, int sourceChannels) const {
    if (!open_ || samples.empty()) return nullptr;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(sourceChannels), sampleRate, format_,
                           static_cast<Uint8>(channels_), frequency_);
    if (!stream) return nullptr;
    SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
    // Without the flush, the resampler would hold back the tail of the sound while it waits for
    // more input.
    SDL_AudioStreamFlush(stream);
    const int bytes = SDL_AudioStreamAvailable(stream);
    // At least one byte is requested, so an empty result still gets a buffer.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(std::max(bytes, 1))));
    const int got = SDL_AudioStreamGet(stream, buffer, bytes);
    SDL_FreeAudioStream(stream);
    // Allocated with SDL_malloc because Mix_FreeChunk releases both the chunk and its buffer with
    // SDL's own free.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    chunk->allocated = 1;  // Mix_FreeChunk frees the buffer too
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(std::max(got, 0));
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

void AudioOutput::Register(const std::string& name, const std::vector<float>& samples, int sampleRate) {
    Mix_Chunk* chunk = Convert(samples, sampleRate, 1);
    // A failed conversion leaves an earlier sound of the same name in place.
    if (!chunk) return;
    auto [it, added] = named_.emplace(name, chunk);
    // emplace does not overwrite an existing name, so the old chunk is freed and replaced by hand.
    if (!added) {
        Mix_FreeChunk(it->second);
        it->second = chunk;
    }
}

const Mix_Chunk* AudioOutput::Sound(const std::string& name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second;
}

// Looks in the per-clip cache first, then among the named sounds, but only for a clip with neither
// samples nor a path. Otherwise samples win over the path. The cache is keyed by address, so a
// clip's data is converted once and later changes to it are not picked up.
Mix_Chunk* AudioOutput::ChunkFor(const engine::AudioClip& clip) {
    if (auto it = clips_.find(&clip); it != clips_.end()) return it->second;
    if (auto it = named_.find(clip.Name()); it != named_.end() && clip.samples.empty() && clip.path.empty())
        return it->second;
    Mix_Chunk* chunk = nullptr;
    if (!clip.samples.empty()) {
        chunk = Convert(clip.samples, clip.frequency, std::max(clip.channels, 1));
    } else if (!clip.path.empty()) {
        chunk = Mix_LoadWAV(clip.path.c_str());
        if (!chunk) engine::Log::Warning("Cannot load the sound " + clip.path + ": " + Mix_GetError());
    } else {
        engine::Log::Warning("No sound for the clip '" + clip.Name() + "'");
    }
    clips_.emplace(&clip, chunk);  // misses too, so each is reported once
    return chunk;
}

// A negative channelHint means any idle channel. `volume` is the sound's own level, kept for later
// updates; `heard` is what it starts at, listener included.
void AudioOutput::Play(int channelHint, std::int64_t owner, Mix_Chunk* chunk, bool loop, float volume,
                       float heard) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and anything above 1 stays at 128.
    const int level = static_cast<int>(std::lround(std::clamp(heard, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // Pick an idle channel and set its volume before it starts, so that the first buffer is
    // not mixed at what the channel's last sound had.
    int channel = channelHint;
    for (int c = 0; channel < 0 && c < static_cast<int>(voices_.size()); ++c)
        if (!Mix_Playing(c)) channel = c;
    if (channel < 0) return;  // every channel busy: the sound is dropped
    Mix_Volume(channel, level);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return;
    // A sound started while the listener is paused takes its channel but waits for the listener to
    // resume.
    if (listenerPaused_) Mix_Pause(channel);
    voices_[channel] = Voice{owner, volume, false, level};
}

// The owner stays recorded after a sound ends by itself, so the channel must also be playing.
// Mix_Playing counts paused channels too, which lets UNPAUSE find them.
int AudioOutput::ChannelOf(std::int64_t sourceId) const {
    if (!open_ || sourceId == 0) return -1;
    for (std::size_t c = 0; c < voices_.size(); ++c)
        if (voices_[c].owner == sourceId && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
}

int AudioOutput::PlayingCount() const { return open_ ? Mix_Playing(-1) : 0; }

// A volume of -1 queries the channel without changing it.
int AudioOutput::ChannelVolume(int channel) const { return open_ ? Mix_Volume(channel, -1) : 0; }

const engine::AudioSource* AudioOutput::FindSource(const std::vector<engine::AudioSource*>& sources,
                                                   std::int64_t id) const {
    for (const engine::AudioSource* s : sources)
        if (s->InstanceId() == id) return s;
    return nullptr;
}

void AudioOutput::Update(engine::World& world) {
    if (!open_) return;
    engine::AudioSystem* system = world.FindSystem<engine::AudioSystem>();
    if (!system) return;
    for (const engine::AudioRequest& r : system->Requests()) {
        // Looked up for each request, since an earlier one in the same batch may have started or
        // stopped this source.
        const int current = ChannelOf(r.sourceId);
        switch (r.kind) {
            case engine::AudioRequest::Kind::PLAY: {
                Mix_Chunk* chunk = r.clip ? ChunkFor(*r.clip) : nullptr;
                // Halted even when there is no chunk, so a source told to play a missing clip
                // falls silent.
                if (current >= 0) Mix_HaltChannel(current);
                // A source plays one clip at a time: it reuses its channel when it has one.
                const engine::AudioSource* source = FindSource(system->Sources(), r.sourceId);
                // The 1.0 is not used for mixing: ApplyVolumes takes an owned channel's volume
                // from its source.
                if (chunk) Play(current, r.sourceId, chunk, r.loop, 1.0f, source ? source->EffectiveVolume() : 0.0f);
                break;
            }
            case engine::AudioRequest::Kind::PLAY_ONE_SHOT:
                // One-shots get owner 0 and an idle channel, so they can overlap, and a source's
                // STOP or PAUSE does not reach them.
                if (Mix_Chunk* chunk = r.clip ? ChunkFor(*r.clip) : nullptr)
                    Play(-1, 0, chunk, false, r.volume, r.volume * engine::AudioListener::Volume());
                break;
            case engine::AudioRequest::Kind::STOP:
                if (current >= 0) {
                    Mix_HaltChannel(current);
                    voices_[current].owner = 0;
                }
                break;
            case engine::AudioRequest::Kind::PAUSE:
                if (current >= 0) {
                    Mix_Pause(current);
                    // Remembered so that a resuming listener does not restart a sound its source
                    // has paused.
                    voices_[current].pausedBySource = true;
                }
                break;
            case engine::AudioRequest::Kind::UNPAUSE:
                if (current >= 0) {
                    voices_[current].pausedBySource = false;
                    // While the listener is paused only the flag is cleared; the channel resumes
                    // with the listener.
                    if (!listenerPaused_) Mix_Resume(current);
                }
                break;
        }
    }
    const bool paused = engine::AudioListener::Paused();
    // Acts only on a change, after the requests, so they are handled under the previous pause
    // state.
    if (paused != listenerPaused_) {
        listenerPaused_ = paused;
        for (std::size_t c = 0; c < voices_.size(); ++c) {
            const int channel = static_cast<int>(c);
            if (paused)
                Mix_Pause(channel);
            else if (!voices_[c].pausedBySource)
                Mix_Resume(channel);
        }
    }
    ApplyVolumes(world);
}

void AudioOutput::ApplyVolumes(engine::World& world) {
    const engine::AudioSystem* system = world.FindSystem<engine::AudioSystem>();
    const float listener = engine::AudioListener::Volume();
    for (std::size_t c = 0; c < voices_.size(); ++c) {
        Voice& v = voices_[c];
        const int channel = static_cast<int>(c);
        if (!Mix_Playing(channel)) continue;
        // One-shots keep their own volume and follow the listener's; owned channels replace this
        // value below.
        float volume = v.volume * listener;
        if (v.owner != 0) {
            const engine::AudioSource* source = system ? FindSource(system->Sources(), v.owner) : nullptr;
            // A channel whose source is no longer listed goes silent but is not halted.
            volume = source ? source->EffectiveVolume() : 0.0f;
        }
        const int level = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        // The mixer is called only when the rounded level differs from the last one applied.
        if (level != v.applied) {
            Mix_Volume(channel, level);
            v.applied = level;
        }
    }
}

}  // namespace platform
