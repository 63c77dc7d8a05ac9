#include "content/scenes/PropMeshes.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "content/scenes/MeshBuilder.h"

namespace content {

using namespace engine;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kBun{0.93f, 0.62f, 0.28f, 1};
constexpr Color kBunTop{0.85f, 0.5f, 0.2f, 1};
constexpr Color kPatty{0.42f, 0.22f, 0.12f, 1};
constexpr Color kCheese{1.0f, 0.8f, 0.15f, 1};
constexpr Color kLettuce{0.4f, 0.8f, 0.25f, 1};
constexpr Color kSeed{1.0f, 0.96f, 0.85f, 1};
constexpr Color kDough{0.9f, 0.65f, 0.35f, 1};
constexpr Color kIcing{1.0f, 0.45f, 0.7f, 1};
constexpr Color kSponge{1.0f, 0.88f, 0.6f, 1};
constexpr Color kCream{1.0f, 0.98f, 0.95f, 1};
constexpr Color kJam{0.9f, 0.2f, 0.35f, 1};
constexpr Color kCherry{0.85f, 0.05f, 0.15f, 1};
constexpr Color kApple{0.9f, 0.15f, 0.15f, 1};
constexpr Color kAppleLight{1.0f, 0.45f, 0.3f, 1};
constexpr Color kStem{0.45f, 0.28f, 0.12f, 1};
constexpr Color kLeaf{0.3f, 0.75f, 0.2f, 1};
constexpr Color kGold{1.0f, 0.78f, 0.12f, 1};
constexpr Color kGoldLight{1.0f, 0.9f, 0.45f, 1};
constexpr Color kGoldDeep{0.92f, 0.58f, 0.05f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// A flattened dome: rings from the rim (y0, r) up to the pole (y0 + height).
std::vector<MeshBuilder::Ring> Dome(float y0, float radius, float height, int rings) {
    // The angle runs from 0 at the rim to a quarter turn at the pole, giving rings + 1 entries.
    // With y0 0.04, radius 0.34, height 0.22 and 3 rings, the (y, r) pairs are about (0.04, 0.34),
    // (0.15, 0.29), (0.23, 0.17) and (0.26, 0). rings must be at least 1, since 0 would divide
    // zero by zero.
    std::vector<MeshBuilder::Ring> out;
    for (int i = 0; i <= rings; ++i) {
        const float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
        out.emplace_back(y0 + height * std::sin(a), radius * std::cos(a));
    }
    // The cosine of a quarter turn in float is not exactly 0, so the last radius is set by hand to
    // bring the pole to a true point.
    out.back().second = 0;
    return out;
}

Mat4 At(const Vec3& p) { return glm::translate(Mat4(1), p); }

std::vector<Vec2> Star(float outer, float inner) {
    std::vector<Vec2> points;
    // Ten points 36 degrees apart alternate between the two radii, which makes five tips. Point 0
    // is straight up at (0, outer); point 1 is at about (-0.59, 0.81) times inner, to its left.
    for (int i = 0; i < 10; ++i) {
        const float a = kPi * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.emplace_back(-std::sin(a) * r, std::cos(a) * r);  // counter-clockwise
    }
    return points;
}

}  // namespace

Mesh PropMeshes::Burger(Detail detail) {
    MeshBuilder b;
    if (detail == Detail::LOW) {
        constexpr int kSeg = 6;
        b.Lathe({{-0.2f, 0}, {-0.2f, 0.3f}, {-0.08f, 0.33f}, {-0.08f, 0}}, {kBun}, kSeg);
        // This band has no rings at radius 0: the buns' flat faces at -0.08 and 0.04 fill nearly
        // all of its open ends.
        b.Lathe({{-0.08f, 0.36f}, {0.04f, 0.36f}}, {kPatty}, kSeg);  // patty and lettuce as one band
        b.Lathe({{0.04f, 0}, {0.04f, 0.34f}, {0.2f, 0.24f}, {0.26f, 0}}, {kBun, kBun, kBunTop, kBunTop}, kSeg);
        return b.Build("Burger far");
    }
    constexpr int kSeg = 8;
    b.Lathe({{-0.2f, 0}, {-0.2f, 0.3f}, {-0.12f, 0.33f}, {-0.08f, 0}}, {kBun}, kSeg);   // bottom bun
    b.Lathe({{-0.1f, 0}, {-0.1f, 0.35f}, {-0.01f, 0.35f}, {-0.01f, 0}}, {kPatty}, kSeg);  // patty
    // Turned by 45 degrees, the 0.5 square reaches 0.354 along X and Z, so its corners just pass
    // the patty's 0.35 radius.
    b.Box({0, 0.01f, 0}, {0.5f, 0.03f, 0.5f}, kCheese, glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)));
    b.Lathe({{-0.0f, 0}, {0.01f, 0.38f}, {0.04f, 0.3f}, {0.04f, 0}}, {kLettuce}, kSeg);   // lettuce
    auto top = Dome(0.04f, 0.34f, 0.22f, 3);
    // Dome starts at the rim, so a ring of radius 0 at the same height is put in front to close
    // the bun's underside.
    top.insert(top.begin(), {0.04f, 0});
    b.Lathe(top, {kBun, kBun, kBunTop, kBunTop, kBunTop, kBunTop}, kSeg);  // top bun
    for (int i = 0; i < 5; ++i) {  // sesame seeds
        // Five seeds, 72 degrees apart, sit 0.16 from the axis. The dome is about 0.23 high there,
        // so centres at 0.22 leave the seeds mostly sunk into the bun.
        const float a = 2 * kPi * static_cast<float>(i) / 5;
        b.Ellipsoid({std::sin(a) * 0.16f, 0.22f, std::cos(a) * 0.16f}, {0.03f, 0.015f, 0.02f}, kSeed, 4, 2);
    }
    return b.Build("Burger");
}

Mesh PropMeshes::Doughnut(Detail detail) {
    MeshBuilder b;
    const Mat4 stand = glm::rotate(Mat4(1), glm::radians(70.0f), Vec3(1, 0, 0));  // tipped to show its icing
    if (detail == Detail::LOW) {
        b.Torus(0.24f, 0.13f, kDough, 6, 3, stand);
        // The matrices apply from right to left: the icing is flattened, moved along the
        // doughnut's own axis, and only then tipped together with the dough.
        b.Torus(0.24f, 0.135f, kIcing, 6, 2, stand * At({0, 0.02f, 0}) * glm::scale(Mat4(1), Vec3(1, 0.8f, 1)));
        return b.Build("Doughnut far");
    }
    b.Torus(0.24f, 0.13f, kDough, 10, 5, stand);
    b.Torus(0.24f, 0.135f, kIcing, 10, 3, stand * At({0, 0.02f, 0}) * glm::scale(Mat4(1), Vec3(1, 0.8f, 1)));
    return b.Build("Doughnut");
}

Mesh PropMeshes::CakeSlice(Detail detail) {
    MeshBuilder b;
    // A wedge seen from its point, lying flat: outline in XY pushed along Z, turned to lie down.
    const std::vector<Vec2> wedge{{0, -0.3f}, {0.28f, 0.25f}, {-0.28f, 0.25f}};
    // This turn sends (x, y, z) to (x, -z, y), so the wedge's tip ends up at z = -0.3 and a
    // positive Z offset below puts a layer lower down.
    const Mat4 flat = glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(1, 0, 0));
    if (detail == Detail::LOW) {
        b.Prism(wedge, 0.12f, kSponge, flat * At({0, 0, 0.12f}));
        b.Prism(wedge, 0.04f, kJam, flat * At({0, 0, 0.04f}));
        b.Prism(wedge, 0.17f, kCream, flat * At({0, 0, -0.04f}));  // the top sponge under its cream
        b.Ellipsoid({0, 0.22f, -0.12f}, Vec3(0.07f), kCherry, 4, 2);
        return b.Build("CakeSlice far");
    }
    // With each thickness centred on its offset, the layers meet without gaps: sponge from -0.18
    // to -0.06, jam to -0.02, sponge to 0.10 and cream to 0.15. Changing one thickness means
    // moving the layers above it.
    b.Prism(wedge, 0.12f, kSponge, flat * At({0, 0, 0.12f}));
    b.Prism(wedge, 0.04f, kJam, flat * At({0, 0, 0.04f}));
    b.Prism(wedge, 0.12f, kSponge, flat * At({0, 0, -0.04f}));
    b.Prism(wedge, 0.05f, kCream, flat * At({0, 0, -0.125f}));
    b.Ellipsoid({0, 0.22f, -0.12f}, Vec3(0.07f), kCherry, 6, 4);
    b.Ellipsoid({0.1f, 0.17f, 0.12f}, {0.06f, 0.04f, 0.06f}, kCream, 5, 3);
    b.Ellipsoid({-0.1f, 0.17f, 0.12f}, {0.06f, 0.04f, 0.06f}, kCream, 5, 3);
    return b.Build("CakeSlice");
}

Mesh PropMeshes::Apple(Detail detail) {
    MeshBuilder b;
    if (detail == Detail::LOW) {
        b.Lathe({{-0.24f, 0.0f}, {-0.24f, 0.2f}, {0.0f, 0.31f}, {0.22f, 0.22f}, {0.2f, 0.0f}},
                {kApple, kApple, kAppleLight, kApple, kApple}, 6);
        b.Box({0.01f, 0.3f, 0}, {0.035f, 0.16f, 0.035f}, kStem, glm::angleAxis(glm::radians(12.0f), Vec3(0, 0, 1)));
        return b.Build("Apple far");
    }
    // Dimpled at both poles, fuller at the shoulders.
    std::vector<MeshBuilder::Ring> rings{{-0.24f, 0.0f},  {-0.28f, 0.1f}, {-0.22f, 0.23f}, {-0.08f, 0.3f},
                                         {0.08f, 0.31f},  {0.2f, 0.26f},  {0.26f, 0.14f},  {0.2f, 0.0f}};
    // One colour per ring, in the same order. The end rings make the dimples: the bottom pole at
    // -0.24 lies above its neighbour at -0.28, the top pole at 0.2 below its neighbour at 0.26.
    b.Lathe(rings, {kApple, kApple, kApple, kApple, kAppleLight, kAppleLight, kApple, kApple}, 10);
    b.Box({0.01f, 0.3f, 0}, {0.035f, 0.16f, 0.035f}, kStem, glm::angleAxis(glm::radians(12.0f), Vec3(0, 0, 1)));
    b.Ellipsoid({0.09f, 0.33f, 0}, {0.09f, 0.02f, 0.045f}, kLeaf, 5, 2, glm::angleAxis(glm::radians(-25.0f), Vec3(0, 0, 1)));
    return b.Build("Apple");
}

std::vector<Mesh> PropMeshes::Foods(Detail detail) {
    // Elements of an initializer list are const, so each mesh is copied into the vector, not
    // moved.
    return {Burger(detail), Doughnut(detail), CakeSlice(detail), Apple(detail)};
}

Mesh PropMeshes::Coin(Detail detail) {
    MeshBuilder b;
    constexpr int kSeg = 10;
    constexpr float r = 0.35f, h = 0.045f;
    const Mat4 up = glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(1, 0, 0));  // Y axis to +Z... facing the course
    if (detail == Detail::LOW) {
        constexpr int kLowSeg = 8;
        b.Lathe({{-h, r}, {h, r}}, {kGoldDeep}, kLowSeg, up);
        for (float side : {-1.0f, 1.0f})
            b.Lathe({{h, r}, {h, r * 0.8f}, {h * 0.55f, 0}}, {kGoldLight, kGoldLight, kGold}, kLowSeg,
                    up * glm::scale(Mat4(1), Vec3(1, side, 1)));
        return b.Build("Coin far");
    }
    // The edge band alone is open at both ends; the loop closes it with one face profile, mirrored
    // along the coin's axis for the other side.
    b.Lathe({{-h, r}, {h, r}}, {kGoldDeep}, kSeg, up);
    for (float side : {-1.0f, 1.0f}) {
        const Mat4 face = up * glm::scale(Mat4(1), Vec3(1, side, 1));
        b.Lathe({{h, r}, {h, r * 0.82f}, {h * 0.55f, r * 0.76f}, {h * 0.55f, 0}}, {kGoldLight, kGoldLight, kGold, kGold},
                kSeg, face);
        // The star's outline is already in XY, so it skips the turn that the lathed parts need. It
        // sits at the sunken face's height, h * 0.55 = 0.025.
        b.Prism(Star(0.17f, 0.075f), 0.03f, kGoldDeep, At({0, 0, side * h * 0.55f}));
    }
    return b.Build("Coin");
}

Mesh PropMeshes::Post(const Color& stripe) {
    MeshBuilder b;
    b.Lathe({{-2, 0.32f}, {-1.8f, 0.3f}, {-1.7f, 0.2f}}, {kWhite}, 8);
    // Six bands of 0.6 run from -1.7 to 1.9, where the ball hides the open end. Neighbouring bands
    // have their own rings at the shared height, so the colours change sharply there.
    for (int i = 0; i < 6; ++i) {
        const float y0 = -1.7f + static_cast<float>(i) * 0.6f;
        b.Lathe({{y0, 0.17f}, {y0 + 0.6f, 0.17f}}, {i % 2 == 0 ? stripe : kWhite}, 8);
    }
    b.Ellipsoid({0, 2.0f, 0}, Vec3(0.28f), stripe, 8, 5);
    return b.Build("Post");
}

Mesh PropMeshes::Banner(const Color& cloth) {
    MeshBuilder b;
    b.Box({0, 0, 0}, {1, 0.7f, 0.12f}, cloth);
    // The borders are 0.16 deep against the cloth's 0.12, so they stand out in front and behind
    // and share no face plane with it.
    b.Box({0, 0.33f, 0}, {1, 0.08f, 0.16f}, kWhite);
    b.Box({0, -0.33f, 0}, {1, 0.08f, 0.16f}, kWhite);
    return b.Build("Banner");
}

Mesh PropMeshes::FinishBanner(const Color& cloth) {
    MeshBuilder b;
    b.Box({0, 0, 0}, {1, 0.7f, 0.12f}, cloth);
    constexpr int kColumns = 10;  // checks along the banner (stretched with it), two rows
    constexpr Color kBlack{0.08f, 0.08f, 0.1f, 1};
    // Ten checks of 0.1 have centres from -0.45 to 0.45 and fill the width exactly. Their depth of
    // 0.14 lies between the cloth's 0.12 and the border's 0.16, which keeps the surfaces from
    // coinciding and flickering.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < 2; ++r) {
            const float x = -0.5f + (static_cast<float>(c) + 0.5f) / kColumns;
            b.Box({x, r == 0 ? 0.07f : -0.07f, 0}, {1.0f / kColumns, 0.14f, 0.14f}, (c + r) % 2 == 0 ? kWhite : kBlack);
        }
    b.Box({0, 0.33f, 0}, {1, 0.08f, 0.16f}, kWhite);
    b.Box({0, -0.33f, 0}, {1, 0.08f, 0.16f}, kWhite);
    return b.Build("FinishBanner");
}

Mesh PropMeshes::Tree() {
    constexpr Color kBark{0.5f, 0.33f, 0.18f, 1}, kCrown{0.3f, 0.68f, 0.25f, 1}, kCrownLight{0.42f, 0.8f, 0.3f, 1};
    MeshBuilder b;
    b.Lathe({{0, 0.2f}, {0.3f, 0.15f}, {1.3f, 0.12f}}, {kBark}, 7);
    b.Ellipsoid({0, 1.75f, 0}, {0.95f, 0.85f, 0.95f}, kCrown, 9, 6);
    b.Ellipsoid({0.25f, 2.35f, 0.1f}, {0.55f, 0.5f, 0.55f}, kCrownLight, 8, 5);
    return b.Build("Tree");
}

Mesh PropMeshes::Palm() {
    constexpr Color kTrunk{0.72f, 0.55f, 0.33f, 1}, kTrunkDark{0.6f, 0.44f, 0.26f, 1}, kFrond{0.25f, 0.7f, 0.3f, 1};
    MeshBuilder b;
    for (int i = 0; i < 5; ++i) {
        const float y0 = static_cast<float>(i) * 0.5f;
        b.Lathe({{y0, 0.16f - 0.015f * static_cast<float>(i)}, {y0 + 0.5f, 0.14f - 0.015f * static_cast<float>(i)}},
                {i % 2 ? kTrunk : kTrunkDark}, 7);
    }
    for (int k = 0; k < 6; ++k) {
        const Quat turn = glm::angleAxis(glm::radians(60.0f * static_cast<float>(k)), Vec3(0, 1, 0));
        const Quat droop = glm::angleAxis(glm::radians(-25.0f), Vec3(0, 0, 1));
        b.Ellipsoid(Vec3(0, 2.55f, 0) + turn * Vec3(0.75f, -0.2f, 0), {0.85f, 0.06f, 0.22f}, kFrond, 6, 3, turn * droop);
    }
    return b.Build("Palm");
}

Mesh PropMeshes::Lollipop() {
    constexpr Color kSwirl{1.0f, 0.35f, 0.6f, 1}, kSwirlLight{1.0f, 0.75f, 0.85f, 1};
    MeshBuilder b;
    b.Lathe({{0, 0.06f}, {1.7f, 0.05f}}, {kWhite}, 6);
    const Mat4 face = glm::translate(Mat4(1), Vec3(0, 2.15f, 0)) * glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(1, 0, 0));
    b.Lathe({{-0.1f, 0}, {-0.1f, 0.6f}, {0.1f, 0.6f}, {0.1f, 0}}, {kSwirl, kSwirl, kSwirl, kSwirl}, 16, face);
    b.Torus(0.38f, 0.07f, kSwirlLight, 14, 5, face * glm::translate(Mat4(1), Vec3(0, 0.1f, 0)));
    b.Torus(0.18f, 0.06f, kSwirlLight, 10, 5, face * glm::translate(Mat4(1), Vec3(0, 0.1f, 0)));
    return b.Build("Lollipop");
}

Mesh PropMeshes::Lantern() {
    constexpr Color kPost{0.25f, 0.22f, 0.25f, 1}, kGlow{1.0f, 0.82f, 0.35f, 1}, kCap{0.35f, 0.2f, 0.15f, 1};
    MeshBuilder b;
    b.Lathe({{0, 0.12f}, {0.15f, 0.08f}, {1.8f, 0.06f}}, {kPost}, 6);
    b.Box({0, 2.05f, 0}, {0.4f, 0.5f, 0.4f}, kGlow);
    b.Box({0, 2.35f, 0}, {0.5f, 0.1f, 0.5f}, kCap);
    b.Box({0, 1.78f, 0}, {0.45f, 0.06f, 0.45f}, kCap);
    return b.Build("Lantern");
}

Mesh PropMeshes::Scenery(std::size_t kind) {
    switch (kind) {
        case 1: return Palm();
        case 2: return Lollipop();
        case 3: return Lantern();
        default: return Tree();
    }
}

}  // namespace content
