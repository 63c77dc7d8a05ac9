#pragma once
#include <string>
#include <string_view>

#include "game/framework/NumberCulture.h"

namespace game {

// Numbers to text and back for labels and debug fields, the same on every device: nothing
// here reads the process locale.
class NumberText {
public:
    NumberText() = delete;

    // One or two decimals after a ".", no digit required before it, rounded half away from
    // zero: 0.5 -> ".5", 3 -> "3.0", 3.14159 -> "3.14", 0.125 -> ".13". A value that rounds
    // to zero shows ".0", without a sign.
    static std::string OneOrTwoDecimals(float value);
    // General form, up to 7 significant digits: 2.5 -> "2.5", 1234567 -> "1234567",
    // 12345678 -> "1.234568E+07".
    static std::string General(float value);

    // A 32-bit integer: optional surrounding white space and one leading sign. False (and
    // `out` untouched) for anything else, out of range included.
    static bool ParseInt(std::string_view text, int& out);
    // A number typed by a tester, read in `culture` with every number style: surrounding
    // white space; a sign before or after it, or parentheses for a negative; a currency sign
    // ($, €, £, ¥, ¤) before or after; thousands separators; an exponent. The decimal point
    // is the culture's own or "." (so "2.5" is 2.5 in every language; where "." groups
    // thousands, it reads as the decimal point instead). Group separators stand between digits
    // of the whole part only: "1,234" is 1234 in the invariant culture and 1.234 where ","
    // is the decimal point. Read as a double, then narrowed to 32 bits. False (and `out`
    // untouched) when it is not a number or out of the double range.
    static bool ParseFloat(std::string_view text, float& out, const NumberCulture& culture = NumberCulture::Current());
};

}  // namespace game
