#include "content/scenes/CharacterMeshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "content/scenes/MeshBuilder.h"

namespace content {

using namespace engine;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInnerEar{1.0f, 0.72f, 0.78f, 1};
constexpr Color kPupil{0.07f, 0.06f, 0.1f, 1};
constexpr Color kMouth{0.45f, 0.08f, 0.12f, 1};
constexpr Color kCheek{1.0f, 0.55f, 0.6f, 1};
constexpr Color kShoe{0.95f, 0.35f, 0.2f, 1};
constexpr Color kSole{0.98f, 0.95f, 0.9f, 1};
constexpr Color kGold{1.0f, 0.8f, 0.15f, 1};
constexpr Color kGoldLight{1.0f, 0.92f, 0.5f, 1};
constexpr Color kGem{0.9f, 0.15f, 0.3f, 1};

// The edges may be given in falling order, which turns the curve round: with edges 0.2 and -0.2, x
// = 0.2 gives 0, x = 0 gives 0.5 and x = -0.2 gives 1. They must not be equal, since their
// difference is the divisor.
float Smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }
Quat Roll(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)); }

}  // namespace

// How much the belly swells at a point of the body's surface: none from the eyes up, full
// just below the middle, fading again toward the feet.
Vec3 CharacterMeshes::FatDelta(const Vec3& p, const Vec3& n) {
    const float h = p.y / kHalfHeight;
    const float w = Smoothstep(0.2f, -0.2f, h) * Smoothstep(-1.1f, -0.55f, h);
    return math::Normalized(Vec3(n.x, 0, n.z)) * (kRadius * kFatness * w);
}

Mesh CharacterMeshes::Body(int segments, int capRings, int* shellVertices) {
    MeshBuilder b;
    // A capsule-like egg, a little fuller at the bottom.
    std::vector<MeshBuilder::Ring> rings;
    const float shift = kHalfHeight - kRadius;
    for (int i = 0; i <= capRings; ++i) {  // bottom half, pole up to equator
        const float a = std::numbers::pi_v<float> * 0.5f * (static_cast<float>(i) / static_cast<float>(capRings) - 1);
        rings.emplace_back(-shift + kRadius * std::sin(a), kRadius * 1.02f * std::cos(a));
    }
    for (int i = 0; i <= capRings; ++i) {  // top half, equator up to pole
        const float a = std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / static_cast<float>(capRings);
        rings.emplace_back(shift + kRadius * std::sin(a), kRadius * std::cos(a));
    }
    rings.front().second = rings.back().second = 0;
    b.Lathe(rings, {kWhite}, segments);
    const int bodyVertices = b.VertexCount();
    if (shellVertices) *shellVertices = bodyVertices;
    for (float side : {-1.0f, 1.0f}) {  // ears, tipped outward, pink inside
        const Vec3 at(side * 0.24f, 0.6f, -0.02f);
        b.Ellipsoid(at, {0.11f, 0.2f, 0.07f}, kWhite, 6, 3, Roll(-side * 22));
        b.Ellipsoid(at + Vec3(side * -0.01f, -0.01f, 0.045f), {0.06f, 0.13f, 0.035f}, kInnerEar, 5, 2, Roll(-side * 22));
    }
    const int earVertices = b.VertexCount();
    const Vec3 tailAt = TailAt();
    b.Ellipsoid(tailAt, Vec3(0.13f), kWhite, 6, 3);

    Mesh m = b.Build("RacerBody");
    std::vector<Vec3> delta(m.vertices.size(), Vec3(0));
    for (int i = 0; i < bodyVertices; ++i) delta[i] = FatDelta(m.vertices[i], m.normals[i]);
    const Vec3 tailShift = TailShift();  // the tail rides on the belly's back
    for (std::size_t i = static_cast<std::size_t>(earVertices); i < m.vertices.size(); ++i) delta[i] = tailShift;
    m.AddBlendShape("fat", std::move(delta));
    return m;
}

Mesh CharacterMeshes::Eyes() {
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 at(side * 0.15f, 0, 0);
        const Quat turn = Yaw(side * 18);  // following the round of the head
        b.Ellipsoid(at, {0.1f, 0.12f, 0.05f}, kWhite, 8, 4, turn);
        // The offset is turned along with the eye, so the pupil stays on the eye's front instead
        // of sliding to one side.
        b.Ellipsoid(at + turn * Vec3(side * -0.01f, -0.01f, 0.04f), {0.06f, 0.075f, 0.03f}, kPupil, 6, 3, turn);
        b.Ellipsoid(at + turn * Vec3(side * -0.03f, 0.03f, 0.065f), Vec3(0.018f), kWhite, 4, 2, turn);
    }
    return b.Build("RacerEyes");
}

Mesh CharacterMeshes::Mouth() {
    MeshBuilder b;
    // The lower 140 degrees of a ring in the XY plane: a smile.
    const Mat4 place = glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(1, 0, 0)) *
                       glm::rotate(Mat4(1), glm::radians(-70.0f), Vec3(0, 1, 0));
    b.Torus(0.1f, 0.03f, kMouth, 7, 3, place, 150);
    for (float side : {-1.0f, 1.0f})
        b.Ellipsoid({side * 0.27f, 0, -0.06f}, {0.07f, 0.045f, 0.02f}, kCheek, 5, 2, Yaw(side * 30));
    return b.Build("RacerMouth");
}

Mesh CharacterMeshes::Hand() {
    MeshBuilder b;
    // The glove's centre lies 0.15 out from the origin, so turning the mesh about its origin
    // swings the hand round the shoulder.
    b.Ellipsoid({0.15f, 0, 0}, {0.1f, 0.09f, 0.09f}, kWhite, 7, 4);
    b.Ellipsoid({0.12f, 0.03f, 0.08f}, {0.04f, 0.035f, 0.05f}, kWhite, 5, 3);  // thumb
    return b.Build("RacerHand");
}

Mesh CharacterMeshes::Foot() {
    MeshBuilder b;
    b.Ellipsoid({0, 0.01f, 0.05f}, {0.12f, 0.08f, 0.18f}, kShoe, 7, 4);
    // Slightly wider and longer than the shoe above it, so the sole shows as a rim.
    b.Ellipsoid({0, -0.05f, 0.05f}, {0.125f, 0.03f, 0.185f}, kSole, 7, 2);
    return b.Build("RacerFoot");
}

Mesh CharacterMeshes::Crown() {
    MeshBuilder b;
    b.Lathe({{0, 0.24f}, {0.13f, 0.26f}}, {kGold, kGoldLight}, 14);   // the band
    b.Lathe({{0.13f, 0.26f}, {0.13f, 0}}, {kGoldLight}, 14);         // its top, closing the head
    constexpr int kPoints = 5;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kPoints;
        // The points stand 72 degrees apart, the first toward +Z. Their bases at y = 0.12 sink
        // just below the band's top at 0.13, which leaves no gap.
        const Vec3 at(std::sin(a) * 0.22f, 0.12f, std::cos(a) * 0.22f);
        b.Lathe({{0, 0.07f}, {0.24f, 0}}, {kGold, kGoldLight}, 5, glm::translate(Mat4(1), at));
        b.Ellipsoid(at + Vec3(0, 0.25f, 0), Vec3(0.035f), kGoldLight, 5, 3);
        // At y = 0.07 the band's radius is about 0.251, so a gem centred at 0.255 sits half sunk
        // in it.
        b.Ellipsoid(Vec3(std::sin(a) * 0.255f, 0.07f, std::cos(a) * 0.255f), Vec3(0.04f), kGem, 5, 3);
    }
    return b.Build("Crown");
}

}  // namespace content
