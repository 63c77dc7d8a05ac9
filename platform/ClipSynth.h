#pragma once
#include <array>
#include <string_view>
#include <vector>

namespace platform {

// The game's sounds, made at start-up from short sine and noise envelopes instead of being
// shipped as files: eat (a quick "nom" blip), fart (a low, noisy, falling buzz), splash (a
// burst of filtered noise), coin (a two-tone ding), win (a rising arpeggio), lose (falling
// tones) and button (a click). Every sound starts and ends at silence (no clicks) and peaks
// at kPeak. The same name always gives the same samples.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kPeak = 0.8f;
    static constexpr std::array<std::string_view, 7> kNames = {"eat", "fart", "splash", "coin", "win", "lose",
                                                               "button"};

    // Seconds the named sound lasts; 0 for a name it does not know.
    static float Duration(std::string_view name);
    // Mono samples in -1..1 at `sampleRate`; empty for a name it does not know.
    static std::vector<float> Synthesize(std::string_view name, int sampleRate = kSampleRate);
};

}  // namespace platform
