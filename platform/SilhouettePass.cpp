#include "platform/SilhouettePass.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/FrameView.h"
#include "platform/GpuMesh.h"
#include "platform/MeshBatcher.h"
#include "platform/RenderStats.h"

namespace platform {

namespace {

// Each vertex slides along its own line of sight toward the camera: where it shows on the
// screen stays the same, only its depth comes nearer.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
uniform vec3 u_camera;
uniform float u_pull;
void main() {
    vec3 world = (a_model * vec4(a_position, 1.0)).xyz;
    vec3 toCamera = u_camera - world;
    float d = length(toCamera);
    world += toCamera / max(d, 0.0001) * min(u_pull, d * 0.5);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; }
)";

// The racer's colour, a little paler so that it reads over a racer of a darker colour.
engine::Color Tint(const engine::Color& c) {
    constexpr float kPale = 0.25f;
    return {c.r + (1 - c.r) * kPale, c.g + (1 - c.g) * kPale, c.b + (1 - c.b) * kPale, SilhouettePass::kOpacity};
}

}  // namespace

SilhouettePass::SilhouettePass() : program_(std::make_unique<ShaderProgram>("silhouette", kVertex, kFragment)) {
    uViewProjection_ = program_->Uniform("u_viewProjection");
    uCamera_ = program_->Uniform("u_camera");
    uPull_ = program_->Uniform("u_pull");
    uColor_ = program_->Uniform("u_color");
}

SilhouettePass::~SilhouettePass() = default;

void SilhouettePass::Draw(const FrameView& view, const MeshBatcher& batcher, RenderStats& stats) {
    const auto& items = batcher.ShowThrough();
    if (items.empty()) return;
    program_->Use();
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3f(uCamera_, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform1f(uPull_, kPull);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // as the lit meshes wind
    for (const MeshBatcher::ShowThroughItem& item : items) {
        const engine::Color c = Tint(item.color);
        glUniform4f(uColor_, c.r, c.g, c.b, c.a);
        glBindVertexArray(item.vao);
        GpuMesh::BindInstanceMatrices(batcher.InstanceBuffer(), item.instance * sizeof(engine::Mat4));
        glDrawElementsInstanced(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT, nullptr, 1);
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
}

}  // namespace platform
