#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace content {

// Which string table speaks to the player: the first of the device's languages that has one,
// matched by the whole code ("pt-BR") and then by the language alone ("fr-CA" takes "fr",
// "pt-PT" takes "pt-BR"); English when none has.
class LanguageChoice {
public:
    // "fr_FR.UTF-8", "de_DE@euro", "pt-br" as "fr-FR", "de-DE", "pt-BR"; empty for "C",
    // "POSIX" and what is no locale name.
    static std::string Normalize(std::string_view locale);
    // The device's preferred locales, best first, as the environment gives them: LANGUAGE (a
    // list separated by colons), then LC_ALL, LC_MESSAGES and LANG. `get` reads a variable
    // (null when unset).
    static std::vector<std::string> FromEnvironment(const char* (*get)(const char*));
    // The code of `available` (codes of tables) for the `preferred` locales; "en" for none.
    static std::string Choose(const std::vector<std::string>& preferred, const std::vector<std::string>& available);
};

}  // namespace content
