/*
 * Turns UI text into textures and keeps them per text component, keyed by instance id. Get
 * compares what a texture was made from with what is asked for now and calls Render only on a
 * difference. Render draws with a font from the library, has Outlined add an edge if one is
 * wanted, and uploads the result. Collect frees labels no longer asked for, going by the frame
 * number Get stores.
 */
#include "platform/TextCache.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/FontLibrary.h"

namespace platform {

namespace {

// Only the horizontal part counts, for how the lines of one label stand to each other.
int WrappedAlign(engine::Text::Alignment a) {
    switch (a) {
        case engine::Text::Alignment::UPPER_CENTER:
        case engine::Text::Alignment::MIDDLE_CENTER:
        case engine::Text::Alignment::LOWER_CENTER: return TTF_WRAPPED_ALIGN_CENTER;
        case engine::Text::Alignment::UPPER_RIGHT:
        case engine::Text::Alignment::MIDDLE_RIGHT:
        case engine::Text::Alignment::LOWER_RIGHT: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}

}  // namespace

TextCache::~TextCache() {
    for (auto& [id, entry] : entries_)
        if (entry.label.texture) glDeleteTextures(1, &entry.label.texture);
}

const TextCache::Label* TextCache::Get(const engine::Text& text, int pixelSize, int wrapWidth, int frame,
                                       int& renders) {
    // Leaves lastFrame alone, so the texture of a text that became empty goes in a later Collect.
    if (text.text.empty()) return nullptr;
    Entry& entry = entries_[text.InstanceId()];
    entry.lastFrame = frame;
    // The edge scales with the drawn size: width 2 at font size 20, drawn at 30 pixels, gives 3.
    // At 4 pixels it comes to 0.4, which rounds to 0 and is raised to 1.
    const int outline = text.outlineWidth > 0 && text.fontSize > 0
                            ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * static_cast<float>(pixelSize) /
                                                                       text.fontSize)))
                            : 0;
    const bool same = entry.label.texture != 0 && entry.pixelSize == pixelSize && entry.wrapWidth == wrapWidth &&
                      entry.bold == text.bold && entry.alignment == text.alignment && entry.text == text.text &&
                      entry.font == text.font && entry.outline == outline;
    if (!same) {
        entry.text = text.text;
        entry.font = text.font;
        entry.pixelSize = pixelSize;
        entry.wrapWidth = wrapWidth;
        entry.bold = text.bold;
        entry.alignment = text.alignment;
        entry.outline = outline;
        Render(text, entry);
        ++renders;
    }
    return entry.empty ? nullptr : &entry.label;
}

void TextCache::Render(const engine::Text& text, Entry& entry) {
    // Stays true through the early returns below, so after a failed render Get gives null even if
    // the texture still holds older pixels.
    entry.empty = true;
    TTF_Font* font = fonts_.Get(text.font, entry.pixelSize, text.bold);
    if (!font) {
        // Keep a texture id so an unchanged label is not tried again every frame.
        if (!entry.label.texture) glGenTextures(1, &entry.label.texture);
        return;
    }
    TTF_SetFontWrappedAlign(font, WrappedAlign(text.alignment));
    // A wrap width of 0 breaks lines only at newlines.
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(entry.wrapWidth > 0 ? entry.wrapWidth : 0));
    if (!entry.label.texture) glGenTextures(1, &entry.label.texture);
    if (!drawn) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return;
    if (entry.outline > 0) rgba = Outlined(font, text, entry, rgba);
    if (!rgba) return;
    glBindTexture(GL_TEXTURE_2D, entry.label.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Pitch is in bytes and may include padding, while GL counts in pixels of four bytes. The
    // setting belongs to the context, so it is put back to 0 after the upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // No mipmaps are uploaded, and with GL's default minifying filter the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.label.width = rgba->w;
    entry.label.height = rgba->h;
    entry.empty = rgba->w <= 0 || rgba->h <= 0;
    SDL_FreeSurface(rgba);
}

// Takes over `fill`: it is either returned or freed once copied, so the caller owns just the
// result.
SDL_Surface* TextCache::Outlined(TTF_Font* font, const engine::Text& text, const Entry& entry, SDL_Surface* fill) {
    // The letters drawn fat in the edge's colour, the plain letters laid over their middle.
    TTF_SetFontOutline(font, entry.outline);
    SDL_Surface* edge = TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), SDL_Color{30, 28, 52, 255},
                                                       static_cast<Uint32>(entry.wrapWidth > 0 ? entry.wrapWidth : 0));
    TTF_SetFontOutline(font, 0);  // the font is shared with labels without an edge
    SDL_Surface* out = edge ? SDL_ConvertSurfaceFormat(edge, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (edge) SDL_FreeSurface(edge);
    if (!out) return fill;  // no edge, but the words still show
    // Blending lets the edge show through the letters' clear pixels, which a plain copy would
    // overwrite. The offset makes up for the edge's margin: an outline of 3 puts the letters at
    // (3, 3).
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_Rect at{entry.outline, entry.outline, fill->w, fill->h};
    SDL_BlitSurface(fill, nullptr, out, &at);
    SDL_FreeSurface(fill);
    return out;
}

void TextCache::Collect(int frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Frame 10 drops labels last asked for in frame 8 or before.
        if (it->second.lastFrame < frame - 1) {
            if (it->second.label.texture) glDeleteTextures(1, &it->second.label.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
