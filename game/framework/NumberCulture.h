#pragma once
#include <string>

namespace game {

// How numbers are written where the game runs: the decimal separator and the separator that
// groups thousands. The game starts with the invariant culture ("1,234.5"); a platform that
// knows the device's language may set another before the first scene. Nothing reads the
// process locale.
struct NumberCulture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";

    static NumberCulture Invariant() { return {}; }
    static const NumberCulture& Current();
    static void SetCurrent(NumberCulture culture);
};

}  // namespace game
