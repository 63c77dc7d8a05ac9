#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Content.h"
#include "content/LooksFile.h"
#include "content/scenes/CharacterMeshes.h"
#include "content/scenes/LevelBuilder.h"
#include "content/scenes/LookMeshes.h"
#include "content/scenes/RaceScene.h"
#include "content/scenes/PropMeshes.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

using namespace engine;
using content::CharacterMeshes;
using content::PropMeshes;

namespace {

// Every piece of the game's own art: a valid, closed-facing, vertex-coloured mesh within its
// triangle allowance (the race frame's budget is shared by everything on the course).
TEST(ArtMeshesTest, EveryPieceIsValidColouredAndWithinItsTriangles) {
    struct Case {
        const char* name;
        std::function<Mesh()> make;
        int maxTriangles;
    };
    const Case cases[] = {
        {"body", [] { return CharacterMeshes::Body(); }, 500},       {"eyes", CharacterMeshes::Eyes, 250},
        {"mouth", CharacterMeshes::Mouth, 120},     {"hand", CharacterMeshes::Hand, 100},
        {"foot", CharacterMeshes::Foot, 100},       {"crown", CharacterMeshes::Crown, 400},
        {"burger", [] { return PropMeshes::Burger(); }, 300},
        {"doughnut", [] { return PropMeshes::Doughnut(); }, 300},
        {"cake", [] { return PropMeshes::CakeSlice(); }, 300},
        {"apple", [] { return PropMeshes::Apple(); }, 300},
        {"coin", [] { return PropMeshes::Coin(); }, 300},
        // Far copies: a course of them can be in view at once.
        {"far burger", [] { return PropMeshes::Burger(PropMeshes::Detail::LOW); }, 80},
        {"far doughnut", [] { return PropMeshes::Doughnut(PropMeshes::Detail::LOW); }, 80},
        {"far cake", [] { return PropMeshes::CakeSlice(PropMeshes::Detail::LOW); }, 80},
        {"far apple", [] { return PropMeshes::Apple(PropMeshes::Detail::LOW); }, 80},
        {"far coin", [] { return PropMeshes::Coin(PropMeshes::Detail::LOW); }, 80},
        {"post", [] { return PropMeshes::Post({1, 0, 0, 1}); }, 300},
        {"banner", [] { return PropMeshes::Banner({1, 0, 0, 1}); }, 40},
        {"finish banner", [] { return PropMeshes::FinishBanner({1, 0, 0, 1}); }, 300},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // The player's looks: its finer body, painted, and every part a look may wear.
    content::LookData spotted;
    spotted.patternKind = "spots";
    all.push_back({"look body", [spotted] { return content::LookMeshes::Body(spotted); }, 3500});
    for (const std::string& kind : content::LooksFile::PartKinds())
        all.push_back({"look part", [kind] { return content::LookMeshes::Part({kind, {1, 0, 0, 1}}); }, 500});
    for (const Case& c : all) {
        const Mesh m = c.make();
        SCOPED_TRACE(c.name + std::string(" ") + m.name);
        EXPECT_EQ(m.Validate(), "");
        EXPECT_GT(m.TriangleCount(), 0);
        EXPECT_LE(m.TriangleCount(), c.maxTriangles);
        EXPECT_EQ(m.colors.size(), m.vertices.size());
        // Wound to face outward: seen from far along its own normal, a face is front-facing.
        int inward = 0;
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vec3 &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &d = m.vertices[m.indices[i + 2]];
            const Vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
            if (glm::dot(glm::cross(b - a, d - a), n) < 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

// The belly swells, the head does not: the face, the hands and the crown stay on the body
// at every weight, and the tail rides out with the belly.
TEST(ArtMeshesTest, FatShapeSwellsTheBellyAndLeavesTheHead) {
    const Mesh body = CharacterMeshes::Body();
    ASSERT_EQ(body.GetBlendShapeIndex("fat"), 0);
    const auto& delta = body.blendShapes[0].deltaVertices;
    float belly = 0, head = 0;
    for (std::size_t i = 0; i < body.vertices.size(); ++i) {
        const Vec3& p = body.vertices[i];
        const float moved = glm::length(delta[i]);
        if (p.y > CharacterMeshes::MouthAt().y - 0.12f) head = std::max(head, moved);
        if (p.y < -0.2f && p.y > -0.4f) belly = std::max(belly, moved);
    }
    EXPECT_GT(belly, 0.3f) << "a heavy racer looks fat";
    EXPECT_LT(head, 0.05f) << "the face would sink into the body";
}

}  // namespace

namespace {

// The drawn island of every ground run of a shipped level: wound to face along its normals,
// reaching down into the sea, with its top where the collider's top is.
TEST(ArtMeshesTest, IslandLookFacesOutAndReachesTheSea) {
    const content::RaceContent race = content::RaceContent::Load(content::ContentDirectory());
    ASSERT_FALSE(race.levels.empty());
    const content::LevelData& level = race.levels.front();
    const float sea = -3.4f;
    for (const content::GroundRun& run : level.ground) {
        const auto look = content::LevelBuilder::IslandLook(level, run, sea);
        const auto body = content::LevelBuilder::IslandMesh(level, run);
        EXPECT_EQ(look->Validate(), "");
        int against = 0;
        for (std::size_t i = 0; i + 2 < look->indices.size(); i += 3) {
            const Vec3 &a = look->vertices[look->indices[i]], &b = look->vertices[look->indices[i + 1]],
                       &c = look->vertices[look->indices[i + 2]];
            if (glm::dot(glm::cross(b - a, c - a), look->normals[look->indices[i]]) < 0) ++against;
        }
        EXPECT_EQ(against, 0);
        EXPECT_LT(look->bounds.Min().y, sea) << "the sides go into the sea";
        EXPECT_NEAR(look->bounds.Max().y, body->bounds.Max().y, 1e-3f) << "the grass is where racers run";
    }
}

}  // namespace
