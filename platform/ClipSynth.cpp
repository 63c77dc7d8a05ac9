#include "platform/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

constexpr float kTau = 6.28318530718f;

struct Sound {
    std::string_view name;
    float duration;  // seconds
};

constexpr Sound kSounds[] = {
    {"eat", 0.18f}, {"fart", 0.65f}, {"splash", 0.7f}, {"coin", 0.42f},
    {"win", 0.9f},  {"lose", 1.1f},  {"button", 0.05f},
};

// A small deterministic noise source, so a sound is the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {  // -1..1
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Attack then exponential decay; `decay` is how many e-folds over the rest of the note.
float Pluck(float t, float length, float attack, float decay) {
    if (t < 0 || t >= length) return 0;
    if (t < attack) return t / attack;
    return std::exp(-decay * (t - attack) / std::max(length - attack, 1e-4f));
}

float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// Notes one after another, each a plucked sine with a soft octave above.
void Notes(std::vector<float>& out, int rate, const int* notes, int count, float step, float lastLength) {
    for (int n = 0; n < count; ++n) {
        const float start = n * step;
        const float length = n == count - 1 ? lastLength : step * 1.6f;
        const float f = Midi(notes[n]);
        const auto first = static_cast<std::size_t>(start * rate);
        for (std::size_t i = first; i < out.size(); ++i) {
            const float t = static_cast<float>(i - first) / rate;
            if (t >= length) break;
            const float e = Pluck(t, length, 0.006f, 4.0f);
            out[i] += e * (std::sin(kTau * f * t) + 0.25f * std::sin(kTau * 2 * f * t));
        }
    }
}

void Make(std::string_view name, std::vector<float>& s, int rate) {
    const std::size_t n = s.size();
    auto time = [rate](std::size_t i) { return static_cast<float>(i) / rate; };
    if (name == "eat") {
        // Two quick blips, each falling in pitch: "nom".
        float phase = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float t = time(i);
            const bool second = t >= 0.09f;
            const float local = second ? t - 0.09f : t;
            const float f = (second ? 420.0f : 560.0f) * (1.0f - 0.45f * local / 0.09f);
            phase += kTau * f / rate;
            const float e = Pluck(local, 0.09f, 0.005f, 3.0f);
            s[i] = e * (std::sin(phase) + 0.3f * std::sin(2 * phase));
        }
    } else if (name == "fart") {
        // A buzz sliding down from 110 to 55 Hz, roughened with noise and a flutter.
        Noise noise(7);
        float phase = 0, low = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float t = time(i);
            const float u = t / 0.65f;
            const float f = 110.0f - 55.0f * u;
            phase += f / rate;
            const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
            low += 0.08f * (noise.Next() - low);  // low-passed noise
            const float flutter = 0.75f + 0.25f * std::sin(kTau * 23.0f * t);
            const float e = std::min(t / 0.03f, 1.0f) * (1.0f - u * u);
            s[i] = e * flutter * (0.7f * saw + 1.6f * low);
        }
    } else if (name == "splash") {
        // White noise through a low-pass that closes as the burst dies away.
        Noise noise(11);
        float a = 0, b = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float t = time(i);
            const float cutoff = 0.5f * std::exp(-3.0f * t) + 0.04f;
            a += cutoff * (noise.Next() - a);
            b += cutoff * (a - b);
            s[i] = Pluck(t, 0.7f, 0.01f, 5.0f) * b;
        }
    } else if (name == "coin") {
        // B5 briefly, then a ringing E6.
        for (std::size_t i = 0; i < n; ++i) {
            const float t = time(i);
            const float first = t < 0.08f ? std::min(t / 0.003f, 1.0f) * std::sin(kTau * 988.0f * t) : 0.0f;
            const float second = Pluck(t - 0.07f, 0.35f, 0.003f, 5.0f) * std::sin(kTau * 1319.0f * (t - 0.07f));
            s[i] = 0.8f * first + second;
        }
    } else if (name == "win") {
        const int notes[] = {72, 76, 79, 84};  // C E G C, rising
        Notes(s, rate, notes, 4, 0.12f, 0.9f - 3 * 0.12f);
    } else if (name == "lose") {
        const int notes[] = {67, 64, 60, 55};  // G E C G, falling
        Notes(s, rate, notes, 4, 0.22f, 1.1f - 3 * 0.22f);
    } else if (name == "button") {
        Noise noise(3);
        for (std::size_t i = 0; i < n; ++i) {
            const float t = time(i);
            s[i] = Pluck(t, 0.05f, 0.001f, 8.0f) * (0.6f * std::sin(kTau * 1800.0f * t) + 0.4f * noise.Next());
        }
    }
}

}  // namespace

float ClipSynth::Duration(std::string_view name) {
    for (const Sound& s : kSounds)
        if (s.name == name) return s.duration;
    return 0;
}

std::vector<float> ClipSynth::Synthesize(std::string_view name, int sampleRate) {
    const float duration = Duration(name);
    if (duration <= 0 || sampleRate <= 0) return {};
    std::vector<float> samples(static_cast<std::size_t>(std::lround(duration * sampleRate)), 0.0f);
    Make(name, samples, sampleRate);
    // Fade the first and last 3 ms so that no sound starts or stops with a click, then scale
    // every sound to the same peak.
    const std::size_t fade = std::min<std::size_t>(static_cast<std::size_t>(0.003f * sampleRate), samples.size() / 4);
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
    if (!samples.empty()) samples.back() = 0;
    samples.front() = 0;
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (float& v : samples) v *= kPeak / peak;
    return samples;
}

}  // namespace platform
