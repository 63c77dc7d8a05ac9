#pragma once
#include <array>

#include "engine/core/Math.h"

namespace engine {

// Values travel inside the tween service as four floats; TweenValue<T> packs and unpacks
// each animatable type. Blends are exact at both ends, so a tween lands on exactly its end
// value.
using TweenBox = std::array<float, 4>;

template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static TweenBox Box(float v) { return {v, 0, 0, 0}; }
    static float Unbox(const TweenBox& b) { return b[0]; }
};

template <>
struct TweenValue<Vec2> {
    static TweenBox Box(const Vec2& v) { return {v.x, v.y, 0, 0}; }
    static Vec2 Unbox(const TweenBox& b) { return {b[0], b[1]}; }
};

template <>
struct TweenValue<Vec3> {
    static TweenBox Box(const Vec3& v) { return {v.x, v.y, v.z, 0}; }
    static Vec3 Unbox(const TweenBox& b) { return {b[0], b[1], b[2]}; }
};

template <>
struct TweenValue<Color> {
    static TweenBox Box(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unbox(const TweenBox& b) { return {b[0], b[1], b[2], b[3]}; }
};

// Rotations: blended along the shorter arc; a relative end turns on from the start value.
template <>
struct TweenValue<Quat> {
    static TweenBox Box(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
    static Quat Unbox(const TweenBox& b) { return Quat(b[3], b[0], b[1], b[2]); }
};

namespace tweenbox {

inline TweenBox Blend(const TweenBox& a, const TweenBox& b, float t) {
    if (t == 0.f) return a;
    if (t == 1.f) return b;
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t,
            a[3] + (b[3] - a[3]) * t};
}
inline TweenBox Add(const TweenBox& a, const TweenBox& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]};
}
inline TweenBox Sub(const TweenBox& a, const TweenBox& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2], a[3] - b[3]};
}
inline TweenBox Scale(const TweenBox& a, float k) { return {a[0] * k, a[1] * k, a[2] * k, a[3] * k}; }

TweenBox BlendRotation(const TweenBox& a, const TweenBox& b, float t);
TweenBox ComposeRotation(const TweenBox& a, const TweenBox& b);  // a then b

}  // namespace tweenbox
}  // namespace engine
