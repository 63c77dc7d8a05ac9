#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace game {

// What every name label of one frame reads of its camera and canvas, read once for all of
// them: the camera's matrices and pixel rectangle, its position, the canvas's scale and size.
// Each part is taken when a label first asks for a camera or canvas other than the one held,
// so a frame whose labels share them reads them once. Valid for one placement pass only.
class RacerNameLabelFrame {
public:
    // Forgets what was taken (at the start of a pass).
    void Reset();

    // The camera's part, taken now if `camera` is not the one held.
    void UseCamera(const engine::Camera& camera);
    // Gives the same numbers as Camera::WorldToScreenPoint for the camera in use.
    engine::Vec3 WorldToScreenPoint(const engine::Vec3& world) const;
    const engine::Vec3& CameraPosition() const { return cameraPosition_; }
    bool HasCamera() const { return camera_ != nullptr; }

    // The canvas's part, taken now if `canvas` is not the one held.
    void UseCanvas(const engine::Canvas& canvas);
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const engine::Vec2& CanvasPixels() const { return canvasPixels_; }  // its size on the screen

private:
    const engine::Camera* camera_ = nullptr;
    engine::Mat4 worldToCamera_{1};
    engine::Mat4 projection_{1};
    engine::Rect pixelRect_;
    engine::Vec3 cameraPosition_{0};

    const engine::Canvas* canvas_ = nullptr;
    float pixelsPerUnit_ = 1;
    engine::Vec2 canvasPixels_{0};
};

}  // namespace game
