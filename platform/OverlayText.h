#pragma once
#include <memory>
#include <string>

#include "platform/SpriteBatch.h"
#include "platform/TextCache.h"

namespace engine {
class Text;
}

namespace platform {

class FontLibrary;
class TextureCache;

// A line of text over everything at the bottom left of the output, on a dark band: the
// frame-time overlay. The words are rasterised again only when they change.
class OverlayText {
public:
    OverlayText(TextureCache& textures, FontLibrary& fonts);
    ~OverlayText();
    OverlayText(const OverlayText&) = delete;
    OverlayText& operator=(const OverlayText&) = delete;

    // Into the bound framebuffer of `width` x `height` pixels; returns the draw calls.
    int Draw(const std::string& text, int width, int height, int frame);

private:
    TextureCache& textures_;
    TextCache cache_;
    SpriteBatch batch_;
    std::unique_ptr<engine::Text> label_;
};

}  // namespace platform
