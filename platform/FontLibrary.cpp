/*
 * Maps font names to files and caches each opened font by name, size and boldness. Get searches
 * the cache, then the registered files, and opens what it lacks. The library owns the returned
 * fonts, so callers must not close them or use them after it is destroyed.
 */
#include "platform/FontLibrary.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace platform {

FontLibrary::FontLibrary() {
    ready_ = TTF_Init() == 0;  // counted by SDL_ttf: every library pairs it with one TTF_Quit
    if (!ready_) engine::Log::Error(std::string("Text is off: SDL_ttf does not start: ") + TTF_GetError());
    Register("DejaVuSans", std::string(kDejaVuFolder) + "DejaVuSans.ttf");
    Register("DejaVuSans-Bold", std::string(kDejaVuFolder) + "DejaVuSans-Bold.ttf");
    open_.reserve(16);
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL_ttf is still running, so this precedes TTF_Quit.
    for (Open& o : open_) TTF_CloseFont(o.font);
    if (ready_) TTF_Quit();
}

void FontLibrary::Register(std::string name, std::string path) {
    for (File& f : files_)
        if (f.name == name) {
            // Fonts already opened under this name stay cached with the old file.
            f.path = std::move(path);
            return;
        }
    files_.push_back({std::move(name), std::move(path)});
}

const FontLibrary::File* FontLibrary::FindFile(std::string_view name) const {
    for (const File& f : files_)
        if (f.name == name) return &f;
    return nullptr;
}

TTF_Font* FontLibrary::Get(std::string_view name, int pixelSize, bool bold) {
    if (!ready_) return nullptr;
    for (const Open& o : open_)
        if (o.size == pixelSize && o.bold == bold && o.name == name) return o.font;

    std::string boldName = std::string(name) + "-Bold";
    const File* file = bold ? FindFile(boldName) : nullptr;
    const bool synthetic = bold && !file;
    if (!file) file = FindFile(name);
    TTF_Font* font = file ? TTF_OpenFont(file->path.c_str(), pixelSize) : nullptr;
    if (!font) {
        // Only the message is limited to once per name; the failure is not cached, so later calls
        // try again and can succeed after a Register.
        if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) {
            missing_.emplace_back(name);
            engine::Log::Error("No font '" + std::string(name) + "'" + (file ? ": " + std::string(TTF_GetError()) : ""));
        }
        return nullptr;
    }
    if (synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    open_.push_back({std::string(name), pixelSize, bold, font});
    return font;
}

}  // namespace platform
