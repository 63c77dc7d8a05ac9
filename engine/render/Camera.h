#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

// A view into the scene from its object's position and rotation (scale is ignored).
//
// Coordinates: viewport (0, 0) is the bottom left of the camera's rectangle and (1, 1) the
// top right; screen points are pixels from the bottom left of the screen. In both, z is the
// distance in front of the camera along its forward axis (negative behind it).
class Camera : public Component {
public:
    enum class ClearFlags { SOLID_COLOR, DEPTH_ONLY, NOTHING };

    float fieldOfView = 60;         // vertical, degrees
    float nearClipPlane = 0.3f;     // world units
    float farClipPlane = 1000;      // world units
    bool orthographic = false;
    float orthographicSize = 5;     // half the view height, world units
    Rect rect{0, 0, 1, 1};          // part of the screen, in screen fractions
    float depth = 0;                // cameras draw from low to high depth
    ClearFlags clearFlags = ClearFlags::SOLID_COLOR;
    Color backgroundColor{0.45f, 0.72f, 0.95f, 1};
    unsigned cullingMask = 0xFFFFFFFFu;  // layers drawn, one bit per layer

    // The enabled camera tagged "MainCamera" (the first enabled), or null.
    static Camera* Main();

    // Width over height of the pixel rectangle, unless set.
    float Aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0; }
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    Mat4 ProjectionMatrix() const;   // left-handed, depth to -1..1
    Mat4 WorldToCameraMatrix() const;  // the view matrix
    Mat4 CameraToWorldMatrix() const;

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the point, direction of unit length.
    Ray ViewportPointToRay(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float aspectOverride_ = 0;
    // The view matrix as of the transform's Version() (screen points of many labels a frame).
    mutable Mat4 worldToCamera_{1};
    mutable unsigned worldToCameraVersion_ = 0;
    mutable bool worldToCameraKept_ = false;
};

}  // namespace engine
