#include "platform/SpriteBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/FrameView.h"

namespace platform {

namespace {

// Positions also pass untransformed to the fragment stage, which measures fog distance from them,
// so a fogged batch needs them in world space. Slot and shape are flat because GLSL ES does not
// interpolate integers.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in uvec2 a_style;  // texture slot, shape
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
flat out uint v_slot;
flat out uint v_shape;
void main() {
    v_uv = a_uv;
    v_slot = a_style.x;
    v_shape = a_style.y;
    v_color = a_color;
    v_world = a_position;
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// After "#version 300 es" and "#define SLOTS n", before either program's body.
const char* kSample = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
flat in uint v_slot;   // which of the draw's textures
uniform sampler2D u_textures[SLOTS];
out vec4 o_color;
// Samplers can only be indexed by constants; the uv's slopes are taken outside the branch so
// mipmapped textures pick their level as they would unbranched.
vec4 Sample(vec2 uv, vec2 dx, vec2 dy) {
#if SLOTS == 1
    return texture(u_textures[0], uv);
#else
    vec4 c;
    switch (int(v_slot)) {
        case 0: c = textureGrad(u_textures[0], uv, dx, dy); break;
#if SLOTS > 2
        case 1: c = textureGrad(u_textures[1], uv, dx, dy); break;
        case 2: c = textureGrad(u_textures[2], uv, dx, dy); break;
#endif
#if SLOTS > 4
        case 3: c = textureGrad(u_textures[3], uv, dx, dy); break;
        case 4: c = textureGrad(u_textures[4], uv, dx, dy); break;
        case 5: c = textureGrad(u_textures[5], uv, dx, dy); break;
        case 6: c = textureGrad(u_textures[6], uv, dx, dy); break;
#endif
        default: c = textureGrad(u_textures[SLOTS - 1], uv, dx, dy); break;
    }
    return c;
#endif
}
)";

const char* kFogAndShapes = R"(
in vec3 v_world;
flat in uint v_shape;  // 0 plain, 1 soft disc, 2 shadow disc
uniform vec3 u_camera;
uniform vec4 u_fogColor;    // alpha 0: no fog
uniform vec2 u_fogRange;    // start, end
void main() {
    vec4 c = v_color * Sample(v_uv, dFdx(v_uv), dFdy(v_uv));
    if (v_shape != 0u) {
        float r = length(v_uv * 2.0 - 1.0);
        c.a *= v_shape == 1u ? 1.0 - smoothstep(0.55, 1.0, r) : 1.0 - smoothstep(0.1, 1.0, r);
    }
    if (c.a <= 0.002) discard;
    float d = distance(v_world, u_camera);
    float f = clamp((d - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0) * u_fogColor.a;
    o_color = vec4(mix(c.rgb, u_fogColor.rgb, f), c.a);
}
)";

// Texture times colour, nothing else: the interface's program. Blending leaves a fully clear
// pixel as it was, so none is dropped.
const char* kPlain = R"(
void main() { o_color = v_color * Sample(v_uv, dFdx(v_uv), dFdy(v_uv)); }
)";

std::string FragmentSource(int slots, SpriteBatch::Effects effects) {
    return "#version 300 es\n#define SLOTS " + std::to_string(slots) + "\n" + kSample +
           (effects == SpriteBatch::Effects::NONE ? kPlain : kFogAndShapes);
}

}  // namespace

SpriteBatch::SpriteBatch(int textureSlots, Effects effects)
    : slots_(std::clamp(textureSlots, 1, kTextureSlots)),
      program_(std::make_unique<ShaderProgram>(effects == Effects::NONE ? "plain sprite"
                                               : slots_ == 1             ? "sprite"
                                                                         : "sprite-slots",
                                               kVertex, FragmentSource(slots_, effects).c_str())) {
    vertices_.reserve(4096);
    runs_.reserve(16);
    stamps_.reserve(256);
    uMatrix_ = program_->Uniform("u_matrix");
    uTextures_ = program_->Uniform("u_textures");
    uCamera_ = program_->Uniform("u_camera");
    uFogColor_ = program_->Uniform("u_fogColor");
    uFogRange_ = program_->Uniform("u_fogRange");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    buffer_.Bind();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ColorVertex), reinterpret_cast<const void*>(20));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 2, GL_UNSIGNED_BYTE, sizeof(ColorVertex), reinterpret_cast<const void*>(24));
    glBindVertexArray(0);
    static_assert(kTextureSlots == 8, "the fragment shader's sampler array and switch");
    GLint units[kTextureSlots];
    for (int i = 0; i < kTextureSlots; ++i) units[i] = i;
    program_->Use();
    glUniform1iv(uTextures_, slots_, units);
    glUseProgram(0);
}

SpriteBatch::~SpriteBatch() { glDeleteVertexArrays(1, &vao_); }

// Runs and stamps hold indexes into the vertices, so the three are emptied together.
void SpriteBatch::Clear() {
    vertices_.clear();
    runs_.clear();
    stamps_.clear();
}

// With one slot, quads of textures A, A, B make runs of 12 and 6 vertices but a single stamp of
// 18; with eight slots they make one run of 18 and stamps of 12 and 6. The returned pointer holds
// only until the next Add, which may move the store.
ColorVertex* SpriteBatch::Add(int count, unsigned texture, Shape shape) {
    const int first = static_cast<int>(vertices_.size());
    int slot = -1;
    // Only the last run may grow; adding to an earlier one would break the drawing order.
    if (!runs_.empty()) {
        Run& run = runs_.back();
        for (int i = 0; i < run.textureCount && slot < 0; ++i)
            if (run.textures[i] == texture) slot = i;
        if (slot < 0 && run.textureCount < slots_) {
            slot = run.textureCount++;
            run.textures[slot] = texture;
        }
        if (slot >= 0) run.count += count;
    }
    if (slot < 0) {  // the first triangles, or the last draw has all its textures
        Run& run = runs_.emplace_back();
        run.textures[0] = texture;
        run.textureCount = 1;
        run.first = first;
        run.count = count;
        slot = 0;
    }
    const auto slotByte = static_cast<std::uint8_t>(slot), shapeByte = static_cast<std::uint8_t>(shape);
    if (!stamps_.empty() && stamps_.back().slot == slotByte && stamps_.back().shape == shapeByte &&
        stamps_.back().first + stamps_.back().count == first)
        stamps_.back().count += count;
    else
        stamps_.push_back({first, count, slotByte, shapeByte});
    vertices_.resize(vertices_.size() + static_cast<std::size_t>(count));
    return vertices_.data() + first;
}

void SpriteBatch::Quad(const ColorVertex& a, const ColorVertex& b, const ColorVertex& c, const ColorVertex& d,
                       unsigned texture, Shape shape) {
    ColorVertex* v = Add(6, texture, shape);
    v[0] = a, v[1] = b, v[2] = c, v[3] = a, v[4] = c, v[5] = d;
}

int SpriteBatch::Draw(const engine::Mat4& matrix, const FrameView* fogView) {
    if (vertices_.empty()) return 0;
    for (const Stamp& stamp : stamps_)
        for (ColorVertex* v = vertices_.data() + stamp.first; v != vertices_.data() + stamp.first + stamp.count; ++v)
            v->slot = stamp.slot, v->shape = stamp.shape;
    buffer_.Upload(vertices_.data(), vertices_.size() * sizeof(ColorVertex));
    program_->Use();
    glBindVertexArray(vao_);
    glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, glm::value_ptr(matrix));
    // Fog rises linearly with distance: start 50 and end 150 give half fog at 100. Without fog,
    // alpha 0 multiplies the amount away whatever the range.
    if (fogView && fogView->fog) {
        const engine::Color& f = fogView->fogColor;
        glUniform4f(uFogColor_, f.r, f.g, f.b, 1.0f);
        glUniform2f(uFogRange_, fogView->fogStart, fogView->fogEnd);
    } else {
        glUniform4f(uFogColor_, 0, 0, 0, 0);
        glUniform2f(uFogRange_, 0, 1);
    }
    const engine::Vec3 camera = fogView ? fogView->cameraPosition : engine::Vec3(0);
    glUniform3f(uCamera_, camera.x, camera.y, camera.z);
    for (const Run& run : runs_) {
        // Units the draw does not use get its first texture, so no sampler points at nothing.
        for (int i = 0; i < slots_; ++i) {
            glActiveTexture(GL_TEXTURE0 + static_cast<unsigned>(i));
            glBindTexture(GL_TEXTURE_2D, run.textures[i < run.textureCount ? i : 0]);
        }
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    return static_cast<int>(runs_.size());
}

}  // namespace platform
