#pragma once
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "platform/BlobShadows.h"
#include "platform/FontLibrary.h"
#include "platform/FrameView.h"
#include "platform/MeshBatcher.h"
#include "platform/MeshCache.h"
#include "platform/RenderStats.h"
#include "platform/SkinnedMeshCache.h"
#include "platform/SilhouettePass.h"
#include "platform/SkyPass.h"
#include "platform/SpriteBatch.h"
#include "platform/TextureCache.h"
#include "platform/TextureLibrary.h"
#include "platform/UiRenderer.h"
#include "platform/WaterPass.h"

namespace engine {
class Camera;
}

namespace platform {

// The game's forward renderer over OpenGL ES 3. Each frame it draws, after World::Tick:
// through the main camera (the enabled one tagged "MainCamera", else the first enabled),
// opaque meshes (instanced by shared mesh and material), the silhouettes of hidden
// show-through renderers, the sky, the water, blob shadows,
// transparent meshes, lines and particles, then the UI on top.
//
// Make it while a GL context is current and keep that context for its whole life.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws `world` into the bound framebuffer (the window's, or an OffscreenTarget's) of
    // `width` x `height` pixels. Keep Screen's size equal to it so that the camera's
    // projections and the UI layout match what is drawn.
    void Render(engine::World& world, int width, int height);

    // The sea: a plane at `height` (world units) in `color` (alpha: how much it hides).
    void SetWater(float height, const engine::Color& color);
    void ClearWater() { water_.reset(); }
    bool HasWater() const { return water_.has_value(); }

    BlobShadows& Shadows() { return shadows_; }
    TextureLibrary& Textures() { return library_; }
    FontLibrary& Fonts() { return fonts_; }
    const RenderStats& Stats() const { return stats_; }
    int Frame() const { return frame_; }

    // Resident GPU copies, for tests and the debug panel.
    int CachedMeshes() const { return meshes_.Size(); }
    int CachedSkinned() const { return skinned_.Size(); }
    int CachedLabels() const { return ui_.CachedLabels(); }

    // The camera Render draws through, or null.
    static engine::Camera* ChooseCamera(const engine::RenderScene& scene);

private:
    struct Water {
        float height;
        engine::Color color;
    };
    void MakeView(const engine::World& world, const engine::RenderScene& scene, const engine::Camera& camera,
                  int viewportWidth, int viewportHeight);

    MeshCache meshes_;
    SkinnedMeshCache skinned_;
    TextureCache textures_;
    TextureLibrary library_;
    FontLibrary fonts_;
    MeshBatcher batcher_;
    SkyPass sky_;
    SilhouettePass silhouettes_;
    WaterPass waterPass_;
    SpriteBatch effects_;
    SpriteBatch shadowBatch_;
    UiRenderer ui_;
    BlobShadows shadows_;
    FrameView view_;
    RenderStats stats_;
    std::optional<Water> water_;
    int frame_ = 0;
};

}  // namespace platform
