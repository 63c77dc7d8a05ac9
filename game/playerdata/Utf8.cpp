/*
 * Decodes bytes in one forward pass, copying well-formed sequences and substituting a replacement
 * for each broken one. The lead byte fixes the sequence length and the second byte's range; j then
 * marks how far the sequence holds, and reading resumes there. Repair keeps a leading byte-order
 * mark, since it is itself well formed.
 */
#include "game/playerdata/Utf8.h"

namespace game {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

}  // namespace

std::string Utf8::Repair(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // Sequence length and the range allowed for the second byte, which is what rules
        // out overlong forms, surrogates and code points above U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead == 0xE0) {
            length = 3, low = 0xA0;
        } else if (lead == 0xED) {
            length = 3, high = 0x9F;
        } else if (lead >= 0xE1 && lead <= 0xEF) {
            length = 3;
        } else if (lead == 0xF0) {
            length = 4, low = 0x90;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            length = 4;
        } else if (lead == 0xF4) {
            length = 4, high = 0x8F;
        }
        // Leads matching no case above (0x80 to 0xC1, 0xF5 to 0xFF) keep length 0, so that single
        // byte is replaced.
        std::size_t j = i + 1;
        bool valid = length > 0;
        if (valid) {
            if (j < n && static_cast<unsigned char>(bytes[j]) >= low && static_cast<unsigned char>(bytes[j]) <= high)
                ++j;
            else
                valid = false;
        }
        while (valid && j < i + length) {
            if (j < n && IsContinuation(static_cast<unsigned char>(bytes[j])))
                ++j;
            else
                valid = false;
        }
        if (valid)
            out.append(bytes.substr(i, length));
        else
            out.append(kReplacement);  // the bytes i..j-1 are one maximal ill-formed subpart
        // The byte that broke a sequence is not consumed: E2 82 41 gives one U+FFFD, then 41 is
        // read afresh as 'A'.
        i = j;
    }
    return out;
}

std::string_view Utf8::WithoutByteOrderMark(std::string_view text) {
    // substr stops at the text's end, so a text shorter than the mark simply compares unequal.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    return text;
}

}  // namespace game
