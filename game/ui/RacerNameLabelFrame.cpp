#include "game/ui/RacerNameLabelFrame.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void RacerNameLabelFrame::Reset() {
    camera_ = nullptr;
    canvas_ = nullptr;
}

void RacerNameLabelFrame::UseCamera(const engine::Camera& camera) {
    if (camera_ == &camera) return;
    camera_ = &camera;
    worldToCamera_ = camera.WorldToCameraMatrix();
    projection_ = camera.ProjectionMatrix();
    pixelRect_ = camera.PixelRect();
    cameraPosition_ = camera.GetTransform().Position();
}

engine::Vec3 RacerNameLabelFrame::WorldToScreenPoint(const engine::Vec3& world) const {
    // Step for step what the camera does, with the matrices it would build for every point.
    const engine::Vec4 view = worldToCamera_ * engine::Vec4(world, 1);
    const engine::Vec4 clip = projection_ * view;
    float w = clip.w;
    if (std::abs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    const engine::Vec3 viewport((clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z);
    const engine::Rect& r = pixelRect_;
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

void RacerNameLabelFrame::UseCanvas(const engine::Canvas& canvas) {
    if (canvas_ == &canvas) return;
    canvas_ = &canvas;
    pixelsPerUnit_ = canvas.ScaleFactor();
    canvasPixels_ = canvas.GetRectTransform().Size() * pixelsPerUnit_;
}

}  // namespace game
