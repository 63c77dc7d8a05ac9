#include "content/LanguageChoice.h"

#include <algorithm>
#include <cctype>

namespace content {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Base(std::string_view code) { return code.substr(0, code.find('-')); }

}  // namespace

std::string LanguageChoice::Normalize(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));  // the character set and the variant
    if (locale.empty() || locale == "C" || locale == "POSIX") return "";
    std::string out;
    bool region = false;
    for (char c : locale) {
        if (c == '_' || c == '-') {
            if (out.empty() || region) return out;  // "fr-CA-x" keeps "fr-CA"
            region = true;
            out += '-';
            continue;
        }
        if (!std::isalnum(static_cast<unsigned char>(c))) return "";
        out += static_cast<char>(region ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    }
    if (!out.empty() && out.back() == '-') out.pop_back();
    return out.size() >= 2 ? out : "";
}

std::vector<std::string> LanguageChoice::FromEnvironment(const char* (*get)(const char*)) {
    std::vector<std::string> locales;
    auto add = [&](std::string_view name) {
        std::string code = Normalize(name);
        if (!code.empty() && std::find(locales.begin(), locales.end(), code) == locales.end()) locales.push_back(code);
    };
    if (const char* list = get("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            add(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = get(name)) add(value);
    return locales;
}

std::string LanguageChoice::Choose(const std::vector<std::string>& preferred, const std::vector<std::string>& available) {
    for (const std::string& wanted : preferred) {
        const std::string code = Lower(Normalize(wanted));
        if (code.empty()) continue;
        for (const std::string& a : available)
            if (Lower(a) == code) return a;
        // The language alone: its plain table first ("fr" for "fr-CA"), else its first regional one.
        const std::string base(Base(code));
        for (const std::string& a : available)
            if (Lower(a) == base) return a;
        for (const std::string& a : available)
            if (Lower(Base(a)) == base) return a;
    }
    return "en";
}

}  // namespace content
