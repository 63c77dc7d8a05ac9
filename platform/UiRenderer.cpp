#include "platform/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"
#include "platform/FrameView.h"
#include "platform/RenderStats.h"
#include "platform/TextureCache.h"
#include "platform/TextureLibrary.h"

namespace platform {

namespace {

engine::Color Multiply(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The graphic's colour times the tint of a control on its object that targets it.
engine::Color Tinted(const engine::Graphic& g) {
    engine::Color c = g.color;
    // A control tints only the graphic it names as its target; another graphic on the same object
    // keeps its plain colour.
    if (const auto* s = g.Owner().GetComponent<engine::Selectable>(); s && s->targetGraphic.Get() == &g)
        c = Multiply(c, s->CurrentTint());
    return c;
}

// The point at fraction t of the rectangle: {0.5, 0.5} is its centre, {1, 0} its bottom right
// corner.
engine::Vec2 Lerp(const engine::Rect& r, engine::Vec2 t) { return {r.x + r.width * t.x, r.y + r.height * t.y}; }

constexpr float kPi = 3.14159265358979f;

// Textures one draw of a canvas takes: a software rasteriser samples every one of them for
// every pixel, so four (a header's panels, icon and labels in one or two draws) cost half
// what eight do. One would cost less again (at 1080 x 2340 a frame about 3 % shorter)
// but breaks a draw at each change of texture: some 16 draws more, over the race's budget.
constexpr int kUiTextureSlots = 4;

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures, TextureLibrary& library, FontLibrary& fonts)
    : textures_(textures), library_(library), text_(fonts), batch_(kUiTextureSlots, SpriteBatch::Effects::NONE) {
    graphics_.reserve(256);
}

void UiRenderer::Draw(engine::World& world, const FrameView* camera, int frame, RenderStats& stats) {
    engine::UiScene* ui = world.FindSystem<engine::UiScene>();
    if (!ui) return;
    // Overlay canvases live in screen pixels, whatever size the target is drawn at.
    const engine::Mat4 overlay = glm::ortho(0.0f, static_cast<float>(engine::Screen::Width()), 0.0f,
                                            static_cast<float>(engine::Screen::Height()), -1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, but alpha itself adds up as coverage: 0.5 over 0.5 leaves 0.5
    // + 0.5 * 0.5 = 0.75. With the colour factors used for alpha too, it would come out as 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (engine::Canvas* canvas : ui->SortedCanvases()) {
        const bool isOverlay = canvas->renderMode == engine::Canvas::RenderMode::SCREEN_SPACE_OVERLAY;
        if (!isOverlay && !camera) continue;
        graphics_.clear();
        ui->CollectGraphics(*canvas, graphics_);
        batch_.Clear();
        const float scale = canvas->ScaleFactor();
        for (const engine::Graphic* g : graphics_) {
            const engine::Color color = Tinted(*g);
            // AddText and the fan code use the rect transform and tint unchecked, so graphics
            // without one, or fully transparent, stop here.
            if (color.a <= 0.0f || !g->GetRectTransform()) continue;
            if (const auto* image = dynamic_cast<const engine::Image*>(g))
                AddImage(*image, color);
            else if (const auto* text = dynamic_cast<const engine::Text*>(g))
                AddText(*text, color, scale, frame, stats);
        }
        // The matrix differs between overlay and camera canvases, so the batch is drawn before the
        // next canvas refills it. `camera` is not null here for a world-space canvas: those were
        // skipped above.
        const int calls = batch_.Draw(isOverlay ? overlay : camera->viewProjection, nullptr);
        stats.drawCalls += calls;
        stats.uiDrawCalls += calls;
    }
    // Puts back blending off, depth writes and depth testing on. Face culling stays off, and a
    // later pass that needs it has to enable it.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Adds one quad, its corners going bottom left, top left, top right, bottom right. Empty or
// negative sizes add nothing. With flipV, v becomes 1 - v, for textures whose first row is the top
// of the picture.
void UiRenderer::AddRect(const engine::Mat4& toWorld, engine::Rect r, engine::Rect uv, const engine::Color& color,
                         unsigned texture, bool flipV) {
    if (r.width <= 0 || r.height <= 0) return;
    auto at = [&](float x, float y, float u, float v) {
        const engine::Vec3 p(toWorld * engine::Vec4(x, y, 0, 1));
        return ColorVertex::Make(p, u, flipV ? 1.0f - v : v, color);
    };
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    batch_.Quad(at(r.x, r.y, u0, v0), at(r.x, r.y + r.height, u0, v1), at(r.x + r.width, r.y + r.height, u1, v1),
                at(r.x + r.width, r.y, u1, v0), texture, SpriteBatch::Shape::PLAIN);
}

// Covers the part of `r` swept by a ray turning about `centre`, as triangles that share the
// centre. Angles are in degrees, counter-clockwise from the x axis, and a negative sweep turns
// clockwise. The centre must lie inside `r` or on its border, as the rays are measured outwards
// from it.
void UiRenderer::AddFan(const engine::Mat4& toWorld, const engine::Rect& r, const engine::Rect& uv,
                        engine::Vec2 centre, float startDegrees, float sweepDegrees, const engine::Color& color,
                        unsigned texture) {
    if (r.width <= 0 || r.height <= 0 || sweepDegrees == 0) return;
    // Where a ray from the centre at `degrees` leaves the rectangle.
    auto edge = [&](float degrees) {
        const float a = degrees * kPi / 180.0f;
        const engine::Vec2 d(std::cos(a), std::sin(a));
        // The nearest side the ray runs towards wins. From the centre of a 100 by 50 rectangle at
        // 0 degrees, only the right side counts and t is 50. Directions under 1e-6 count as
        // parallel to a side: the sine of 180 degrees comes out slightly off zero, and for a
        // centre on the bottom edge that would give t = 0 and collapse the rim point onto the
        // centre.
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
        return centre + d * std::max(t, 0.0f);
    };
    auto vertex = [&](engine::Vec2 p) {
        // The uv follows from the point's place in the rectangle, so the picture stays still while
        // the fan opens over it.
        const engine::Vec2 t((p.x - r.x) / r.width, (p.y - r.y) / r.height);
        const engine::Vec2 q = Lerp(uv, t);
        return ColorVertex::Make(engine::Vec3(toWorld * engine::Vec4(p, 0, 1)), q.x, q.y, color);
    };
    // Between two corners the rim is one straight edge: a triangle per corner passed.
    float corners[4];
    const engine::Vec2 cornerPoints[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height},
                                          {r.x, r.y + r.height}};
    int cornerCount = 0;
    for (const engine::Vec2& c : cornerPoints) {
        const engine::Vec2 d = c - centre;
        // A corner that is the centre itself, as in a 90 degree fill, has no direction and is no
        // part of the rim.
        if (glm::dot(d, d) < 1e-8f) continue;
        corners[cornerCount++] = std::atan2(d.y, d.x) * 180.0f / kPi;
    }
    const float direction = sweepDegrees > 0 ? 1.0f : -1.0f;
    const float sweep = std::abs(sweepDegrees);
    float steps[4];
    int stepCount = 0;
    for (int i = 0; i < cornerCount; ++i) {
        // How far along the sweep the corner lies, 0..360.
        float along = (corners[i] - startDegrees) * direction;
        // fmod keeps the sign of its input, so 360 is added and the remainder taken again.
        // Clockwise from -90, a corner at 45 gives (45 + 90) * -1 = -135, which becomes 225.
        along = std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
        // Corners exactly at the start or the end are left out, as the rim points there already
        // cover them.
        if (along > 0 && along < sweep) steps[stepCount++] = along;
    }
    for (int i = 1; i < stepCount; ++i)  // at most four: an insertion sort
        for (int j = i; j > 0 && steps[j - 1] > steps[j]; --j) std::swap(steps[j - 1], steps[j]);
    const ColorVertex middle = vertex(centre);
    ColorVertex previous = vertex(edge(startDegrees));
    // One triangle per corner passed and a last one up to the sweep's end. A square filled half
    // way clockwise from the bottom passes corners at 45 and 135 and ends at 180: three triangles.
    for (int i = 0; i <= stepCount; ++i) {
        const float along = i < stepCount ? steps[i] : sweep;
        const ColorVertex next = vertex(edge(startDegrees + direction * along));
        ColorVertex* v = batch_.Add(3, texture, SpriteBatch::Shape::PLAIN);
        v[0] = middle, v[1] = previous, v[2] = next;
        previous = next;
    }
}

// Picks the texture and uv, then the shape. With no sprite, or a sprite whose texture is not
// found, the white texture stays and the image is a plain rectangle of its colour.
void UiRenderer::AddImage(const engine::Image& image, const engine::Color& color) {
    const engine::Mat4& toWorld = image.GetTransform().LocalToWorldMatrix();
    const engine::Rect r = image.DrawRect();
    engine::Rect uv{0, 0, 1, 1};
    unsigned texture = textures_.White();
    if (image.sprite) {
        // A texture set directly on the sprite goes before the one looked up by name.
        if (const auto& t = image.sprite->image ? image.sprite->image : library_.Find(image.sprite->texture)) {
            texture = textures_.Get(t);
            const float w = static_cast<float>(std::max(t->Width(), 1)), h = static_cast<float>(std::max(t->Height(), 1));
            const engine::Rect& s = image.sprite->rect;
            // Sprite rectangles are in texture pixels: x 32 and width 32 in a texture 64 wide give
            // u 0.5 and width 0.5. The minimum of 1 above prevents a division by zero.
            uv = {s.x / w, s.y / h, s.width / w, s.height / h};
        }
    }
    if (image.type != engine::Image::Type::FILLED) {
        AddRect(toWorld, r, uv, color, texture);
        return;
    }
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    const int origin = image.fillOrigin;
    using Method = engine::Image::FillMethod;
    switch (image.fillMethod) {
        case Method::HORIZONTAL:
        case Method::VERTICAL: {
            const bool horizontal = image.fillMethod == Method::HORIZONTAL;
            const bool fromEnd = origin == 1;  // right, or top
            engine::Rect part = r, partUv = uv;
            if (horizontal) {
                // Rectangle and uv shrink by the same share, so the picture is cut and not
                // squeezed. At fill 0.25 a width of 100 becomes 25; filling from the right also
                // moves x by 75 and u by three quarters of its width.
                part.width = r.width * fill, partUv.width = uv.width * fill;
                if (fromEnd) part.x = r.x + r.width - part.width, partUv.x = uv.x + uv.width - partUv.width;
            } else {
                part.height = r.height * fill, partUv.height = uv.height * fill;
                if (fromEnd) part.y = r.y + r.height - part.height, partUv.y = uv.y + uv.height - partUv.height;
            }
            AddRect(toWorld, part, partUv, color, texture);
            return;
        }
        case Method::RADIAL_360: {
            // A full image needs no fan, just one quad.
            if (fill >= 1) {
                AddRect(toWorld, r, uv, color, texture);
                return;
            }
            static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            const float start = kStart[std::clamp(origin, 0, 3)];
            // With y pointing up, positive angles run counter-clockwise, so a clockwise fill takes
            // the negative sweep.
            AddFan(toWorld, r, uv, Lerp(r, {0.5f, 0.5f}), start, (image.fillClockwise ? -360.0f : 360.0f) * fill,
                   color, texture);
            return;
        }
        case Method::RADIAL_180: {
            // The centre sits on the origin edge (bottom, left, top, right); the fan opens inwards.
            static constexpr engine::Vec2 kCentre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kInward[4] = {90, 0, -90, 180};
            const int o = std::clamp(origin, 0, 3);
            // The start is a quarter turn to one side of the inward direction. Bottom origin,
            // clockwise: 90 + 90 = 180, pointing left; fill 0.5 sweeps -90 and ends straight up.
            const float start = kInward[o] + (image.fillClockwise ? 90.0f : -90.0f);
            AddFan(toWorld, r, uv, Lerp(r, kCentre[o]), start, (image.fillClockwise ? -180.0f : 180.0f) * fill,
                   color, texture);
            return;
        }
        case Method::RADIAL_90: {
            // The centre is the origin corner (bottom left, top left, top right, bottom right).
            static constexpr engine::Vec2 kCentre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kInward[4] = {45, -45, -135, 135};
            const int o = std::clamp(origin, 0, 3);
            // The same with an eighth of a turn: bottom left, clockwise, starts at 45 + 45 = 90,
            // along the left side, and a full fill ends at 0, along the bottom.
            const float start = kInward[o] + (image.fillClockwise ? 45.0f : -45.0f);
            AddFan(toWorld, r, uv, Lerp(r, kCentre[o]), start, (image.fillClockwise ? -90.0f : 90.0f) * fill, color,
                   texture);
            return;
        }
    }
}

// Gets the label's texture in pixels and places it in the element's units. A scale of zero or less
// is turned away first, since the label's size is divided by it.
void UiRenderer::AddText(const engine::Text& text, const engine::Color& color, float canvasScale, int frame,
                         RenderStats& stats) {
    if (text.text.empty() || canvasScale <= 0) return;
    const engine::RectTransform& rt = *text.GetRectTransform();
    const engine::Rect r = rt.Rect();
    // Rasterise at the canvas's scale; the element's own scale (a tweened pulse) then
    // stretches the texture instead of rendering the words again every frame.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(text.fontSize * canvasScale)), 1, 512);
    // Wrapping is measured in the same pixels as the glyphs: 200 units at scale 1.5 wrap at 300. A
    // width that rounds to 0 or below gives 0, which breaks lines only at newlines.
    const int wrap = std::max(static_cast<int>(std::lround(r.width * canvasScale)), 0);
    const TextCache::Label* label = text_.Get(text, pixelSize, wrap, frame, stats.textRenders);
    if (!label) return;
    const float w = static_cast<float>(label->width) / canvasScale;
    const float h = static_cast<float>(label->height) / canvasScale;
    // Relies on the alignment enum listing three columns for each row, upper row first: value 5
    // gives column 2 and row 1, the right of the middle row.
    const int a = static_cast<int>(text.alignment);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // A label wider than its rectangle is not cut: centred, it sticks out equally on both sides;
    // right-aligned, it runs over the left edge.
    const float x = column == 0 ? r.x : (column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w);
    const float y = row == 0 ? r.y + r.height - h : (row == 1 ? r.y + (r.height - h) * 0.5f : r.y);
    AddRect(text.GetTransform().LocalToWorldMatrix(), {x, y, w, h}, {0, 0, 1, 1}, color, label->texture,
            /*flipV=*/true);
}

}  // namespace platform
