#include "platform/PreferredLocales.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <SDL.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    // The browser's list, joined by commas (language tags hold none).
    const char* joined = emscripten_run_script_string(
        "((navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || '']).join(',')");
    const std::string rest = joined ? joined : "";
    for (std::size_t at = 0; at <= rest.size();) {
        const auto comma = rest.find(',', at);
        const std::string one = rest.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (!one.empty()) out.push_back(one);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}
#else
std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l)
        out.push_back(l->country ? std::string(l->language) + "-" + l->country : std::string(l->language));
    SDL_free(locales);
    return out;
}
#endif

}  // namespace platform
