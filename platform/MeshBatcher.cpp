#include "platform/MeshBatcher.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "platform/FrameView.h"
#include "platform/GpuMesh.h"
#include "platform/MeshCache.h"
#include "platform/RenderStats.h"
#include "platform/SkinnedMeshCache.h"
#include "platform/TextureCache.h"

namespace platform {

namespace {

// Queues above this are drawn blended; 2500 itself is still opaque.
constexpr int kTransparentQueue = 2500;
// On-screen radius, as a fraction of the view's height, below which a mesh is not drawn:
// 3 pixels of a 960-pixel phone picture.
constexpr float kSmallestRadius = 1.0f / 320.0f;

// Planes of the view volume from a view-projection matrix (Gribb and Hartmann), each
// normalised so that dot(plane.xyz, p) + plane.w is a distance.
void FrustumPlanes(const engine::Mat4& m, engine::Vec4 planes[6]) {
    // glm stores columns, so a row is gathered across the first index. A row times a point is one
    // clip coordinate, and being inside means -w <= x <= w, so row3 + row0 and row3 - row0 are
    // zero or more there; y and z work likewise.
    const engine::Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const engine::Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const engine::Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const engine::Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(engine::Vec3(planes[i]));
        if (length > 0) planes[i] /= length;
    }
}

// The planes face inwards. With radius 2, a centre 3 behind a plane is outside and one 1 behind is
// not. Near the volume's corners a sphere that cannot be seen may still pass, which costs a draw
// but loses nothing.
bool Outside(const engine::Vec4 planes[6], const engine::Vec3& centre, float radius) {
    for (int i = 0; i < 6; ++i)
        if (glm::dot(engine::Vec3(planes[i]), centre) + planes[i].w < -radius) return true;
    return false;
}

// The longest of the three axis columns: a scale of (1, 3, 2) gives 3, so a sphere scaled by it
// still covers an unevenly scaled mesh. Comparing squares leaves one root to take.
float MaxScale(const engine::Mat4& m) {
    return std::sqrt(std::max({glm::dot(engine::Vec3(m[0]), engine::Vec3(m[0])),
                               glm::dot(engine::Vec3(m[1]), engine::Vec3(m[1])),
                               glm::dot(engine::Vec3(m[2]), engine::Vec3(m[2]))}));
}

}  // namespace

MeshBatcher::MeshBatcher() : plain_(std::make_unique<LitProgram>(false)) {
    items_.reserve(1024);
    matrices_.reserve(1024);
    showThrough_.reserve(8);
}

MeshBatcher::~MeshBatcher() = default;

void MeshBatcher::Collect(const engine::RenderScene& scene, const FrameView& view, MeshCache& meshes,
                          SkinnedMeshCache& skinned, int frame, RenderStats& stats) {
    items_.clear();
    engine::Vec4 planes[6];
    FrustumPlanes(view.viewProjection, planes);
    for (engine::Renderer* r : scene.Renderers()) {
        const engine::Renderer::Kind kind = r->GetKind();
        if (kind == engine::Renderer::Kind::LINE) continue;
        const engine::SceneObject& owner = r->Owner();
        if (!(view.cullingMask & (1u << owner.Layer()))) continue;
        const auto& mesh = kind == engine::Renderer::Kind::MESH ? static_cast<engine::MeshRenderer*>(r)->mesh
                                                                 : static_cast<engine::SkinnedMeshRenderer*>(r)->mesh;
        GpuMesh* gpu = meshes.Get(mesh);
        if (!gpu) continue;
        const engine::Mat4& model = owner.GetTransform().LocalToWorldMatrix();
        const engine::Vec3 centre = engine::Vec3(model * engine::Vec4(mesh->bounds.center, 1));
        // Blend shapes may push a skinned mesh past its rest bounds: be generous with those.
        float radius = glm::length(mesh->bounds.extents) * MaxScale(model);
        if (kind == engine::Renderer::Kind::SKINNED_MESH) radius *= 2.0f;
        if (radius > 0 && Outside(planes, centre, radius)) {
            ++stats.culledRenderers;
            continue;
        }
        // Far small things (food and coins down the course) shrink below a couple of pixels
        // long before they leave the view: their triangles would buy nothing.
        const float depth = glm::dot(centre - view.cameraPosition, view.cameraForward);
        if (depth > 0 && radius * view.projection[1][1] * 0.5f < kSmallestRadius * depth) {
            ++stats.culledRenderers;
            continue;
        }
        if (kind == engine::Renderer::Kind::MESH && mesh->lowDetail && depth > 0 &&
            radius * view.projection[1][1] * 0.5f < mesh->lowDetailBelow * depth)
            if (GpuMesh* low = meshes.Get(mesh->lowDetail)) gpu = low;
        unsigned vao = gpu->VertexArray();
        if (kind == engine::Renderer::Kind::SKINNED_MESH)
            vao = skinned.VertexArray(*static_cast<engine::SkinnedMeshRenderer*>(r), *gpu, frame,
                                      stats.blendShapeUploads);
        const auto& materials = r->SharedMaterials();
        const engine::Material* material = materials.empty() ? nullptr : materials.front().get();
        const int queue = material ? material->renderQueue : 2000;
        items_.push_back({vao, gpu->IndexCount(), material, queue, r->sortingOrder,
                          glm::dot(centre - view.cameraPosition, view.cameraForward), model, r->showThrough});
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        const bool at = a.queue > kTransparentQueue, bt = b.queue > kTransparentQueue;
        if (at != bt) return bt;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (at) {
            if (a.depth != b.depth) return a.depth > b.depth;  // far first
        }
        if (a.material != b.material) return a.material < b.material;
        if (a.vao != b.vao) return a.vao < b.vao;
        return a.depth < b.depth;  // opaque runs near to far, so hidden fragments fail the depth test early
    });
    firstTransparent_ = items_.size();
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].queue > kTransparentQueue) {
            firstTransparent_ = i;
            break;
        }
    matrices_.clear();
    showThrough_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        matrices_.push_back(item.model);
        if (item.showThrough && i < firstTransparent_)
            showThrough_.push_back({item.vao, item.indexCount, i,
                                    item.material ? item.material->Color() : engine::Color{1, 1, 1, 1}});
    }
    instances_.Upload(matrices_.data(), matrices_.size() * sizeof(engine::Mat4));
}

void MeshBatcher::DrawOpaque(const FrameView& view, TextureCache& textures, RenderStats& stats) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    Draw(0, firstTransparent_, view, textures, stats);
}

// Depth is still tested but not written: opaque surfaces hide transparent ones, which do not block
// each other. Writing is turned on again afterwards, as glClear obeys the depth mask too.
void MeshBatcher::DrawTransparent(const FrameView& view, TextureCache& textures, RenderStats& stats) {
    if (firstTransparent_ >= items_.size()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    Draw(firstTransparent_, items_.size(), view, textures, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void MeshBatcher::SetMaterial(const engine::Material* material, const FrameView& view, TextureCache& textures,
                              const LitProgram*& current) {
    engine::Color color{};
    engine::Vec2 offset(0), scale(1);
    std::shared_ptr<engine::Texture> texture;
    bool unlit = false;
    if (material) {
        color = material->Color();
        if ((texture = material->MainTexture())) {
            offset = material->MainTextureOffset();
            scale = material->MainTextureScale();
        }
        unlit = material->shader.find("Unlit") != std::string::npos;
    }
    // The textured program is built the first time a material with a texture is drawn.
    if (texture && !textured_) textured_ = std::make_unique<LitProgram>(true);
    const LitProgram* wanted = texture ? textured_.get() : plain_.get();
    if (wanted != current) {
        wanted->Begin(view);
        current = wanted;
    }
    wanted->SetMaterial(color, offset, scale, unlit);
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures.Get(texture));
    }
}

void MeshBatcher::Draw(std::size_t begin, std::size_t end, const FrameView& view, TextureCache& textures,
                       RenderStats& stats) {
    if (begin >= end) return;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Triangles wind clockwise seen from the front, and the left-handed projection keeps
    // that winding on screen.
    glFrontFace(GL_CW);

    const engine::Material* current = nullptr;
    const LitProgram* program = nullptr;
    bool first = true;
    for (std::size_t i = begin; i < end;) {
        std::size_t j = i + 1;
        while (j < end && items_[j].vao == items_[i].vao && items_[j].material == items_[i].material) ++j;
        const Item& item = items_[i];
        if (first || item.material != current) {
            SetMaterial(item.material, view, textures, program);
            current = item.material;
            first = false;
        }
        glBindVertexArray(item.vao);
        GpuMesh::BindInstanceMatrices(instances_.Id(), i * sizeof(engine::Mat4));
        const auto count = static_cast<GLsizei>(j - i);
        glDrawElementsInstanced(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats.drawCalls;
        ++stats.meshDrawCalls;
        stats.meshInstances += count;
        stats.triangles += item.indexCount / 3 * count;
        i = j;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

}  // namespace platform
