#pragma once
#include <string>
#include <vector>

namespace platform {

// The languages the device's owner prefers, best first, as the system names them ("fr_FR",
// "pt-BR", "de"): in the browser navigator.languages, elsewhere SDL's list of the system's
// preferred locales (which on Linux comes from LANG and LANGUAGE). Empty when the system
// says nothing.
std::vector<std::string> PreferredLocales();

}  // namespace platform
