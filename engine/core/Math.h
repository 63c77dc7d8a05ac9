#pragma once
// Vectors, rotations and the conventions of the engine's space: left-handed, +X right,
// +Y up, +Z forward, angles in degrees. Euler angles apply Z, then X, then Y
// (rotation = Ry * Rx * Rz); yaw is the Y angle in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float kEpsilonNormal = 1e-5f;   // shorter vectors normalise to zero
inline constexpr float kEqualSqrDistance = 1e-10f;  // closer vectors are equal

inline Vec3 Up() { return {0, 1, 0}; }
inline Vec3 Forward() { return {0, 0, 1}; }
inline Vec3 Right() { return {1, 0, 0}; }

// Equal when the squared length of the difference is below 1e-10.
bool Equal(const Vec3& a, const Vec3& b);
bool Equal(const Vec2& a, const Vec2& b);
// Zero for vectors shorter than 1e-5.
Vec3 Normalized(const Vec3& v);
Vec2 Normalized(const Vec2& v);

Quat Identity();
// From Euler angles in degrees (x, y, z), applied Z, then X, then Y.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler angles in degrees, each in [0, 360).
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose +Z looks along `forward` with +Y as near `up` as possible; identity for a
// zero direction.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up());
Quat FromToRotation(const Vec3& from, const Vec3& to);
// Normalised linear blend of two rotations (the shorter way round).
Quat Lerp(const Quat& a, const Quat& b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);           // degrees
float Angle(const Vec3& from, const Vec3& to);       // degrees, 0..180
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 Rotate(const Quat& q, const Vec3& v);

float Clamp01(float v);
float Lerp(float a, float b, float t);               // t clamped to 0..1
float InverseLerp(float a, float b, float v);        // clamped to 0..1, 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);        // degrees, -180..180
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);    // t clamped
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
Color Lerp(const Color& a, const Color& b, float t);

// Text forms used in log lines: "(1.5, 2, 3)", "(x:1, y:2, width:3, height:4)".
std::string ToString(float v);
std::string ToString(const Vec2& v);
std::string ToString(const Vec3& v);
std::string ToString(const Quat& q);
std::string ToString(const Rect& r);
std::string ToString(const Color& c);

}  // namespace math
}  // namespace engine
