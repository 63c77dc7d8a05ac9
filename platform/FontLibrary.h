#pragma once
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// TrueType fonts by the names text labels use (Text::font), opened once per pixel size.
// "DejaVuSans" is known from the start; a bold label uses the "<name>-Bold" file when it
// is registered (DejaVu's is) and the font's synthetic bold otherwise.
class FontLibrary {
public:
    static constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Available() const { return ready_; }
    void Register(std::string name, std::string path);
    // The font at that size, or null (said once per name in the log) when it cannot be opened.
    TTF_Font* Get(std::string_view name, int pixelSize, bool bold);

private:
    struct File {
        std::string name, path;
    };
    struct Open {
        std::string name;
        int size;
        bool bold;
        TTF_Font* font;
    };
    const File* FindFile(std::string_view name) const;

    bool ready_ = false;
    std::vector<File> files_;
    std::vector<Open> open_;
    std::vector<std::string> missing_;  // names already reported
};

}  // namespace platform
