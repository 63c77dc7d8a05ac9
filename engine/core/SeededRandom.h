#pragma once
#include <array>
#include <cstdint>

namespace engine {

// A reproducible generator: the same seed gives the same draws on every run and every
// device. It is Knuth's subtractive method on 32-bit signed integers, kept exactly as it
// stands because the order of the shuffled levels (and so every player's run of levels)
// is made from its draws. Gameplay draws use Random instead; this one is only for what
// must repeat.
class SeededRandom {
public:
    // Only the absolute value of the seed counts (the lowest int counts as 2147483647).
    explicit SeededRandom(std::int32_t seed);

    // An integer in [0, 2147483647).
    std::int32_t Next();
    // An integer in [0, max); 0 when max is 0. A negative max is an error.
    std::int32_t Next(std::int32_t max);
    // An integer in [min, max); min when min == max. min > max is an error.
    std::int32_t Next(std::int32_t min, std::int32_t max);
    // A double in [0, 1).
    double NextDouble();

private:
    std::int32_t InternalSample();
    double Sample() { return InternalSample() * (1.0 / kMBig); }

    static constexpr std::int32_t kMBig = 2147483647;
    static constexpr std::int32_t kMSeed = 161803398;

    std::array<std::int32_t, 56> seedArray_{};  // entries 1..55 are used
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace engine
