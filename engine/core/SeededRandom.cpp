#include "engine/core/SeededRandom.h"

#include "engine/core/Error.h"

namespace engine {

namespace {
// The method is defined on wrapping 32-bit arithmetic: intermediate differences may leave
// the int range (a seed above 161803398 makes the first entry negative), and they must wrap
// as two's complement does rather than be undefined.
std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
    const std::int32_t s = seed == INT32_MIN ? kMBig : (seed < 0 ? -seed : seed);
    std::int32_t mj = Sub(kMSeed, s);
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        const int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Add(mk, kMBig);
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            seedArray_[i] = Sub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0) seedArray_[i] = Add(seedArray_[i], kMBig);
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

std::int32_t SeededRandom::InternalSample() {
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    std::int32_t r = Sub(seedArray_[inext_], seedArray_[inextp_]);
    if (r == kMBig) --r;
    if (r < 0) r = Add(r, kMBig);
    seedArray_[inext_] = r;
    return r;
}

std::int32_t SeededRandom::Next() { return InternalSample(); }

std::int32_t SeededRandom::Next(std::int32_t max) {
    if (max < 0) throw Error("SeededRandom.Next: max must not be negative.");
    return static_cast<std::int32_t>(Sample() * max);
}

std::int32_t SeededRandom::Next(std::int32_t min, std::int32_t max) {
    if (min > max) throw Error("SeededRandom.Next: min must not be greater than max.");
    // The span may exceed the int range (min negative, max positive): work in 64 bits.
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(Sample() * static_cast<double>(span)) + min);
}

double SeededRandom::NextDouble() { return Sample(); }

}  // namespace engine
