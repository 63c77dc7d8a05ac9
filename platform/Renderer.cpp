#include "platform/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderScene.h"
#include "platform/LineBuilder.h"
#include "platform/ParticleBuilder.h"

namespace platform {

namespace {

constexpr int kCollectEvery = 120;  // frames between sweeps of GPU copies nobody uses

// Moves each channel the fraction `t` of its way to 1: 0.2 with t = 0.45 becomes 0.56. Alpha is
// always 1.
engine::Color Lighten(const engine::Color& c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, 1};
}

}  // namespace

Renderer::Renderer() : ui_(textures_, library_, fonts_) {}

Renderer::~Renderer() = default;

void Renderer::DrawOverlay(const std::string& text, int width, int height) {
    if (text.empty()) return;
    if (!overlay_) overlay_ = std::make_unique<OverlayText>(textures_, fonts_);
    const int calls = overlay_->Draw(text, std::max(width, 1), std::max(height, 1), frame_);
    stats_.drawCalls += calls;
    stats_.uiDrawCalls += calls;
}

void Renderer::SetWater(float height) { water_ = Water{height}; }

// The first camera tagged MainCamera wins, otherwise the first in the scene's list. Null when
// there is none, which Render handles.
engine::Camera* Renderer::ChooseCamera(const engine::RenderScene& scene) {
    for (engine::Camera* c : scene.Cameras())
        if (c->Owner().CompareTag("MainCamera")) return c;
    return scene.Cameras().empty() ? nullptr : scene.Cameras().front();
}

void Renderer::MakeView(const engine::World& world, const engine::RenderScene& scene, const engine::Camera& camera,
                        float targetAspect, int viewportWidth, int viewportHeight) {
    FrameView& v = view_;
    const engine::Transform& t = camera.GetTransform();
    v.view = camera.WorldToCameraMatrix();
    v.projection = camera.ProjectionMatrix();
    // The camera's aspect follows Screen; if the target is drawn at another shape, stretch
    // clip space so the picture is not distorted.
    const float aspect = camera.Aspect();
    if (aspect > 0 && std::abs(aspect - targetAspect) > 1e-4f) v.projection[0] *= aspect / targetAspect;
    v.viewProjection = v.projection * v.view;
    v.cameraPosition = t.Position();
    v.cameraRight = t.Right();
    v.cameraUp = t.Up();
    v.cameraForward = t.Forward();
    v.farClip = camera.farClipPlane;
    v.cullingMask = camera.cullingMask;
    v.width = viewportWidth;
    v.height = viewportHeight;

    v.fog = scene.fog;
    v.fogColor = scene.fogColor;
    v.fogStart = scene.fogStart;
    v.fogEnd = scene.fogEnd;
    v.skyTop = camera.backgroundColor;
    v.skyHorizon = scene.fog ? scene.fogColor : Lighten(camera.backgroundColor, 0.45f);
    v.ambient = scene.ambientLight;

    // The first directional light lights the scene; without one, a soft light from above
    // and behind the camera keeps shapes readable.
    const engine::Light* sun = nullptr;
    for (const engine::Light* l : scene.Lights())
        if (l->type == engine::Light::Type::DIRECTIONAL) {
            sun = l;
            break;
        }
    if (sun) {
        v.toLight = -sun->Direction();
        v.lightColor = {sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1};
    } else {
        v.toLight = engine::math::Normalized(engine::Vec3(0.3f, 1.0f, -0.5f));
        v.lightColor = {0.8f, 0.8f, 0.8f, 1};
    }
    v.time = world.GetTime().UnscaledTime();
}

void Renderer::DrawScene(engine::World& world, engine::RenderScene& scene, engine::Camera& camera, float outputAspect,
                         int width, int height) {
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The camera's part of the target, from its rectangle in screen fractions. The picture
    // keeps the output's shape whatever size the scene is drawn at.
    const engine::Rect& rect = camera.rect;
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    const int vx = static_cast<int>(std::lround(x0 * width)), vy = static_cast<int>(std::lround(y0 * height));
    const int vw = std::max(static_cast<int>(std::lround((x1 - x0) * width)), 1);
    const int vh = std::max(static_cast<int>(std::lround((y1 - y0) * height)), 1);
    const float rectAspect = y1 > y0 ? outputAspect * (x1 - x0) / (y1 - y0) : outputAspect;
    MakeView(world, scene, camera, rectAspect, vw, vh);

    const engine::Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    // A camera that clears to a colour has the sky drawn behind everything, and the sky
    // covers every pixel of the camera's part that nothing else does: when that part is the
    // whole target, the colour need not be cleared first. The stencil is cleared with the
    // depth although nothing draws with it: the two share each pixel's word, and a software
    // rasteriser clears depth alone word by word around the stencil's bits, where both
    // together are one fill.
    const bool wholeTarget = vx == 0 && vy == 0 && vw == width && vh == height;
    if (camera.clearFlags == engine::Camera::ClearFlags::SOLID_COLOR && !wholeTarget)
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    else if (camera.clearFlags == engine::Camera::ClearFlags::SOLID_COLOR ||
             camera.clearFlags == engine::Camera::ClearFlags::DEPTH_ONLY)
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(vx, vy, vw, vh);

    batcher_.Collect(scene, view_, meshes_, skinned_, frame_, stats_);
    batcher_.DrawOpaque(view_, textures_, stats_);
    silhouettes_.Draw(view_, batcher_, stats_);
    if (camera.clearFlags == engine::Camera::ClearFlags::SOLID_COLOR) {
        sky_.Draw(view_);
        ++stats_.drawCalls;
    }

    if (water_) {
        waterPass_.Draw(view_, water_->height, scene.waterColor);
        ++stats_.drawCalls;
    }

    // Shadows on the ground and the water, then see-through meshes, lines and particles:
    // blended, depth-tested, not writing depth.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    shadowBatch_.Clear();
    const std::optional<float> waterHeight = water_ ? std::optional<float>(water_->height) : std::optional<float>();
    stats_.blobShadows = shadows_.Build(scene, view_, waterHeight, textures_, shadowBatch_);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    stats_.drawCalls += shadowBatch_.Draw(view_.viewProjection, &view_);
    glDisable(GL_POLYGON_OFFSET_FILL);

    batcher_.DrawTransparent(view_, textures_, stats_);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    effects_.Clear();
    LineBuilder::Build(scene, view_, textures_, effects_);
    stats_.particles = ParticleBuilder::Build(scene, view_, textures_, effects_);
    stats_.drawCalls += effects_.Draw(view_.viewProjection, &view_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::Render(engine::World& world, int width, int height) {
    ++frame_;
    width = std::max(width, 1);
    height = std::max(height, 1);
    GLint output = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &output);
    glDisable(GL_SCISSOR_TEST);

    engine::RenderScene* scene = world.FindSystem<engine::RenderScene>();
    engine::Camera* camera = scene ? ChooseCamera(*scene) : nullptr;
    if (!camera) {
        stats_ = RenderStats{};
        glViewport(0, 0, width, height);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        ui_.Draw(world, nullptr, frame_, stats_);
    } else {
        // The scene at the target's size and samples, then put onto the output; a second
        // time, straight into it, if the output refused the copy.
        for (int attempt = 0; attempt < 2; ++attempt) {
            stats_ = RenderStats{};
            const SceneTarget::Size& size = sceneTarget_.Begin(static_cast<unsigned>(output), width, height);
            DrawScene(world, *scene, *camera, static_cast<float>(width) / static_cast<float>(height), size.width,
                      size.height);
            if (sceneTarget_.Finish()) break;
        }
        // The interface at the output's full size, over the scene.
        ui_.Draw(world, &view_, frame_, stats_);
    }

    skinned_.Collect(frame_);
    ui_.Collect(frame_);
    if (frame_ % kCollectEvery == 0) {
        meshes_.Collect();
        textures_.Collect();
    }
}

}  // namespace platform
