#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "platform/ColorVertex.h"
#include "platform/DynamicBuffer.h"
#include "platform/ShaderProgram.h"

namespace platform {

struct FrameView;

// Triangles built on the CPU each frame (particles, lines, blob shadows, UI quads), drawn
// in the order they were added with as few draw calls as the textures allow: consecutive
// triangles of one texture and shape are one draw. The vertex store and the GL buffer are
// kept from frame to frame.
class SpriteBatch {
public:
    // How the fragment's alpha is shaped from the uv (0..1 across the quad).
    enum class Shape {
        PLAIN,        // texture times colour
        SOFT_DISC,    // a round particle with a soft rim
        SHADOW_DISC,  // dark in the middle, fading out to the rim
    };

    SpriteBatch();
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

    // Draws the batch with `matrix` (positions to clip space), fogged as `fogView` says (null:
    // no fog). Blend and depth state are the caller's. Returns the number of draw calls.
    int Draw(const engine::Mat4& matrix, const FrameView* fogView);

private:
    struct Run {
        unsigned texture;
        Shape shape;
        int first, count;
    };
    std::vector<ColorVertex> vertices_;
    std::vector<Run> runs_;
    DynamicBuffer buffer_;
    unsigned vao_ = 0;
    std::unique_ptr<ShaderProgram> program_;
    int uMatrix_, uTexture_, uShape_, uCamera_, uFogColor_, uFogRange_;
};

}  // namespace platform
