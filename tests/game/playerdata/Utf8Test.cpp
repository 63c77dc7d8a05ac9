/*
 * Checks two text helpers: Repair, which swaps ill-formed byte runs for U+FFFD, and
 * WithoutByteOrderMark, which strips a mark at the start. The table below turns each row into its
 * own test, comparing the repaired bytes with the expected text.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/playerdata/Utf8.h"

using game::Utf8;

namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

struct Case {
    const char* what;
    std::string bytes;
    std::string text;
};

class Utf8Repair : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8Repair, ReplacesEachMaximalIllFormedSubpart) { EXPECT_EQ(Utf8::Repair(GetParam().bytes), GetParam().text); }

// The nul row passes its length, since a plain literal would end at the nul. The "\xE2\x82" "A"
// row is split because a hex escape takes in every hex digit after it, and A is one.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Repair,
    ::testing::Values(Case{"ascii", "plain {}", "plain {}"},
                      Case{"valid multi-byte", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\x94", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\x94"},
                      Case{"lone continuation", "a\x80z", "a" + R + "z"},
                      Case{"invalid lead bytes", "\xC0\xC1\xF5\xFF", R + R + R + R},
                      Case{"overlong two-byte", "\xC0\xAF", R + R},
                      Case{"overlong three-byte", "\xE0\x80\xAF", R + R + R},
                      Case{"surrogate", "\xED\xA0\x80", R + R + R},
                      Case{"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
                      Case{"truncated three-byte then ascii", "\xE2\x82" "A", R + "A"},
                      Case{"truncated four-byte at end", "x\xF0\x9F\x8D", "x" + R},
                      Case{"largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
                      Case{"nul byte kept", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores here, so "lone continuation" becomes
        // "lone_continuation". Rows need labels that still differ after this, as test names must
        // be unique.
        std::string name = info.param.what;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Utf8, WithoutByteOrderMarkDropsOnlyALeadingMark) {
    EXPECT_EQ(Utf8::WithoutByteOrderMark("\xEF\xBB\xBF{}"), "{}");
    EXPECT_EQ(Utf8::WithoutByteOrderMark("{}\xEF\xBB\xBF"), "{}\xEF\xBB\xBF");
    // Two of the mark's three bytes are not a mark, so they stay.
    EXPECT_EQ(Utf8::WithoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

}  // namespace
