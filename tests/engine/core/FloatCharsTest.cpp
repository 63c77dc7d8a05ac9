/*
 * Holds the printf and strtod versions of number conversion against the standard library's own,
 * text by text and value by value. Writing is tried on thousands of floats, some picked by hand
 * for rounding and range limits and the rest random; reading is tried on a list of well and badly
 * formed texts.
 */
#include "engine/core/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// The browser build writes and reads numbers with printf and strtod; on this machine the
// standard library's to_chars and from_chars are the reference they must match exactly.
std::string ReferenceFixed(float v) {
    // Fixed format without a precision gives the fewest digits that read back as the same float.
    // The largest floats take 39 digits and the smallest under 60 characters, so 128 are enough.
    // The sign is dropped to match the function under test.
    char buf[128];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
    // to_chars writes no closing zero, so the returned end pointer sets the length.
    return std::string(buf, res.ptr);
}

std::string ReferenceGeneral(float v, int precision) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
    return std::string(buf, res.ptr);
}

std::vector<float> Samples() {
    std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 2.675f, 0.005f, 0.015f, 9.995f, 99.999f, 120.0f,
                                 1e-4f, 123456.7f, 16777216.0f, 3.4e38f, 1e30f, 1.17549435e-38f,
                                 std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                                 0.3f, 1.0f / 3.0f, 8388607.5f, 0.5f, 0.25f, 1024.0f};
    // Plus finite floats of every size, drawn from their bit patterns.
    std::mt19937 rng(17);
    // The generator has a fixed seed, so a mismatch shows up again on the next run. Draws that are
    // NaN or infinite are skipped until 4000 values are in, the hand-picked ones included.
    while (values.size() < 4000) {
        const std::uint32_t bits = rng();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) values.push_back(v);
    }
    return values;
}

TEST(FloatCharsTest, PrintfVersionsWriteWhatToCharsWrites) {
    int mismatches = 0;
    for (float v : Samples()) {
        const std::string fixed = FloatChars::ShortestFixedAbsByPrintf(v);
        // Each mismatch is counted, but only the first five are printed; the final check on the
        // count still catches the rest.
        if (fixed != ReferenceFixed(v) && ++mismatches <= 5)
            ADD_FAILURE() << "fixed " << ReferenceFixed(v) << " written as " << fixed;
        for (int precision : {6, 7}) {
            const std::string general = FloatChars::GeneralByPrintf(v, precision);
            if (general != ReferenceGeneral(v, precision) && ++mismatches <= 5)
                ADD_FAILURE() << "general " << ReferenceGeneral(v, precision) << " written as " << general;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FloatCharsTest, StrtodVersionReadsWhatFromCharsReads) {
    // Plain strtod takes a leading plus, leading blanks and hexadecimal, which from_chars refuses,
    // so the fallback has to refuse "+1", " 1" and "0x10" too.
    const char* cases[] = {"0", "-0", "12.5", "-12.5", ".5", "5.", "3e-2", "3E+2", "1e400", "-1e400", "1e-400",
                           "", "-", ".", "e5", "1e", "1.2.3", "+1", " 1", "1 ", "0x10", "inf", "nan", "1,5", "--1",
                           "-inf", "Infinity", "NAN", "infinit", "-.e1", "1e-5e"};
    for (const char* text : cases) {
        const std::string_view view(text);
        double reference = -7, fallback = -7;
        auto res = std::from_chars(view.data(), view.data() + view.size(), reference);
        // from_chars reports success once it has read a valid beginning, so the end pointer must
        // be checked too: "1.2.3" yields 1.2 with ".3" left over and counts as refused.
        const bool referenceOk = res.ec == std::errc() && res.ptr == view.data() + view.size();
        const bool fallbackOk = FloatChars::ParseDoubleByStrtod(view, fallback);
        EXPECT_EQ(fallbackOk, referenceOk) << "'" << text << "'";
        // NaN is not equal even to itself, so for it only the verdicts are compared.
        if (referenceOk && fallbackOk && !std::isnan(reference)) {
            EXPECT_EQ(fallback, reference) << "'" << text << "'";
        }
    }
}

}  // namespace
}  // namespace engine
