/*
 * Paints small UI textures texel by texel from distance formulas. Each public method works out its
 * sizes, then hands Paint a shading function that starts from a clear colour and lays shapes over
 * it back to front with Over. Cover turns a shape's signed distance into the coverage Over
 * expects, and that ramp is what smooths the edges. Positions are in texels with y upward, and the
 * order of the Over calls decides what hides what.
 */
#include "content/scenes/IconArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace content {

using namespace engine;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Paints `src` over `dst` with coverage `a` (0..1).
Color Over(const Color& dst, const Color& src, float a) {
    a = std::clamp(a * src.a, 0.0f, 1.0f);
    // Colours are kept unmultiplied by alpha, hence the division by outA below: white at half
    // coverage gives mid grey over opaque black, but pure white at alpha 0.5 over a clear texel.
    const float outA = a + dst.a * (1 - a);
    if (outA <= 0) return {0, 0, 0, 0};
    auto mix = [&](float d, float s) { return (s * a + d * dst.a * (1 - a)) / outA; };
    return {mix(dst.r, src.r), mix(dst.g, src.g), mix(dst.b, src.b), outA};
}

// Coverage of a shape at signed distance d (negative inside), in texels: a one-texel ramp.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Signed distance to a closed polygon (any winding).
float PolygonDistance(const Vec2& p, const std::vector<Vec2>& poly) {
    float best = 1e9f;
    bool inside = false;
    // Starting j at the last corner closes the outline.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[j], b = poly[i];
        const Vec2 e = b - a;
        const float t = std::clamp(glm::dot(p - a, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + e * t)));
        // Each edge crossed by a ray to the right flips `inside`. A level edge fails the first
        // test, so e.y is never zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
    }
    return inside ? -best : best;
}

// Signed distance to a rectangle of half size `half` with rounded corners of `radius`.
float RoundedRectDistance(const Vec2& p, const Vec2& half, float radius) {
    // `half` includes the corners. With half (10, 5) and radius 2, the point (10, 0) gives q = (2,
    // -3) and a distance of 2 + 0 - 2 = 0, right on the edge.
    const Vec2 q = glm::abs(p) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

std::shared_ptr<Texture> Paint(int width, int height, const std::function<Color(Vec2)>& shade) {
    auto t = std::make_shared<Texture>(width, height, Color{0, 0, 0, 0});
    t->wrapMode = Texture::WrapMode::CLAMP;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t->SetPixel(x, y, shade({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
    t->Apply();
    return t;
}

std::vector<Vec2> Star(const Vec2& centre, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Corners come every 36 degrees from straight up, outer and inner in turn.
        const float a = kPi * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(centre + Vec2(std::sin(a), std::cos(a)) * r);
    }
    return points;
}

}  // namespace

std::shared_ptr<Texture> IconArt::Coin(int size) {
    const float s = static_cast<float>(size);
    const Vec2 c(s * 0.5f);
    const std::vector<Vec2> star = Star(c, s * 0.24f, s * 0.1f);
    const std::vector<Vec2> starLight = Star(c + Vec2(-s * 0.012f, s * 0.012f), s * 0.24f, s * 0.1f);
    return Paint(size, size, [&](Vec2 p) {
        const float r = glm::length(p - c);
        Color out{0, 0, 0, 0};
        out = Over(out, {0.78f, 0.45f, 0.02f, 1}, Cover(r - s * 0.48f));               // rim's dark edge
        out = Over(out, {1.0f, 0.72f, 0.1f, 1}, Cover(r - s * 0.44f));                 // rim
        out = Over(out, {1.0f, 0.84f, 0.22f, 1}, Cover(r - s * 0.36f));                // face
        // Strongest towards the upper left and zero across the lower right half. The tiny offset
        // keeps normalize off a zero vector, which an odd size would give at the middle texel.
        const float shine = std::clamp(glm::dot(glm::normalize(p - c + Vec2(1e-4f)), Vec2(-0.7f, 0.7f)), 0.0f, 1.0f);
        out = Over(out, {1.0f, 0.97f, 0.75f, 1}, Cover(std::abs(r - s * 0.4f) - s * 0.02f) * shine);  // the rim's shine
        out = Over(out, {1.0f, 0.95f, 0.6f, 1}, Cover(PolygonDistance(p, starLight)) * 0.9f);  // embossed star
        out = Over(out, {0.9f, 0.55f, 0.05f, 1}, Cover(PolygonDistance(p, star)));
        return out;
    });
}

std::shared_ptr<Texture> IconArt::Gear(int size) {
    const float s = static_cast<float>(size);
    const Vec2 c(s * 0.5f, s * 0.53f);
    return Paint(size, size, [&](Vec2 p) {
        Color out{0, 0, 0, 0};
        out = Over(out, {0, 0, 0, 0.3f}, std::clamp((s * 0.49f - glm::length(p - c + Vec2(0, s * 0.04f))) / 4, 0.0f, 1.0f));
        out = Over(out, {1, 1, 1, 1}, Cover(glm::length(p - c) - s * 0.45f));  // the button
        // The gear: eight teeth on a wheel, a hole in the middle.
        const Vec2 d = p - c;
        const float r = glm::length(d);
        const float a = std::atan2(d.y, d.x);
        // Eight waves per turn; the part of each wave above 0.2 becomes a tooth.
        const float tooth = std::cos(a * 8);
        const float outer = s * (tooth > 0.2f ? 0.33f : 0.26f);
        // The larger of the two distances cuts the hole out of the wheel.
        const float wheel = std::max(r - outer, s * 0.12f - r);
        out = Over(out, {0.22f, 0.27f, 0.42f, 1}, Cover(wheel));
        return out;
    });
}

std::shared_ptr<Texture> IconArt::RoundedButton(int width, int height, float radius, float lip) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float shadow = lip * 0.8f;
    // For height 64 and lip 10, the shadow drops 8, the body spans y 10 to 62 and the face 20 to
    // 62, so the bottom 10 texels stay lip.
    const Vec2 half(w * 0.5f - 2, (h - shadow) * 0.5f - 2);
    const Vec2 centre(w * 0.5f, shadow + half.y + 2);
    return Paint(width, height, [&](Vec2 p) {
        Color out{0, 0, 0, 0};
        const float under = RoundedRectDistance(p - centre + Vec2(0, shadow), half, radius);
        out = Over(out, {0, 0, 0, 0.3f}, std::clamp(-under / 3, 0.0f, 1.0f));             // soft shadow
        out = Over(out, {0.72f, 0.72f, 0.72f, 1}, Cover(RoundedRectDistance(p - centre, half, radius)));  // lip
        const Vec2 faceHalf(half.x, half.y - lip * 0.5f);
        const Vec2 faceCentre = centre + Vec2(0, lip * 0.5f);
        out = Over(out, {1, 1, 1, 1}, Cover(RoundedRectDistance(p - faceCentre, faceHalf, radius)));      // face
        return out;
    });
}

}  // namespace content
