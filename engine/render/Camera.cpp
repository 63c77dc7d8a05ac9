/*
 * Converts points between world, viewport and screen space, and registers the camera with the
 * RenderScene while it is enabled. World points pass through the view and projection matrices to
 * the viewport, then through the pixel rectangle to the screen; the reverse path rebuilds a
 * view-space point from its depth. Both directions share Aspect() and PixelRect(), so they stay
 * consistent when the screen or camera rectangle changes.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderScene.h"

namespace engine {

// Null also when there is no current world or it has no RenderScene.
Camera* Camera::Main() {
    World* world = World::CurrentOrNull();
    RenderScene* scene = world ? world->FindSystem<RenderScene>() : nullptr;
    if (!scene) return nullptr;
    for (Camera* c : scene->Cameras())
        if (c->Owner().CompareTag("MainCamera")) return c;
    return nullptr;
}

// Clamps edges rather than sizes: x = -0.25 with width 0.5 leaves 0 to 0.25, which is 200 pixels
// on an 800-pixel screen.
Rect Camera::PixelRect() const {
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    auto w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

// An override of zero or less counts as unset, and an empty rectangle gives 1 instead of dividing
// by zero.
float Camera::Aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    return glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
}

Mat4 Camera::WorldToCameraMatrix() const {
    const unsigned version = GetTransform().Version();
    // The flag forces the first computation, as the transform's version could equal the initial 0.
    if (!worldToCameraKept_ || version != worldToCameraVersion_) {
        worldToCamera_ = glm::inverse(CameraToWorldMatrix());
        worldToCameraVersion_ = version;
        worldToCameraKept_ = true;
    }
    return worldToCamera_;
}

Mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (orthographic) {
        float h = orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 view = WorldToCameraMatrix() * Vec4(world, 1);
    Vec4 clip = ProjectionMatrix() * view;
    float w = clip.w;
    if (std::abs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;  // on the camera's plane: far off to the side
    // Depth is the view-space z, not the projected one, because ViewportToWorldPoint needs that
    // distance to undo the projection.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    // Half the view height at depth v.z: about 5.77 for 60 degrees at depth 10, but the same at
    // every depth when orthographic.
    float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * v.z;
    float halfW = halfH * Aspect();
    Vec4 view((2 * v.x - 1) * halfW, (2 * v.y - 1) * halfH, v.z, 1);
    return Vec3(CameraToWorldMatrix() * view);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    Rect r = PixelRect();
    // An empty rectangle maps to 0 on that axis.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// The incoming z is ignored, as the ray starts on the near plane. Orthographic rays are parallel;
// perspective rays spread from the camera's position.
Ray Camera::ViewportPointToRay(const Vec3& v) const {
    Vec3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    Vec3 direction = orthographic ? GetTransform().Forward()
                                  : math::Normalized(origin - GetTransform().Position());
    // Keeps the ray usable if its start coincides with the camera, as with a near plane of 0.
    if (direction == Vec3(0)) direction = GetTransform().Forward();
    return {origin, direction};
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::OnEnable() { GetWorld().System<RenderScene>().Add(*this); }
void Camera::OnDisable() { GetWorld().System<RenderScene>().Remove(*this); }

}  // namespace engine
