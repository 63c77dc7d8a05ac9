#pragma once
#include <string>
#include <string_view>

namespace game {

// Turns bytes read from a file into valid UTF-8 text, the way the platform's text decoding
// does: each maximal ill-formed subsequence becomes one U+FFFD.
class Utf8 {
public:
    static std::string Repair(std::string_view bytes);
    // `text` without a leading UTF-8 byte-order mark (a hand-edited file may carry one).
    static std::string_view WithoutByteOrderMark(std::string_view text);
};

}  // namespace game
