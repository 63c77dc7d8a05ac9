/*
 * Writes floats as label text and reads typed text back into numbers. OneOrTwoDecimals rounds on a
 * string of digits instead of in float arithmetic, and both formatters deal with NaN and the
 * infinities before asking FloatChars for digits. The parsers trim first, refuse leftover
 * characters and write their result only on success. ParseFloat peels off parentheses, sign and
 * currency, rewrites the rest with "." and "e", and leaves the conversion to FloatChars.
 */
#include "game/framework/NumberText.h"

#include "engine/core/FloatChars.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

namespace {

// Plain comparisons, because std::isspace depends on the C locale and is undefined for negative
// char values.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Removes one currency sign at the front or the back (UTF-8), then white space around it.
std::string_view StripCurrency(std::string_view s) {
    static constexpr std::string_view kSigns[] = {"$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5", "\xC2\xA4"};
    for (std::string_view sign : kSigns) {
        // The first match returns, so only one currency sign goes: "$5$" becomes "5$", which
        // ParseFloat then refuses.
        if (s.starts_with(sign)) return Trim(s.substr(sign.size()));
        if (s.ends_with(sign)) return Trim(s.substr(0, s.size() - sign.size()));
    }
    return s;
}

// Takes one sign, at the front or the back; true when it was a minus.
bool TakeSign(std::string_view& s, bool& found) {
    found = false;
    if (s.empty()) return false;
    // The front is tried first and only one sign is taken, so "-5-" leaves "5-" and fails in the
    // digit loop.
    if (s.front() == '+' || s.front() == '-') {
        found = true;
        const bool minus = s.front() == '-';
        s = Trim(s.substr(1));
        return minus;
    }
    if (s.back() == '+' || s.back() == '-') {
        found = true;
        const bool minus = s.back() == '-';
        s = Trim(s.substr(0, s.size() - 1));
        return minus;
    }
    return false;
}

}  // namespace

std::string NumberText::OneOrTwoDecimals(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest decimal form that reads back as this float, so 2.675f rounds as the
    // 2.675 a reader sees, not as the 2.67499995 the float holds.
    std::string digits = engine::FloatChars::ShortestFixedAbs(value);
    std::string whole = digits, fraction;
    if (auto dot = digits.find('.'); dot != std::string::npos) {
        whole = digits.substr(0, dot);
        fraction = digits.substr(dot + 1);
    }
    // The digits carry no sign, so rounding the magnitude up at 5 rounds half away from zero. The
    // third decimal must be read before the resize drops it: 2.675 gives "267" plus one, hence
    // "2.68".
    const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
    fraction.resize(2, '0');
    std::string all = whole + fraction;  // the value times 100, as digits
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        // Carries through trailing nines. For 9.996, "999" turns into "000", i ends below zero and
        // a leading 1 makes "1000", shown as "10.0".
        for (; i >= 0 && all[static_cast<std::size_t>(i)] == '9'; --i) all[static_cast<std::size_t>(i)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[static_cast<std::size_t>(i)];
    }
    whole = all.substr(0, all.size() - 2);
    fraction = all.substr(all.size() - 2);
    // Only the second decimal may go, so 3 passes through "300" and comes out as "3.0".
    if (fraction[1] == '0') fraction.resize(1);
    const auto firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? std::string() : whole.substr(firstNonZero);
    // Tested after rounding, so -0.001 loses its minus and shows ".0".
    const bool zero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + whole + "." + fraction;
}

std::string NumberText::General(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string text = engine::FloatChars::General(value, 7);
    if (auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

bool NumberText::ParseInt(std::string_view text, int& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // from_chars accepts a minus of its own, so without the digit test "--5" would parse.
    if (s.empty() || !IsDigit(s.front())) return false;
    // 64 bits hold the magnitude 2147483648, which int cannot, so the lowest int survives the
    // negation below. Longer input makes from_chars itself report an error.
    std::int64_t magnitude = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool NumberText::ParseFloat(std::string_view text, float& out, const NumberCulture& culture) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = Trim(s.substr(1, s.size() - 2));
    }
    // The sign and the currency sign come in either order: "-$5", "$-5", "5$-".
    bool signFound = false;
    bool minus = TakeSign(s, signFound);
    s = StripCurrency(s);
    // A currency sign can hide the number's sign: "$-5" shows none at either end until the "$" is
    // gone. Skipped when one was already found, so a second sign stays in the text and is refused.
    if (!signFound) minus = TakeSign(s, signFound);
    if (signFound && negative) return false;  // "(-5)" is not a number
    negative = negative || minus;

    // Mantissa, then an optional exponent.
    std::string_view mantissa = s, exponent;
    // Splits at the first "e" only; a second one lands in the exponent and fails its digit check.
    if (auto e = s.find_first_of("eE"); e != std::string_view::npos) {
        mantissa = s.substr(0, e);
        exponent = s.substr(e + 1);
        if (exponent.empty()) return false;
    }
    const std::string_view decimal = culture.decimalSeparator;
    // A "." that groups thousands is read as the decimal point instead.
    const std::string_view group = culture.groupSeparator == "." ? std::string_view() : culture.groupSeparator;
    std::string normal;
    normal.reserve(s.size() + 2);
    if (negative) normal.push_back('-');
    bool pointSeen = false;
    int digits = 0;
    for (std::size_t i = 0; i < mantissa.size();) {
        const std::string_view rest = mantissa.substr(i);
        // The decimal separator is tested before the group separator and wins if both are the same
        // text. In the invariant culture "1,234.5" becomes "1234.5"; with "," as the decimal
        // separator "1,5" becomes "1.5".
        if (IsDigit(rest.front())) {
            normal.push_back(rest.front());
            ++digits;
            ++i;
        } else if (rest.front() == '.' || (!decimal.empty() && rest.starts_with(decimal))) {
            if (pointSeen) return false;
            pointSeen = true;
            normal.push_back('.');
            i += rest.front() == '.' ? 1 : decimal.size();
        } else if (!group.empty() && rest.starts_with(group)) {
            if (pointSeen || digits == 0) return false;  // groups stand between digits of the whole part
            // Group widths are not checked, so "1,2" reads as 12 in the invariant culture.
            i += group.size();
        } else {
            return false;
        }
    }
    // Refuses text with no mantissa digit, such as "", "." or "$".
    if (digits == 0) return false;
    if (!exponent.empty()) {
        normal.push_back('e');
        std::size_t i = 0;
        if (exponent[0] == '+' || exponent[0] == '-') {
            if (exponent[0] == '-') normal.push_back('-');
            i = 1;
        }
        // A lone sign is no exponent. "+5e-" gets this far because TakeSign took only the front
        // sign.
        if (i == exponent.size()) return false;
        for (; i < exponent.size(); ++i) {
            if (!IsDigit(exponent[i])) return false;
            normal.push_back(exponent[i]);
        }
    }
    double value = 0;
    if (!engine::FloatChars::ParseDouble(normal, value)) return false;
    out = static_cast<float>(value);
    return true;
}

}  // namespace game
