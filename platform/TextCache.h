#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ui/Text.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class FontLibrary;

// Each text label's words rasterised into a texture of its own (white, its alpha the glyph
// coverage, and a near-black edge round it when the label has an outline; the label's
// colour tints it when drawn). A label is drawn again from its texture
// until its text, font, size or wrapping width changes; only then is it re-rendered.
class TextCache {
public:
    struct Label {
        unsigned texture = 0;
        int width = 0, height = 0;  // pixels; row 0 of the texture is the top of the text
    };

    explicit TextCache(FontLibrary& fonts) : fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null when there is nothing to draw (empty text, no font). `wrapWidth` 0: lines break
    // only at newlines. Counts re-renders in `renders`.
    const Label* Get(const engine::Text& text, int pixelSize, int wrapWidth, int frame, int& renders);
    // Frees the textures of labels not drawn since the frame before `frame`.
    void Collect(int frame);
    int Size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        std::string text, font;
        int pixelSize = 0, wrapWidth = 0;
        bool bold = false;
        int outline = 0;  // pixels
        engine::Text::Alignment alignment{};
        Label label;
        bool empty = true;
        int lastFrame = 0;
    };
    void Render(const engine::Text& text, Entry& entry);
    // `fill` (freed) with the edge round it, in a new surface.
    static SDL_Surface* Outlined(TTF_Font* font, const engine::Text& text, const Entry& entry, SDL_Surface* fill);

    FontLibrary& fonts_;
    std::unordered_map<std::int64_t, Entry> entries_;
};

}  // namespace platform
