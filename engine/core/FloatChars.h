#pragma once
#include <string>
#include <string_view>

namespace engine {

// Floats as text with a "." whatever the process locale, through std::to_chars where the
// standard library has it for floating point, and through printf and strtod where it does
// not (the older libc++ of the browser build).
class FloatChars {
public:
    // printf's %g with `precision` significant digits.
    static std::string General(float v, int precision);
    // The fewest digits after the point that read back as `v`, in fixed notation ("0.0001",
    // "2.675", "120"), without its sign.
    static std::string ShortestFixedAbs(float v);
    // Reads all of `text` ("-12.5", "3e-2": no spaces, "." for the point) as a double;
    // false when any of it is not part of the number or it is out of range.
    static bool ParseDouble(std::string_view text, double& out);

    // The printf and strtod versions, used where std::to_chars is missing; public so that
    // tests hold them to the standard library's results.
    static std::string GeneralByPrintf(float v, int precision);
    static std::string ShortestFixedAbsByPrintf(float v);
    static bool ParseDoubleByStrtod(std::string_view text, double& out);
};

}  // namespace engine
