/*
 * Turns each live particle into two triangles in world space and adds them to the caller's batch,
 * which is drawn later. Systems are filtered by particle count and by layer; single particles are
 * not tested against the view. Each system makes one Add call with its own texture and shape, in
 * scene order.
 */
#include "platform/ParticleBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "platform/FrameView.h"
#include "platform/SpriteBatch.h"
#include "platform/TextureCache.h"

namespace platform {

int ParticleBuilder::Build(const engine::RenderScene& scene, const FrameView& view, TextureCache& textures,
                           SpriteBatch& batch) {
    int total = 0;
    for (const engine::ParticleSystem* system : scene.ParticleSystems()) {
        const int count = system->ParticleCount();
        // A system on layer 3 passes when bit 3 of the mask, value 8, is set.
        if (count == 0 || !(view.cullingMask & (1u << system->Owner().Layer()))) continue;
        engine::Color tint{};
        unsigned texture = textures.White();
        SpriteBatch::Shape shape = SpriteBatch::Shape::SOFT_DISC;
        if (system->material) {
            tint = system->material->Color();
            // A material without a texture still tints the particles but keeps the soft disc.
            if (auto t = system->material->MainTexture()) {
                texture = textures.Get(t);
                shape = SpriteBatch::Shape::PLAIN;
            }
        }
        const bool local = system->simulationSpace == engine::ParticleSystem::SimulationSpace::LOCAL;
        const engine::Mat4& toWorld = system->Owner().GetTransform().LocalToWorldMatrix();
        ColorVertex* v = batch.Add(count * 6, texture, shape);
        const auto& particles = system->Particles();
        for (int i = 0; i < count; ++i, v += 6) {
            const engine::Particle& p = particles[i];
            // With w = 1 the system's translation applies as well as its rotation and scale. This
            // moves just the centre: the quad's size comes from the particle alone, so a scaled
            // system spreads its particles without enlarging them.
            const engine::Vec3 centre = local ? engine::Vec3(toWorld * engine::Vec4(p.position, 1)) : p.position;
            // Half the size each way from the centre: a size of 2 reaches 1 unit to either side.
            const engine::Vec3 right = view.cameraRight * (p.size * 0.5f);
            const engine::Vec3 up = view.cameraUp * (p.size * 0.5f);
            const engine::Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
            const ColorVertex a = ColorVertex::Make(centre - right - up, 0, 0, c);
            const ColorVertex b = ColorVertex::Make(centre - right + up, 0, 1, c);
            const ColorVertex d = ColorVertex::Make(centre + right + up, 1, 1, c);
            const ColorVertex e = ColorVertex::Make(centre + right - up, 1, 0, c);
            // The triangles are a, b, d and a, d, e, sharing the diagonal from bottom left to top
            // right.
            v[0] = a, v[1] = b, v[2] = d, v[3] = a, v[4] = d, v[5] = e;
        }
        total += count;
    }
    return total;
}

}  // namespace platform
