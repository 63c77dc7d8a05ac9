/*
 * Draws the water as one large quad centred under the camera, with ripples, foam and fog computed
 * per pixel. The constructor builds the program and looks up its uniforms once; Draw fills them
 * from the frame's view and issues six vertices. Depth must already hold the opaque scene, because
 * the quad is tested against it but writes none.
 */
#include "platform/WaterPass.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/FrameView.h"

namespace platform {

namespace {

// Needs no vertex buffer: the corner comes from gl_VertexID, 0 to 5, so the draw call must use
// exactly those six vertices.
const char* kVertex = R"(#version 300 es
uniform mat4 u_viewProjection;
uniform vec2 u_centre;
uniform float u_halfSize;
uniform float u_height;
out vec3 v_world;
void main() {
    // Two triangles from the vertex id (seen from both sides: culling is off for water).
    const vec2 corners[6] = vec2[6](vec2(-1, -1), vec2(-1, 1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(1, -1));
    vec2 xz = u_centre + corners[gl_VertexID] * u_halfSize;
    v_world = vec3(xz.x, u_height, xz.y);
    gl_Position = u_viewProjection * vec4(v_world, 1.0);
}
)";

// The wave w stays within -1.5 and 1.5, so the base colour is scaled by 0.80 to 1.04, and foam
// appears only on crests above 1.05. Fog grows linearly between the two distances, with 0.001 as
// the least span to avoid dividing by zero. It also raises alpha towards 1, so fogged water hides
// what lies under it.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 v_world;
uniform vec4 u_color;
uniform float u_time;
uniform vec3 u_camera;
uniform vec4 u_fogColor;
uniform vec2 u_fogRange;
out vec4 o_color;
void main() {
    vec2 p = v_world.xz;
    float w = sin(p.x * 0.35 + u_time * 1.3) * sin(p.y * 0.3 - u_time * 1.1)
            + 0.5 * sin((p.x + p.y) * 0.8 + u_time * 2.1);
    vec3 c = u_color.rgb * (0.92 + 0.08 * w) + vec3(0.12) * smoothstep(1.05, 1.45, w);
    float d = distance(v_world, u_camera);
    float f = clamp((d - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0) * u_fogColor.a;
    o_color = vec4(mix(c, u_fogColor.rgb, f), mix(u_color.a, 1.0, f));
}
)";

}  // namespace

WaterPass::WaterPass() : program_(std::make_unique<ShaderProgram>("water", kVertex, kFragment)) {
    uViewProjection_ = program_->Uniform("u_viewProjection");
    uCentre_ = program_->Uniform("u_centre");
    uHalfSize_ = program_->Uniform("u_halfSize");
    uHeight_ = program_->Uniform("u_height");
    uColor_ = program_->Uniform("u_color");
    uTime_ = program_->Uniform("u_time");
    uCamera_ = program_->Uniform("u_camera");
    uFogColor_ = program_->Uniform("u_fogColor");
    uFogRange_ = program_->Uniform("u_fogRange");
    // Holds no attributes; it is bound so that the draw does not depend on another pass's vertex
    // setup.
    glGenVertexArrays(1, &vao_);
}

WaterPass::~WaterPass() { glDeleteVertexArrays(1, &vao_); }

void WaterPass::Draw(const FrameView& view, float height, const engine::Color& color) {
    program_->Use();
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    // Only the quad follows the camera. The ripples are computed from world positions, so they do
    // not slide along with it.
    glUniform2f(uCentre_, view.cameraPosition.x, view.cameraPosition.z);
    // Half the side equals the far distance, so in the level directions the quad reaches as far as
    // the camera can see.
    glUniform1f(uHalfSize_, view.farClip);
    glUniform1f(uHeight_, height);
    glUniform4f(uColor_, color.r, color.g, color.b, color.a);
    glUniform1f(uTime_, view.time);
    glUniform3f(uCamera_, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    // Alpha serves as the fog switch: 0 makes the shader's fog factor 0 at any distance.
    glUniform4f(uFogColor_, view.fogColor.r, view.fogColor.g, view.fogColor.b, view.fog ? 1.0f : 0.0f);
    glUniform2f(uFogRange_, view.fogStart, view.fogEnd);
    glEnable(GL_DEPTH_TEST);
    // Land in front still hides the water, while things drawn later are not blocked by its
    // surface.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace platform
