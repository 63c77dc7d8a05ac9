#include "platform/SkyPass.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/FrameView.h"

namespace platform {

namespace {

// The view ray's direction is worked out at the corners: between the far and the near plane
// at one point of the screen, it runs linearly across the screen, so the rasteriser's
// interpolation gives each pixel its own.
const char* kVertex = R"(#version 300 es
uniform mat4 u_inverseViewProjection;
out vec3 v_direction;
void main() {
    // One triangle that covers the screen: (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = u_inverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = u_inverseViewProjection * vec4(p, -1.0, 1.0);
    v_direction = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where nothing else was drawn
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 v_direction;
uniform vec3 u_top;
uniform vec3 u_horizon;
out vec4 o_color;
void main() {
    vec3 dir = normalize(v_direction);
    float t = smoothstep(-0.02, 0.4, dir.y);
    o_color = vec4(mix(u_horizon, u_top, t), 1.0);
}
)";

}  // namespace

SkyPass::SkyPass() : program_(std::make_unique<ShaderProgram>("sky", kVertex, kFragment)) {
    uInverseViewProjection_ = program_->Uniform("u_inverseViewProjection");
    uTop_ = program_->Uniform("u_top");
    uHorizon_ = program_->Uniform("u_horizon");
    glGenVertexArrays(1, &vao_);  // attribute-less, but ES wants one bound
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vao_); }

void SkyPass::Draw(const FrameView& view) {
    program_->Use();
    const engine::Mat4 inverse = glm::inverse(view.viewProjection);
    glUniformMatrix4fv(uInverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3f(uTop_, view.skyTop.r, view.skyTop.g, view.skyTop.b);
    glUniform3f(uHorizon_, view.skyHorizon.r, view.skyHorizon.g, view.skyHorizon.b);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace platform
