#include "engine/core/FloatChars.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// libstdc++ says when it can write floats; libc++ before 14 cannot, and says nothing.
#if defined(__cpp_lib_to_chars) || (defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 14000)
#define SNACK_FLOAT_TO_CHARS 1
#endif

namespace engine {

namespace {

// printf writes the locale's decimal separator; the game's text always has a ".".
std::string WithDot(const char* text, int length) {
    std::string out(text, length > 0 ? static_cast<std::size_t>(length) : 0);
    for (char& c : out)
        if (c == ',') c = '.';
    return out;
}

}  // namespace

std::string FloatChars::General(float v, int precision) {
#ifdef SNACK_FLOAT_TO_CHARS
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
#else
    return GeneralByPrintf(v, precision);
#endif
}

std::string FloatChars::ShortestFixedAbs(float v) {
#ifdef SNACK_FLOAT_TO_CHARS
    char buf[128];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
    return std::string(buf, res.ptr);
#else
    return ShortestFixedAbsByPrintf(v);
#endif
}

bool FloatChars::ParseDouble(std::string_view text, double& out) {
#ifdef SNACK_FLOAT_TO_CHARS
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
#else
    return ParseDoubleByStrtod(text, out);
#endif
}

std::string FloatChars::GeneralByPrintf(float v, int precision) {
    char buf[64];
    return WithDot(buf, std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v)));
}

std::string FloatChars::ShortestFixedAbsByPrintf(float v) {
    // What to_chars does by its definition: the fewest digits after the point with which
    // the text reads back as the same float. A float needs at most 45 (its smallest
    // subnormal, 1.4e-45); its largest value has 39 digits before the point.
    const double exact = std::fabs(static_cast<double>(v));
    char buf[128];
    int length = 0;
    for (int decimals = 0; decimals <= 50; ++decimals) {
        length = std::snprintf(buf, sizeof buf, "%.*f", decimals, exact);
        if (std::strtof(buf, nullptr) == std::fabs(v)) break;  // read in the locale it was written in
    }
    return WithDot(buf, length);
}

bool FloatChars::ParseDoubleByStrtod(std::string_view text, double& out) {
    // strtod takes more than from_chars does (leading spaces, a "+", hex): only a sign,
    // digits, a point and an exponent get through, or the words for infinity and NaN.
    const std::string_view unsigned_ = !text.empty() && text[0] == '-' ? text.substr(1) : text;
    std::string lower(unsigned_);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const bool word = lower == "inf" || lower == "infinity" || lower == "nan";
    if (!word) {
        if (unsigned_.empty() || !(unsigned_[0] == '.' || (unsigned_[0] >= '0' && unsigned_[0] <= '9'))) return false;
        for (char c : unsigned_)
            if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

}  // namespace engine
