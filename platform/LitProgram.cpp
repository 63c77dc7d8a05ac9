#include "platform/LitProgram.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/FrameView.h"

namespace platform {

namespace {

// The light and the fog are worked out at the vertices: a software rasteriser spends most of
// a lit pixel on them otherwise, and on these smooth, soft-lit shapes the pixels between
// vertices look the same either way.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
uniform vec4 u_uvTransform;  // offset xy, scale zw
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_camera;
uniform vec4 u_fogColor;  // alpha 0: no fog
uniform vec2 u_fogRange;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_light;  // what the surface's colour is multiplied by
out vec3 v_rim;    // and the glow added to it
out float v_fog;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    vec3 n = normalize(mat3(a_model) * a_normal);
    // Half-Lambert: the dark side still shows its shape, as suits a soft cartoon look.
    float wrap = dot(n, u_toLight) * 0.5 + 0.5;
    // A rim light: lit edges turned away from the camera catch a pale glow, which lifts the
    // racers and the food off the grass.
    vec3 toCamera = u_camera - world.xyz;
    float d = length(toCamera);
    float rim = pow(1.0 - clamp(dot(n, toCamera / max(d, 0.0001)), 0.0, 1.0), 4.0) * wrap;
    v_light = u_ambient + u_lightColor * wrap * wrap;
    v_rim = u_lightColor * rim * 0.3;
    v_fog = clamp((d - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0) * u_fogColor.a;
    v_color = a_color;
    v_uv = a_uv * u_uvTransform.zw + u_uvTransform.xy;
    gl_Position = u_viewProjection * world;
}
)";

// Built twice: with TEXTURED 1 and 0.
const char* kFragment = R"(
precision highp float;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_light;
in vec3 v_rim;
in float v_fog;
uniform vec4 u_color;
#if TEXTURED
uniform sampler2D u_texture;
#endif
uniform float u_unlit;
uniform vec4 u_fogColor;
out vec4 o_color;
void main() {
#if TEXTURED
    vec4 base = v_color * u_color * texture(u_texture, v_uv);
#else
    vec4 base = v_color * u_color;
#endif
    vec3 c = mix(base.rgb * v_light + v_rim, base.rgb, u_unlit);
    o_color = vec4(mix(c, u_fogColor.rgb, v_fog), base.a);
}
)";

std::string FragmentSource(bool textured) {
    return std::string("#version 300 es\n#define TEXTURED ") + (textured ? "1" : "0") + kFragment;
}

}  // namespace

LitProgram::LitProgram(bool textured)
    : program_(std::make_unique<ShaderProgram>(textured ? "lit textured" : "lit", kVertex,
                                               FragmentSource(textured).c_str())) {
    uViewProjection_ = program_->Uniform("u_viewProjection");
    uUvTransform_ = program_->Uniform("u_uvTransform");
    uColor_ = program_->Uniform("u_color");
    uTexture_ = program_->Uniform("u_texture");
    uUnlit_ = program_->Uniform("u_unlit");
    uToLight_ = program_->Uniform("u_toLight");
    uLightColor_ = program_->Uniform("u_lightColor");
    uAmbient_ = program_->Uniform("u_ambient");
    uCamera_ = program_->Uniform("u_camera");
    uFogColor_ = program_->Uniform("u_fogColor");
    uFogRange_ = program_->Uniform("u_fogRange");
}

LitProgram::~LitProgram() = default;

void LitProgram::Begin(const FrameView& view) const {
    program_->Use();
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    if (uTexture_ >= 0) glUniform1i(uTexture_, 0);
    glUniform3f(uToLight_, view.toLight.x, view.toLight.y, view.toLight.z);
    glUniform3f(uLightColor_, view.lightColor.r, view.lightColor.g, view.lightColor.b);
    glUniform3f(uAmbient_, view.ambient.r, view.ambient.g, view.ambient.b);
    glUniform3f(uCamera_, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform4f(uFogColor_, view.fogColor.r, view.fogColor.g, view.fogColor.b, view.fog ? 1.0f : 0.0f);
    glUniform2f(uFogRange_, view.fogStart, view.fogEnd);
}

void LitProgram::SetMaterial(const engine::Color& color, const engine::Vec2& offset, const engine::Vec2& scale,
                             bool unlit) const {
    glUniform4f(uColor_, color.r, color.g, color.b, color.a);
    if (uUvTransform_ >= 0) glUniform4f(uUvTransform_, offset.x, offset.y, scale.x, scale.y);
    glUniform1f(uUnlit_, unlit ? 1.0f : 0.0f);
}

}  // namespace platform
