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

std::string FloatChars::General(float v, int precision) {
    char buf[64];
#ifdef SNACK_FLOAT_TO_CHARS
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
#else
    const int n = std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
    std::string text(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
#endif
}

std::string FloatChars::ShortestFixedAbs(float v) {
    v = std::fabs(v);
#ifdef SNACK_FLOAT_TO_CHARS
    char buf[128];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
#else
    // The fewest significant digits (at most 9 for a float) that read back as `v`, then
    // those digits placed around the decimal point by hand.
    char buf[64];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v || digits == 9) break;
    }
    std::string mantissa;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mantissa += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    if (mantissa.find_first_not_of('0') == std::string::npos) return "0";
    std::string out;
    if (exponent < 0) {
        out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    } else {
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() <= whole) {
            out = mantissa + std::string(whole - mantissa.size(), '0');
        } else {
            out = mantissa.substr(0, whole) + "." + mantissa.substr(whole);
        }
    }
    return out;
#endif
}

bool FloatChars::ParseDouble(std::string_view text, double& out) {
#ifdef SNACK_FLOAT_TO_CHARS
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
#else
    // strtod takes more than from_chars does: leading spaces, a "+", hex and "inf".
    if (text.empty() || !(text[0] == '-' || text[0] == '.' || (text[0] >= '0' && text[0] <= '9'))) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
#endif
}

}  // namespace engine
