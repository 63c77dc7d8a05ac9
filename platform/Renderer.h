#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "platform/BlobShadows.h"
#include "platform/FontLibrary.h"
#include "platform/FrameView.h"
#include "platform/MeshBatcher.h"
#include "platform/MeshCache.h"
#include "platform/OverlayText.h"
#include "platform/RenderStats.h"
#include "platform/SceneTarget.h"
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
    // projections and the UI layout match what is drawn. The scene goes through the scene
    // target (see SetPixelBudget), the interface straight into that framebuffer.
    void Render(engine::World& world, int width, int height);

    // A line over everything at the bottom left of the bound framebuffer (the frame-time
    // overlay), after Render; nothing for an empty text.
    void DrawOverlay(const std::string& text, int width, int height);

    // The most pixels the 3D scene is drawn at (0, the default: as many as the output has),
    // and the most samples of multisampling it may have where those pixels leave room (0,
    // the default: none; the output's own samples, if it has any, still count).
    void SetPixelBudget(int pixels) { sceneTarget_.SetPixelBudget(pixels); }
    void SetSamples(int samples) { sceneTarget_.SetSamples(samples); }
    // Off: the scene is drawn straight into the output at full size this frame (see SceneTarget).
    void SetSceneTargetEnabled(bool on) { sceneTarget_.SetEnabled(on); }
    // The scene's size, samples and scale of the last frame.
    const SceneTarget::Size& SceneSize() const { return sceneTarget_.Current(); }
    // The scene is drawn into a buffer of its own (a budget or samples are set): an output
    // of its own should then have no samples.
    bool UsesSceneTarget() const { return sceneTarget_.PixelBudget() > 0 || sceneTarget_.SamplesWanted() > 0; }

    // The sea: a plane at `height` (world units) in `color` (alpha: how much it hides).
    void SetWater(float height);  // its colour is the scene's (RenderScene::waterColor)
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
    };
    // `targetAspect`: the shape the camera's picture is shown at (width over height).
    void MakeView(const engine::World& world, const engine::RenderScene& scene, const engine::Camera& camera,
                  float targetAspect, int viewportWidth, int viewportHeight);
    // The 3D passes into the bound framebuffer of `width` x `height` (the scene target's).
    void DrawScene(engine::World& world, engine::RenderScene& scene, engine::Camera& camera, float outputAspect,
                   int width, int height);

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
    SceneTarget sceneTarget_;
    std::unique_ptr<OverlayText> overlay_;  // made when first shown
    std::optional<Water> water_;
    int frame_ = 0;
};

}  // namespace platform
