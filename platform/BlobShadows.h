#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderScene.h"

namespace platform {

struct FrameView;
class SpriteBatch;
class TextureCache;

// Soft dark discs on the ground under things that move: every skinned renderer that casts
// shadows (the racers), and any object added here. The ground under a caster is the top of
// the highest shadow-receiving mesh whose bounds lie under it, or the water; a disc shrinks
// and fades as its caster rises, and is gone 6 m up.
class BlobShadows {
public:
    // Ground height under a point, when the game knows better than the meshes' bounds (a
    // physics ray): set it and it is asked first; returning nothing falls back to bounds.
    using GroundProbe = std::function<std::optional<float>(const engine::Vec3& from)>;

    bool underSkinnedRenderers = true;
    float maxHeight = 6.0f;   // metres above the ground where a shadow has faded out
    float darkness = 0.45f;   // alpha of a shadow on the ground, 0..1

    // A shadow under `object`; radius 0 takes half the width of its renderer's bounds.
    void Add(engine::SceneObject& object, float radius = 0);
    void Remove(engine::SceneObject& object);
    void SetGroundProbe(GroundProbe probe) { probe_ = std::move(probe); }

    // Adds this frame's discs; `water` is the water height, if there is water. Returns how many.
    int Build(const engine::RenderScene& scene, const FrameView& view, std::optional<float> water,
              TextureCache& textures, SpriteBatch& batch);

private:
    struct Listed {
        engine::Ref<engine::SceneObject> object;
        float radius;
    };
    struct Box {
        engine::Vec3 min, max;
        const engine::SceneObject* owner;
    };
    bool Cast(const engine::Vec3& centre, float bottom, float radius, const engine::SceneObject* self,
              std::optional<float> water, unsigned texture, SpriteBatch& batch);

    std::vector<Listed> listed_;
    std::vector<Box> receivers_;
    GroundProbe probe_;
};

}  // namespace platform
