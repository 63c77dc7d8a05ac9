/*
 * Checks the Base64 encoder in both directions: known pairs, the full range of byte values, white
 * space in the input, malformed text and decoded bytes that aren't UTF-8. Encoding takes raw
 * bytes, while decoding yields valid UTF-8, so a round trip is exact only for well-formed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Error.h"
#include "game/playerdata/Base64Encoder.h"

using game::Base64Encoder;

namespace {

struct Pair {
    std::string plain;
    std::string encoded;
};

class Base64RoundTrip : public ::testing::TestWithParam<Pair> {};

TEST_P(Base64RoundTrip, EncodesAndDecodesBack) {
    EXPECT_EQ(Base64Encoder::Encode(GetParam().plain), GetParam().encoded);
    EXPECT_EQ(Base64Encoder::Decode(GetParam().encoded), GetParam().plain);
}

// The lengths cover all three padding cases: 1 byte left over gives "==", 2 give "=" and 0 give
// none. The explicit length 3 keeps the zero byte, where a plain literal would end at "a".
INSTANTIATE_TEST_SUITE_P(
    Vectors, Base64RoundTrip,
    ::testing::Values(Pair{"", ""}, Pair{"f", "Zg=="}, Pair{"fo", "Zm8="}, Pair{"foo", "Zm9v"},
                      Pair{"foob", "Zm9vYg=="}, Pair{"fooba", "Zm9vYmE="}, Pair{"foobar", "Zm9vYmFy"},
                      // The last two letters of the standard alphabet.
                      Pair{"\x3E\xEF\xBF\xBF", "Pu+/vw=="},
                      Pair{std::string("a\0b", 3), "YQBi"},
                      Pair{"\xF0\x9F\x8D\x94 burger", "8J+NlCBidXJnZXI="},
                      Pair{"{\"currentLevel\":0,\"nbCoins\":0,\"soundActive\":true,\"vibrationActive\":true}",
                           "eyJjdXJyZW50TGV2ZWwiOjAsIm5iQ29pbnMiOjAsInNvdW5kQWN0aXZlIjp0cnVlLCJ2aWJyYXRpb25BY3RpdmUi"
                           "OnRydWV9"}));

// 256 bytes make 85 full groups and one byte over, so 86 * 4 = 344 characters. Offset 336 is group
// 84, which holds bytes 252 to 254; the last group holds 255 alone and is padded.
TEST(Base64Encoder, EncodesEveryByteValue) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string encoded = Base64Encoder::Encode(all);
    EXPECT_EQ(encoded.size(), 344u);
    EXPECT_EQ(encoded.substr(0, 8), "AAECAwQF");
    EXPECT_EQ(encoded.substr(336), "/P3+/w==");
}

// White space may even split the two padding characters, and text made of nothing else decodes to
// an empty string.
TEST(Base64Encoder, DecodeIgnoresWhiteSpaceBetweenCharacters) {
    const Pair cases[] = {{"foobar", "Zm9v YmFy"}, {"foobar", "Zm9v\r\nYmFy\n"}, {"foobar", "\tZ m 9 v Y m F y "},
                          {"foob", "Zm9vYg= ="}, {"foob", " Zm9vYg==\n"}, {"", " \r\n\t"}};
    for (const Pair& c : cases) EXPECT_EQ(Base64Encoder::Decode(c.encoded), c.plain) << c.encoded;
}

struct Malformed {
    std::string text;
    std::string message;
};

class Base64Malformed : public ::testing::TestWithParam<Malformed> {};

// Caught by hand so that the message can be compared as well as the type.
TEST_P(Base64Malformed, ThrowsWithItsMessage) {
    try {
        Base64Encoder::Decode(GetParam().text);
        FAIL() << "no error for " << GetParam().text;
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), GetParam().message.c_str());
    }
}

const std::string kAlphabetError = "Base64 text holds a character outside the alphabet.";
const std::string kLengthError = "Base64 text length is not a multiple of 4.";
const std::string kEarlyPadError = "Base64 text has padding before its end.";
const std::string kPadCountError = "Base64 text has more than two padding characters.";

// Several inputs break more than one rule and so fix which message wins. "Zm9v!" has 5 characters,
// yet the alphabet error comes before the length error. "Zg==Zg==" has four padding characters,
// yet the early padding is reported, not their number. The vertical tab doesn't count as ignorable
// white space.
INSTANTIATE_TEST_SUITE_P(Inputs, Base64Malformed,
                         ::testing::Values(Malformed{"Zm9v!", kAlphabetError},
                                           Malformed{"{\"currentLevel\":4}", kAlphabetError},
                                           Malformed{"Zm9v-_==", kAlphabetError},  // URL-safe alphabet
                                           Malformed{"Zm9v\vYmFy", kAlphabetError},
                                           Malformed{"Zm9\xC3\xA9", kAlphabetError},
                                           Malformed{"Zm9", kLengthError}, Malformed{"Zg=", kLengthError},
                                           Malformed{"Zm9vY", kLengthError}, Malformed{"Zm=v", kEarlyPadError},
                                           Malformed{"Zg==Zg==", kEarlyPadError},
                                           Malformed{"Z===", kPadCountError}, Malformed{"====", kPadCountError}));

TEST(Base64Encoder, DecodeReplacesMalformedUtf8) {
    // 0xFB 0xFF is no UTF-8: each byte is its own ill-formed subpart.
    EXPECT_EQ(Base64Encoder::Decode("+/8="), "\xEF\xBF\xBD\xEF\xBF\xBD");
    // A lead byte without its continuation becomes one replacement character, U+FFFD, so the
    // original byte is lost.
    EXPECT_EQ(Base64Encoder::Decode(Base64Encoder::Encode("ok\xC3")), "ok\xEF\xBF\xBD");
}

}  // namespace
