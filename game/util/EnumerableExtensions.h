#pragma once
#include <chrono>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/SeededRandom.h"

namespace game {

class EnumerableExtensions {
public:
    EnumerableExtensions() = delete;

    // One element of any sequence, drawn with a SeededRandom seeded from the clock at each
    // call (not the shared generator). An empty sequence has none: that is an error.
    template <class Range>
    static auto Random(const Range& sequence) {
        using T = std::decay_t<decltype(*std::begin(sequence))>;
        const std::vector<T> items(std::begin(sequence), std::end(sequence));
        if (items.empty()) throw engine::Error("Trying to get random element of empty sequence.");
        engine::SeededRandom rng(ClockSeed());
        return items[static_cast<std::size_t>(rng.Next(static_cast<std::int32_t>(items.size())))];
    }

private:
    // Milliseconds of the steady clock, wrapped to 32 bits.
    static std::int32_t ClockSeed() {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms.count()));
    }
};

}  // namespace game
