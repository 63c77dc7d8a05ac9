#include "engine/core/Math.h"

#include "engine/core/FloatChars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine::math {

// Compares the squared distance with a tolerance, so it is not transitive: a may equal b and b
// equal c while a differs from c.
bool Equal(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    return glm::dot(d, d) < kEqualSqrDistance;
}
bool Equal(const Vec2& a, const Vec2& b) {
    Vec2 d = a - b;
    return glm::dot(d, d) < kEqualSqrDistance;
}

Vec3 Normalized(const Vec3& v) {
    float len = glm::length(v);
    return len > kEpsilonNormal ? v / len : Vec3(0);
}
Vec2 Normalized(const Vec2& v) {
    float len = glm::length(v);
    return len > kEpsilonNormal ? v / len : Vec2(0);
}

Quat Identity() { return Quat(1, 0, 0, 0); }

Quat Euler(const Vec3& d) {
    Quat qx = glm::angleAxis(glm::radians(d.x), Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(glm::radians(d.y), Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(glm::radians(d.z), Vec3(0, 0, 1));
    // The rightmost factor acts first: Z, then X, then Y. EulerAngles relies on this same order.
    return qy * qx * qz;
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which has to become 0 to keep
    // the result below 360.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 EulerAngles(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // For R = Ry * Rx * Rz: m[2][1] (column 2, row 1) = -sin(x).
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // At X = 90 or -90, Y and Z turn about the same axis and only their combination survives:
    // Euler(90, 30, 10) reads back as about (90, 20, 0).
    if (std::abs(sx) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn in Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    // asin gives -90 to 90, so after wrapping a pitch of -30 reads 330.
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Normalized(axis);
    if (n == Vec3(0)) return Identity();
    return glm::angleAxis(glm::radians(degrees), n);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalized(forward);
    if (f == Vec3(0)) return Identity();
    // A unit up (the world's, nearly always) is its own normal: dividing by 1 changes nothing.
    Vec3 u = glm::dot(up, up) == 1.0f ? up : Normalized(up);
    Vec3 side = glm::cross(u, f);
    float sideLength = glm::length(side);
    if (u == Vec3(0) || sideLength < 1e-6f) {
        // Up parallel to forward: pick any perpendicular up.
        u = std::abs(f.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(0, 0, -1);
        if (f.y < 0 && std::abs(f.y) >= 0.99f) u = Vec3(0, 0, 1);
        side = glm::cross(u, f);
        sideLength = glm::length(side);
    }
    const Vec3 right = side * (1.0f / sideLength);  // what normalize works out, its length known
    Vec3 realUp = glm::cross(f, right);
    glm::mat3 m(right, realUp, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Normalized(from), b = Normalized(to);
    if (a == Vec3(0) || b == Vec3(0)) return Identity();
    return glm::rotation(a, b);
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // b and -b are the same rotation; flipping the sign takes the shorter way round.
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
    return glm::normalize(r);
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Close to 1 the cosine is too coarse to trust, so angles under roughly 0.16 degrees count as
    // 0.
    return d > 1.0f - 1e-6f ? 0.0f : glm::degrees(2.0f * std::acos(d));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero, and closes the last small gap at once whatever maxDegrees is.
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)));
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float a = Angle(from, to);
    // The cross product points along the axis for a positive turn: from (0, 0, 1) to (1, 0, 0)
    // about (0, 1, 0) is +90.
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0 ? -a : a;
}

Vec3 Rotate(const Quat& q, const Vec3& v) { return q * v; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float c, float t, float d) {
    // Landing on the target exactly prevents overshoot: from 9 towards 10 by 3 gives 10. A
    // negative d moves away.
    if (std::abs(t - c) <= d) return t;
    return c + (t > c ? d : -d);
}
// floor makes negative input wrap upwards: Repeat(-30, 360) is 330.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // Takes the shorter way: from 350 to 10 the difference of -340 repeats to 20, and from 10 to
    // 350 the 340 becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 MoveTowards(const Vec3& c, const Vec3& t, float maxDistance) {
    Vec3 d = t - c;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return t;
    return c + d / len * maxDistance;
}
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float sq = glm::dot(normal, normal);
    if (sq < 1e-15f) return v;
    // Dividing by the squared length means the normal need not be a unit vector.
    return v - normal * (glm::dot(v, normal) / sq);
}
Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// General format with six significant digits, as printf's %g, but with a "." whatever the
// process locale.
std::string ToString(float v) {
    return FloatChars::General(v, 6);
}
// "(a, b, c)", appended piece by piece: GCC 12 takes "(" + std::string for a copy that may
// overlap itself (-Wrestrict), wrongly.
static std::string Parenthesised(std::initializer_list<float> values) {
    std::string s(1, '(');
    for (float v : values) {
        if (s.size() > 1) s += ", ";
        s += ToString(v);
    }
    s += ')';
    return s;
}
std::string ToString(const Vec2& v) { return Parenthesised({v.x, v.y}); }
std::string ToString(const Vec3& v) { return Parenthesised({v.x, v.y, v.z}); }
std::string ToString(const Quat& q) { return Parenthesised({q.x, q.y, q.z, q.w}); }
std::string ToString(const Rect& r) {
    return "(x:" + ToString(r.x) + ", y:" + ToString(r.y) + ", width:" + ToString(r.width) +
           ", height:" + ToString(r.height) + ")";
}
std::string ToString(const Color& c) {
    return "RGBA(" + ToString(c.r) + ", " + ToString(c.g) + ", " + ToString(c.b) + ", " + ToString(c.a) + ")";
}

}  // namespace engine::math
