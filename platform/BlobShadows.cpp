/*
 * Finds the ground beneath each shadow caster and queues one dark quad there in the sprite batch.
 * Build gathers the world boxes of shadow-receiving meshes into receivers_, then passes skinned
 * casters and listed objects to Cast, which picks a ground height and sizes and fades the disc.
 * Cast reads the boxes Build has just filled, so the gathering must come first.
 */
#include "platform/BlobShadows.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "platform/FrameView.h"
#include "platform/SpriteBatch.h"
#include "platform/TextureCache.h"

namespace platform {

namespace {

// The world-space box around a mesh's local bounds.
void WorldBox(const engine::Mesh& mesh, const engine::Mat4& m, engine::Vec3& min, engine::Vec3& max) {
    const engine::Vec3 centre = engine::Vec3(m * engine::Vec4(mesh.bounds.center, 1));
    const engine::Vec3 e = mesh.bounds.extents;
    // Each rotated axis adds its absolute share, so the box encloses the mesh at any rotation but
    // can be wider than it: half extents of 1 turned 45 degrees about y give about 1.41 in x and
    // z.
    const engine::Vec3 extents = glm::abs(engine::Vec3(m[0])) * e.x + glm::abs(engine::Vec3(m[1])) * e.y +
                                 glm::abs(engine::Vec3(m[2])) * e.z;
    min = centre - extents;
    max = centre + extents;
}

// There are two ways to have no mesh: a null result for other renderer kinds, and an empty
// shared_ptr for a renderer without one. Callers test both.
const std::shared_ptr<engine::Mesh>* MeshOf(const engine::Renderer& r) {
    if (r.GetKind() == engine::Renderer::Kind::MESH) return &static_cast<const engine::MeshRenderer&>(r).mesh;
    if (r.GetKind() == engine::Renderer::Kind::SKINNED_MESH)
        return &static_cast<const engine::SkinnedMeshRenderer&>(r).mesh;
    return nullptr;
}

constexpr float kStepUp = 0.3f;  // a caster standing a little into the ground still finds it
constexpr float kLift = 0.03f;   // above the ground, against flicker

}  // namespace

void BlobShadows::Add(engine::SceneObject& object, float radius) {
    // Dropping the earlier entry keeps an object listed once, with its latest radius.
    Remove(object);
    listed_.push_back({engine::Ref<engine::SceneObject>(object), radius});
}

void BlobShadows::Remove(engine::SceneObject& object) {
    // Entries whose object has died are swept out too.
    std::erase_if(listed_, [&](const Listed& l) { return l.object.Get() == &object || !l.object; });
}

int BlobShadows::Build(const engine::RenderScene& scene, const FrameView& view, std::optional<float> water,
                       TextureCache& textures, SpriteBatch& batch) {
    // Listed objects count here even if inactive or dead; they are filtered further down. This
    // only avoids building receiver boxes when nothing can cast.
    bool anyCaster = !listed_.empty();
    if (underSkinnedRenderers)
        for (const engine::Renderer* r : scene.Renderers())
            anyCaster = anyCaster || (r->GetKind() == engine::Renderer::Kind::SKINNED_MESH && r->castShadows);
    if (!anyCaster) return 0;

    receivers_.clear();
    for (const engine::Renderer* r : scene.Renderers()) {
        if (r->GetKind() != engine::Renderer::Kind::MESH || !r->receiveShadows) continue;
        const auto* mesh = MeshOf(*r);
        if (!mesh || !*mesh) continue;
        // The owner is kept so that Cast can skip a caster's own mesh as its ground.
        Box box{{}, {}, &r->Owner()};
        WorldBox(**mesh, r->Owner().GetTransform().LocalToWorldMatrix(), box.min, box.max);
        receivers_.push_back(box);
    }

    const unsigned texture = textures.White();
    int count = 0;
    if (underSkinnedRenderers)
        for (const engine::Renderer* r : scene.Renderers()) {
            if (r->GetKind() != engine::Renderer::Kind::SKINNED_MESH || !r->castShadows) continue;
            // Only skinned casters are tested against the view's layers; listed objects are drawn
            // whatever their layer.
            if (!(view.cullingMask & (1u << r->Owner().Layer()))) continue;
            const auto* mesh = MeshOf(*r);
            if (!mesh || !*mesh) continue;
            engine::Vec3 min, max;
            WorldBox(**mesh, r->Owner().GetTransform().LocalToWorldMatrix(), min, max);
            const float radius = std::max(max.x - min.x, max.z - min.z) * 0.5f;
            count += Cast((min + max) * 0.5f, min.y, radius, &r->Owner(), water, texture, batch);
        }
    std::erase_if(listed_, [](const Listed& l) { return !l.object; });
    for (const Listed& l : listed_) {
        const engine::SceneObject& object = *l.object;
        if (!object.ActiveInHierarchy()) continue;
        // Without a mesh to measure, the object's position serves as both centre and underside.
        engine::Vec3 centre = object.GetTransform().Position();
        float bottom = centre.y;
        float radius = l.radius;
        if (const auto* r = object.GetComponent<engine::Renderer>(); r && MeshOf(*r) && *MeshOf(*r)) {
            engine::Vec3 min, max;
            WorldBox(**MeshOf(*r), object.GetTransform().LocalToWorldMatrix(), min, max);
            centre = (min + max) * 0.5f;
            bottom = min.y;
            if (radius <= 0) radius = std::max(max.x - min.x, max.z - min.z) * 0.5f;
        }
        // Reached when no radius was given and there is no mesh, or its box has no width.
        if (radius <= 0) radius = 0.5f;
        count += Cast(centre, bottom, radius, &object, water, texture, batch);
    }
    return count;
}

bool BlobShadows::Cast(const engine::Vec3& centre, float bottom, float radius, const engine::SceneObject* self,
                       std::optional<float> water, unsigned texture, SpriteBatch& batch) {
    std::optional<float> ground;
    // A height from the probe is taken as it is, without the step-up test, and the boxes are not
    // searched.
    if (probe_) ground = probe_(engine::Vec3(centre.x, bottom + kStepUp, centre.z));
    if (!ground) {
        for (const Box& b : receivers_) {
            // Tops more than kStepUp above the caster's underside count as ceilings, not ground.
            // With the underside at 1.0, tops at 0.9 and 1.2 qualify and the higher wins, while
            // 1.4 is skipped.
            if (b.owner == self || b.max.y > bottom + kStepUp) continue;
            if (centre.x < b.min.x || centre.x > b.max.x || centre.z < b.min.z || centre.z > b.max.z) continue;
            if (!ground || b.max.y > *ground) ground = b.max.y;
        }
    }
    // Water replaces the ground only where it lies higher, so a submerged floor gets no disc.
    if (water && *water <= bottom + kStepUp && (!ground || *water > *ground)) ground = *water;
    if (!ground) return false;
    // Ground found slightly above the underside counts as height 0, which keeps fade from
    // exceeding 1.
    const float height = std::max(bottom - *ground, 0.0f);
    const float fade = 1.0f - height / maxHeight;
    if (fade <= 0) return false;
    // With the default settings, a caster 3 m up has fade 0.5, so the disc is 0.88 of its radius
    // with alpha 0.225; on the ground it is 1.1 and 0.45.
    const float r = radius * 1.1f * (0.6f + 0.4f * fade);
    const float y = *ground + kLift;
    const engine::Color c{0, 0, 0, darkness * fade};
    const ColorVertex a = ColorVertex::Make({centre.x - r, y, centre.z - r}, 0, 0, c);
    const ColorVertex b = ColorVertex::Make({centre.x - r, y, centre.z + r}, 0, 1, c);
    const ColorVertex d = ColorVertex::Make({centre.x + r, y, centre.z + r}, 1, 1, c);
    const ColorVertex e = ColorVertex::Make({centre.x + r, y, centre.z - r}, 1, 0, c);
    batch.Quad(a, b, d, e, texture, SpriteBatch::Shape::SHADOW_DISC);
    return true;
}

}  // namespace platform
