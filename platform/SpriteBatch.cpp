#include "platform/SpriteBatch.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/FrameView.h"

namespace platform {

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_world = a_position;
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
uniform sampler2D u_texture;
uniform int u_shape;        // 0 plain, 1 soft disc, 2 shadow disc
uniform vec3 u_camera;
uniform vec4 u_fogColor;    // alpha 0: no fog
uniform vec2 u_fogRange;    // start, end
out vec4 o_color;
void main() {
    vec4 c = v_color * texture(u_texture, v_uv);
    if (u_shape != 0) {
        float r = length(v_uv * 2.0 - 1.0);
        c.a *= u_shape == 1 ? 1.0 - smoothstep(0.55, 1.0, r) : 1.0 - smoothstep(0.1, 1.0, r);
    }
    if (c.a <= 0.002) discard;
    float d = distance(v_world, u_camera);
    float f = clamp((d - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0) * u_fogColor.a;
    o_color = vec4(mix(c.rgb, u_fogColor.rgb, f), c.a);
}
)";

}  // namespace

SpriteBatch::SpriteBatch() : program_(std::make_unique<ShaderProgram>("sprite", kVertex, kFragment)) {
    vertices_.reserve(4096);
    runs_.reserve(64);
    uMatrix_ = program_->Uniform("u_matrix");
    uTexture_ = program_->Uniform("u_texture");
    uShape_ = program_->Uniform("u_shape");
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
    glBindVertexArray(0);
}

SpriteBatch::~SpriteBatch() { glDeleteVertexArrays(1, &vao_); }

void SpriteBatch::Clear() {
    vertices_.clear();
    runs_.clear();
}

ColorVertex* SpriteBatch::Add(int count, unsigned texture, Shape shape) {
    const int first = static_cast<int>(vertices_.size());
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().shape == shape)
        runs_.back().count += count;
    else
        runs_.push_back({texture, shape, first, count});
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
    buffer_.Upload(vertices_.data(), vertices_.size() * sizeof(ColorVertex));
    program_->Use();
    glBindVertexArray(vao_);
    glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(uTexture_, 0);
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
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glUniform1i(uShape_, static_cast<int>(run.shape));
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glBindVertexArray(0);
    return static_cast<int>(runs_.size());
}

}  // namespace platform
