/*
 * Encodes three bytes at a time into four characters, and decodes through a lookup table built at
 * compile time. Decode first drops white space and rejects malformed text, so that its second pass
 * can take characters in fours without further checks.
 */
#include "game/playerdata/Base64Encoder.h"

#include <array>
#include <cstdint>

#include "engine/core/Error.h"
#include "game/playerdata/Utf8.h"

namespace game {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;
constexpr int kPad = -2;
constexpr int kSkip = -3;

constexpr std::array<int, 256> MakeTable() {
    std::array<int, 256> table{};
    // Zero is the value of 'A', so unlisted characters must be marked invalid before the alphabet
    // is filled in. The markers are negative to stay apart from the values 0 to 63.
    for (int& v : table) v = kInvalid;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    table['='] = kPad;
    for (unsigned char c : {' ', '\t', '\r', '\n'}) table[c] = kSkip;
    return table;
}

constexpr std::array<int, 256> kTable = MakeTable();

}  // namespace

std::string Base64Encoder::Encode(std::string_view plainText) {
    std::string out;
    out.reserve((plainText.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // The step through unsigned char keeps bytes from 0x80 up from being sign-extended and
    // spilling over their neighbours in the shifts.
    auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(plainText[k])); };
    for (; i + 3 <= plainText.size(); i += 3) {
        const std::uint32_t v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out.push_back(kAlphabet[v >> 18 & 63]);
        out.push_back(kAlphabet[v >> 12 & 63]);
        out.push_back(kAlphabet[v >> 6 & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    const std::size_t rest = plainText.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits. "M" is 77, which gives the six-bit values 19 and 16,
        // so the output is "TQ==".
        const std::uint32_t v = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
        out.push_back(kAlphabet[v >> 18 & 63]);
        out.push_back(kAlphabet[v >> 12 & 63]);
        out.push_back(rest == 2 ? kAlphabet[v >> 6 & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string Base64Encoder::Decode(std::string_view base64EncodedData) {
    // First pass: the significant characters, checked one by one.
    std::string digits;
    digits.reserve(base64EncodedData.size());
    std::size_t padding = 0;
    for (char c : base64EncodedData) {
        const int v = kTable[static_cast<unsigned char>(c)];
        if (v == kSkip) continue;
        if (v == kInvalid) throw engine::Error("Base64 text holds a character outside the alphabet.");
        if (v == kPad) {
            ++padding;
        } else if (padding > 0) {
            throw engine::Error("Base64 text has padding before its end.");
        }
        digits.push_back(c);
    }
    if (digits.size() % 4 != 0) throw engine::Error("Base64 text length is not a multiple of 4.");
    // With the two checks above, this confines padding to the last group and leaves at least two
    // real digits there, enough for the byte that the second pass always writes.
    if (padding > 2) throw engine::Error("Base64 text has more than two padding characters.");

    std::string bytes;
    bytes.reserve(digits.size() / 4 * 3);
    for (std::size_t i = 0; i < digits.size(); i += 4) {
        std::uint32_t v = 0;
        int significant = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int d = kTable[static_cast<unsigned char>(digits[i + k])];
            // Padding shifts in zeros to keep the real digits in place. "TWE=" has three
            // significant digits, so it yields the two bytes "Ma".
            v = v << 6 | static_cast<std::uint32_t>(d >= 0 ? d : 0);
            if (d >= 0) ++significant;
        }
        bytes.push_back(static_cast<char>(v >> 16 & 0xFF));
        if (significant >= 3) bytes.push_back(static_cast<char>(v >> 8 & 0xFF));
        if (significant == 4) bytes.push_back(static_cast<char>(v & 0xFF));
    }
    return Utf8::Repair(bytes);
}

}  // namespace game
