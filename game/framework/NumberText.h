#pragma once
#include <string>
#include <string_view>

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
    // A number typed by a tester in any language: surrounding white space; a sign before or
    // after it, or parentheses for a negative; a currency sign ($, €, £, ¥, ¤) before or
    // after; an exponent. Both "." and "," are read as separators: when both appear, the last
    // one is the decimal point and the other groups thousands; a single kind is the decimal
    // point when it appears once ("1,5" is 1.5) and groups thousands when it repeats
    // ("1,234,567"). Read as a double, then narrowed to 32 bits. False (and `out` untouched)
    // when it is not a number or out of the double range.
    static bool ParseFloat(std::string_view text, float& out);
};

}  // namespace game
