#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "platform/SpriteBatch.h"
#include "platform/TextCache.h"

namespace engine {
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace platform {

struct FrameView;
struct RenderStats;
class FontLibrary;
class TextureCache;
class TextureLibrary;

// Draws the world's canvases over the scene, back to front as the UI scene orders them:
// images (a sprite's part of its texture, or plain colour; filled ones cut to their fill
// amount) and text labels, tinted by their colour and by the state of the control that
// targets them. Overlay canvases are laid out in screen pixels; world-space canvases are
// drawn through the camera.
class UiRenderer {
public:
    UiRenderer(TextureCache& textures, TextureLibrary& library, FontLibrary& fonts);

    // `camera`: the frame's view, for world-space canvases (null: they are skipped).
    void Draw(engine::World& world, const FrameView* camera, int frame, RenderStats& stats);
    void Collect(int frame) { text_.Collect(frame); }
    int CachedLabels() const { return text_.Size(); }

private:
    void AddImage(const engine::Image& image, const engine::Color& color);
    void AddText(const engine::Text& text, const engine::Color& color, float canvasScale, int frame,
                 RenderStats& stats);
    // A rectangle of the graphic's local space with its uv rectangle.
    void AddRect(const engine::Mat4& toWorld, engine::Rect r, engine::Rect uv, const engine::Color& color,
                 unsigned texture, bool flipV = false);
    void AddFan(const engine::Mat4& toWorld, const engine::Rect& r, const engine::Rect& uv, engine::Vec2 centre,
                float startDegrees, float sweepDegrees, const engine::Color& color, unsigned texture);

    TextureCache& textures_;
    TextureLibrary& library_;
    TextCache text_;
    SpriteBatch batch_;
    std::vector<engine::Graphic*> graphics_;
};

}  // namespace platform
