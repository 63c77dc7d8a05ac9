#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "platform/ColorVertex.h"
#include "platform/DynamicBuffer.h"
#include "platform/ShaderProgram.h"

namespace platform {

struct FrameView;

// Triangles built on the CPU each frame (particles, lines, blob shadows, UI quads), drawn
// in the order they were added with as few draw calls as the textures allow. Each vertex
// carries the slot of its texture and its shape, so consecutive triangles are one draw as
// long as they use at most `kTextureSlots` textures between them: a canvas of panels, icons
// and a dozen labels, each label its own texture, is one or two draws instead of one per
// change of texture. The shader is built for the batch's slots (1, 2, 4 or 8). The vertex store
// and the GL buffer are kept from frame to frame.
class SpriteBatch {
public:
    // How the fragment's alpha is shaped from the uv (0..1 across the quad).
    enum class Shape {
        PLAIN,        // texture times colour
        SOFT_DISC,    // a round particle with a soft rim
        SHADOW_DISC,  // dark in the middle, fading out to the rim
    };

    // Textures one draw can sample: GLES 3 and WebGL 2 promise at least 16 units to the
    // fragment stage; 8 keeps the shader's branch short. A software rasteriser runs every
    // branch of that choice for every pixel, so batches that cover much of the screen with few
    // textures (particles, shadows) take one slot and break their draws at a new texture.
    static constexpr int kTextureSlots = 8;

    // What the fragment program does besides texture times colour.
    enum class Effects {
        FOG_AND_SHAPES,  // the scene's batches: fogged, shaped, fully clear pixels dropped
        NONE,            // the interface's: every triangle PLAIN, no fog (a software rasteriser
                         // pays for each step of the program on every pixel)
    };

    explicit SpriteBatch(int textureSlots = 1, Effects effects = Effects::FOG_AND_SHAPES);
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    void Clear();
    bool Empty() const { return vertices_.empty(); }
    // Room for `count` vertices (whole triangles) drawn with `texture` and `shape`; fill them in.
    ColorVertex* Add(int count, unsigned texture, Shape shape);
    // Two triangles a-b-c, a-c-d.
    void Quad(const ColorVertex& a, const ColorVertex& b, const ColorVertex& c, const ColorVertex& d,
              unsigned texture, Shape shape);

    // Draws the batch with `matrix` (positions to clip space), fogged as `fogView` says (null,
    // or Effects::NONE: no fog). Blend and depth state are the caller's. Returns the number of
    // draw calls.
    int Draw(const engine::Mat4& matrix, const FrameView* fogView);

private:
    // One draw: its textures, bound to units 0.. in order, and its vertices.
    struct Run {
        unsigned textures[kTextureSlots];
        int textureCount;
        int first, count;
    };
    // Vertices of one slot and shape, stamped into the vertices when the batch draws (the
    // caller fills in whole vertices after `Add`).
    struct Stamp {
        int first, count;
        std::uint8_t slot, shape;
    };
    int slots_;
    std::vector<ColorVertex> vertices_;
    std::vector<Run> runs_;
    std::vector<Stamp> stamps_;
    DynamicBuffer buffer_;
    unsigned vao_ = 0;
    std::unique_ptr<ShaderProgram> program_;
    int uMatrix_, uTextures_, uCamera_, uFogColor_, uFogRange_;
};

}  // namespace platform
