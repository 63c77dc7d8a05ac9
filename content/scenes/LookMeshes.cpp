#include "content/scenes/LookMeshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "content/scenes/CharacterMeshes.h"
#include "content/scenes/MeshBuilder.h"

namespace content {

using namespace engine;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInnerEar{1.0f, 0.72f, 0.78f, 1};
constexpr float kHeadTop = CharacterMeshes::kHalfHeight;

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, 1}; }
float Brightness(const Color& c) { return 0.3f * c.r + 0.55f * c.g + 0.15f * c.b; }
// A shade that stands out on `c`: lighter on a dark colour, darker on a light one.
Color Contrast(const Color& c) { return Brightness(c) < 0.35f ? Mix(c, kWhite, 0.55f) : Mix(c, Color{0, 0, 0, 1}, 0.35f); }

Mat4 At(const Vec3& p) { return glm::translate(Mat4(1), p); }
Mat4 Turn(float degrees, const Vec3& axis) { return glm::rotate(Mat4(1), glm::radians(degrees), axis); }
Mat4 Scale(const Vec3& s) { return glm::scale(Mat4(1), s); }
// A turn by angles in degrees about X, Y and Z.
Quat Degrees(float x, float y, float z) { return Quat(glm::radians(Vec3(x, y, z))); }

float Smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// How much of the face a point of the body is (0 to 1): no pattern is painted over the eyes,
// the mouth and the cheeks.
float Face(const Vec3& p) {
    const Vec3 d = math::Normalized(p - Vec3(0, 0.15f, 0));
    return Smoothstep(0.45f, 0.65f, d.z) * Smoothstep(-0.05f, 0.05f, p.y) * Smoothstep(0.55f, 0.45f, p.y);
}

// How much the look's pattern covers a point `p` of the body's shell, 0 to 1, soft at the
// edges so that the vertex colours blend into a round shape.
float Pattern(const std::string& kind, const Vec3& p) {
    const float around = std::atan2(p.x, p.z);  // 0 in front, pi behind
    if (kind == "stripes") {
        // Bands round the body, waving as they go round, none under the feet.
        const float wave = p.y * 14.0f + 0.4f * std::sin(around * 3);
        return Smoothstep(0.25f, 0.45f, std::sin(wave)) * (1 - Face(p)) * Smoothstep(-0.62f, -0.5f, p.y);
    }
    if (kind == "spots") {
        // Dots scattered over the back, the sides and the top (directions from the middle).
        static const Vec3 kSpots[] = {{0, 0.6f, -0.8f}, {0.75f, 0.3f, -0.6f}, {-0.75f, 0.3f, -0.6f}, {1, -0.15f, -0.2f},
                                      {-1, -0.15f, -0.2f}, {0.45f, -0.5f, -0.8f}, {-0.45f, -0.5f, -0.8f},
                                      {0, 0.05f, -1}, {0.4f, 0.9f, -0.2f}, {-0.4f, 0.9f, -0.2f}, {0.7f, -0.5f, 0.45f},
                                      {-0.7f, -0.5f, 0.45f}, {0, -0.45f, 0.9f}, {0.85f, 0.4f, 0.15f}, {-0.85f, 0.4f, 0.15f}};
        const Vec3 d = math::Normalized(p - Vec3(0, -0.05f, 0));
        float m = 0;
        for (const Vec3& s : kSpots) m = std::max(m, Smoothstep(0.94f, 0.952f, glm::dot(d, math::Normalized(s))));
        return m * (1 - Face(p));
    }
    if (kind == "belly") {
        // A round patch in front, from under the mouth down.
        const float x = p.x / 0.34f, y = (p.y + 0.2f) / 0.34f;
        return Smoothstep(1.0f, 0.9f, x * x + y * y) * Smoothstep(0.0f, 0.2f, p.z);
    }
    return 0;
}

// Where a part rides: on the head, which never swells; on the belly, moving out as the
// surface under it does; or as the body's own tail, moved out with the belly's back.
enum class Ride { HEAD, BELLY, TAIL };

// The "fat" shape of a part riding `ride`.
std::vector<Vec3> FatDeltas(const Mesh& m, Ride ride) {
    std::vector<Vec3> delta(m.vertices.size(), Vec3(0));
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const Vec3& p = m.vertices[i];
        if (ride == Ride::BELLY) delta[i] = CharacterMeshes::FatDelta(p, Vec3(p.x, 0, p.z));
        else if (ride == Ride::TAIL) delta[i] = CharacterMeshes::TailShift();
    }
    return delta;
}

Ride RideOf(const std::string& kind) {
    if (kind == "scarf" || kind == "cape") return Ride::BELLY;
    if (kind == "tail") return Ride::TAIL;
    return Ride::HEAD;
}

// A top hat sitting between the ears, a little back; its band in a contrasting shade.
void Hat(MeshBuilder& b, const Color& c) {
    const Mat4 place = At({0, 0.57f, -0.02f}) * Turn(-8, {1, 0, 0});
    b.Lathe({{-0.02f, 0}, {-0.02f, 0.31f}, {0.02f, 0.32f}, {0.02f, 0}}, {c}, 18, place);  // the brim
    b.Lathe({{0, 0.19f}, {0.4f, 0.21f}, {0.4f, 0}}, {c}, 16, place);
    const Color band = Brightness(c) < 0.35f ? Color{0.88f, 0.16f, 0.22f, 1} : Contrast(c);
    b.Lathe({{0.025f, 0.197f}, {0.12f, 0.203f}}, {band}, 16, place);
}

// A cap over the top of the head, the ears through it, its peak forward.
void Cap(MeshBuilder& b, const Color& c) {
    std::vector<MeshBuilder::Ring> dome;
    const float r = 0.52f;
    for (int i = 0; i <= 5; ++i) {
        const float a = glm::radians(38.0f + 52.0f * static_cast<float>(i) / 5);
        dome.emplace_back(0.15f + r * std::sin(a), r * std::cos(a));
    }
    dome.back().second = 0;
    b.Lathe(dome, {c}, 16);
    b.Ellipsoid({0, 0.47f, 0.4f}, {0.24f, 0.025f, 0.2f}, Contrast(c), 10, 3, Degrees(12, 0, 0));
    b.Ellipsoid({0, 0.15f + r, 0}, Vec3(0.035f), Contrast(c), 6, 3);
}

// A party hat: a striped cone with a pompom, tipped to one side.
void PartyHat(MeshBuilder& b, const Color& c) {
    const Mat4 place = At({0.03f, 0.58f, 0}) * Turn(-12, {0, 0, 1});
    b.Lathe({{0, 0.2f}, {0.1f, 0.16f}, {0.1f, 0.16f}, {0.2f, 0.12f}, {0.2f, 0.12f}, {0.32f, 0.072f},
             {0.32f, 0.072f}, {0.5f, 0}},
            {c, c, kWhite, kWhite, c, c, kWhite, kWhite}, 16, place);
    b.Ellipsoid(Vec3(place * Vec4(0, 0.5f, 0, 1)), Vec3(0.07f), kWhite, 8, 4);
}

// Round glasses over the eyes, the frames in the part's colour, their arms into the head.
void Glasses(MeshBuilder& b, const Color& c) {
    const Vec3 eyes = CharacterMeshes::EyesAt();
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 lens = eyes + Vec3(side * 0.155f, 0, 0.075f);
        b.Torus(0.105f, 0.02f, c, 14, 4, At(lens) * Turn(side * 18, {0, 1, 0}) * Turn(90, {1, 0, 0}));
        const Vec3 hinge = lens + Vec3(side * 0.1f, 0.01f, -0.04f);
        const Vec3 back = Vec3(side * 0.4f, eyes.y + 0.02f, 0.05f);
        const Vec3 arm = back - hinge;
        b.Box((hinge + back) * 0.5f, {0.022f, 0.022f, glm::length(arm)}, c,
              Quat(glm::radians(Vec3(0, std::atan2(arm.x, arm.z) * 180 / kPi, 0))));
    }
    b.Torus(0.05f, 0.016f, c, 6, 3, At(eyes + Vec3(0, 0.02f, 0.1f)) * Turn(90, {0, 0, 1}) * Turn(90, {1, 0, 0}), 180);
}

// A scarf round the neck, under the face, its two ends hanging in front.
void Scarf(MeshBuilder& b, const Color& c) {
    b.Torus(0.49f, 0.085f, c, 24, 6, At({0, -0.03f, 0}));
    const Color tip = Contrast(c);
    b.Ellipsoid({0.22f, -0.08f, 0.5f}, Vec3(0.09f), c, 8, 4);  // the knot
    b.Ellipsoid({0.25f, -0.26f, 0.48f}, {0.08f, 0.17f, 0.045f}, c, 8, 4, Degrees(-18, 28, 10));
    b.Ellipsoid({0.29f, -0.42f, 0.45f}, {0.075f, 0.04f, 0.045f}, tip, 8, 3, Degrees(-18, 28, 10));
    b.Ellipsoid({0.13f, -0.22f, 0.52f}, {0.075f, 0.14f, 0.045f}, c, 8, 4, Degrees(-18, 12, -8));
    b.Ellipsoid({0.11f, -0.35f, 0.5f}, {0.07f, 0.04f, 0.045f}, tip, 8, 3, Degrees(-18, 12, -8));
}

// A cape over the back, from the shoulders to below the middle, with a collar.
void Cape(MeshBuilder& b, const Color& c) {
    const float arc = 160;
    const Mat4 round = Turn(180 - arc / 2, {0, 1, 0});
    // Hanging from the shoulders and flaring out toward the hem, both sides drawn.
    std::vector<MeshBuilder::Ring> outside{{-0.52f, 0.66f}, {-0.2f, 0.6f}, {0.08f, 0.55f}, {0.24f, 0.505f}};
    std::vector<MeshBuilder::Ring> inside;
    for (auto it = outside.rbegin(); it != outside.rend(); ++it) inside.emplace_back(it->first, it->second - 0.02f);
    b.Lathe(outside, {c}, 16, round, arc);
    b.Lathe(inside, {Mix(c, Color{0, 0, 0, 1}, 0.25f)}, 16, round, arc);
    b.Torus(0.5f, 0.045f, Contrast(c), 16, 4, At({0, 0.24f, 0}) * round, arc);
}

// A bow on the head, in front of the right ear.
void Bow(MeshBuilder& b, const Color& c) {
    const Vec3 at(0.17f, 0.58f, 0.2f);
    const Quat turn = Degrees(-35, 30, -20);
    for (float side : {-1.0f, 1.0f})
        b.Ellipsoid(at + turn * Vec3(side * 0.12f, 0, 0), {0.12f, 0.085f, 0.04f}, c, 10, 4, turn * Degrees(0, 0, side * 14));
    b.Ellipsoid(at + turn * Vec3(0, 0, 0.02f), Vec3(0.055f), Contrast(c), 7, 4);
}

// Long pointed ears over the racer's own, pink inside.
void Ears(MeshBuilder& b, const Color& c) {
    for (float side : {-1.0f, 1.0f}) {
        const Mat4 place = At({side * 0.22f, 0.5f, -0.03f}) * Turn(-side * 16, {0, 0, 1}) * Scale({1, 1, 0.5f});
        b.Lathe({{0, 0.08f}, {0.14f, 0.11f}, {0.32f, 0.085f}, {0.5f, 0.035f}, {0.56f, 0}}, {c}, 10, place);
        b.Lathe({{0.06f, 0.05f}, {0.18f, 0.07f}, {0.32f, 0.05f}, {0.46f, 0}}, {kInnerEar}, 8,
                place * At({0, 0, 0.07f}) * Scale({1, 1, 0.5f}));
    }
}

// A long bushy tail out of the back, curling up, its tip paler.
void Tail(MeshBuilder& b, const Color& c) {
    constexpr int kBeads = 11;
    const Vec3 root = CharacterMeshes::TailAt();
    for (int i = 0; i < kBeads; ++i) {
        const float s = static_cast<float>(i) / (kBeads - 1);
        const Vec3 at = root + Vec3(0, 0.55f * s * s, -0.06f - 0.32f * std::sin(kPi * 0.8f * s));
        const float radius = 0.1f + 0.05f * std::sin(kPi * s);
        b.Ellipsoid(at, Vec3(radius), i == kBeads - 1 ? Mix(c, kWhite, 0.7f) : c, 7, 4);
    }
}

}  // namespace

Mesh LookMeshes::Body(const LookData& look) {
    int shell = 0;
    const bool plain = look.patternKind == "plain";
    Mesh m = CharacterMeshes::Body(plain ? kBodySegments : kPatternedSegments, plain ? kBodyCapRings : kPatternedCapRings,
                                   &shell);
    const Color body{look.body.r, look.body.g, look.body.b, 1};
    const Color pattern{look.pattern.r, look.pattern.g, look.pattern.b, 1};
    for (std::size_t i = 0; i < m.colors.size(); ++i) {
        const float cover = static_cast<int>(i) < shell ? Pattern(look.patternKind, m.vertices[i]) : 0.0f;
        m.colors[i] = Mix(Times(m.colors[i], body), pattern, cover);
    }
    m.name = "LookBody " + look.id;
    return m;
}

Mesh LookMeshes::Part(const LookPart& part) {
    MeshBuilder b;
    const Color c{part.colour.r, part.colour.g, part.colour.b, 1};
    if (part.kind == "hat") Hat(b, c);
    else if (part.kind == "cap") Cap(b, c);
    else if (part.kind == "party-hat") PartyHat(b, c);
    else if (part.kind == "glasses") Glasses(b, c);
    else if (part.kind == "scarf") Scarf(b, c);
    else if (part.kind == "cape") Cape(b, c);
    else if (part.kind == "bow") Bow(b, c);
    else if (part.kind == "ears") Ears(b, c);
    else if (part.kind == "tail") Tail(b, c);
    Mesh m = b.Build(("LookPart " + part.kind).c_str());
    m.AddBlendShape("fat", FatDeltas(m, RideOf(part.kind)));
    return m;
}

Mesh LookMeshes::Parts(const LookData& look) {
    Mesh all;
    std::vector<Vec3> delta;
    for (const LookPart& part : look.parts) {
        const Mesh m = Part(part);
        const auto base = static_cast<std::uint32_t>(all.vertices.size());
        all.vertices.insert(all.vertices.end(), m.vertices.begin(), m.vertices.end());
        all.normals.insert(all.normals.end(), m.normals.begin(), m.normals.end());
        all.colors.insert(all.colors.end(), m.colors.begin(), m.colors.end());
        all.uv.insert(all.uv.end(), m.uv.begin(), m.uv.end());
        for (std::uint32_t index : m.indices) all.indices.push_back(base + index);
        const std::vector<Vec3>& fat = m.blendShapes.front().deltaVertices;
        delta.insert(delta.end(), fat.begin(), fat.end());
    }
    all.name = "LookParts " + look.id;
    all.RecalculateBounds();
    all.AddBlendShape("fat", std::move(delta));
    return all;
}

Mesh LookMeshes::TintedBody(const LookData& look, Color* tint) {
    Mesh m = Body(look);
    // The brightest of its colours, channel by channel, is the material's; the vertices keep
    // the rest of each colour.
    Color most{0, 0, 0, 1};
    for (const Color& c : m.colors) most = {std::max(most.r, c.r), std::max(most.g, c.g), std::max(most.b, c.b), 1};
    auto over = [](float wanted, float by) { return by > 0 ? std::min(1.0f, wanted / by) : 0.0f; };
    for (Color& c : m.colors) c = {over(c.r, most.r), over(c.g, most.g), over(c.b, most.b), 1};
    if (tint) *tint = most;
    return m;
}

float LookMeshes::HeadwearHeight(const LookData& look) {
    float height = 0;
    for (const LookPart& part : look.parts) {
        if (part.kind == "hat") height = std::max(height, 0.57f + 0.4f - kHeadTop);
        else if (part.kind == "party-hat") height = std::max(height, 0.58f + 0.56f - kHeadTop);
        else if (part.kind == "cap") height = std::max(height, 0.04f);
    }
    return height;
}

}  // namespace content
