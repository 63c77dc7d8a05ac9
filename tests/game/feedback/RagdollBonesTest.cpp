/*
 * Checks the bone list of RagdollBones and how ParseBones turns it into scene objects by asking
 * the Animator on the same object. Neither test ticks the world, so both the default list and the
 * parsing work without start-up.
 */
#include "game/feedback/RagdollBones.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace game {
namespace {

TEST(RagdollBonesTest, TheDefaultListNamesThirteenBonesInTheRigsOrder) {
    engine::World world;
    auto& b = world.CreateObject("Character").AddComponent<RagdollBones>();
    std::vector<int> ids;
    for (engine::HumanBone bone : b.ragdollBones) ids.push_back(static_cast<int>(bone));
    // The order counts as much as the numbers, because ParseBones fills its result in the order of
    // this list.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 3, 5, 2, 4, 6, 13, 15, 14, 16, 7, 10}));
}

TEST(RagdollBonesTest, ParseBonesFindsEachBoneThroughTheAnimatorAndLeavesGapsForMissingOnes) {
    engine::World world;
    engine::SceneObject& character = world.CreateObject("Character");
    engine::SceneObject& hips = world.CreateObject("Hips", &character.GetTransform());
    engine::SceneObject& head = world.CreateObject("Head", &hips.GetTransform());
    character.AddComponent<engine::Animator>([&](engine::Animator& a) {
        a.SetBone(engine::HumanBone::HIPS, &hips.GetTransform());
        a.SetBone(engine::HumanBone::HEAD, &head.GetTransform());
    });
    auto& b = character.AddComponent<RagdollBones>([](RagdollBones& r) {
        r.ragdollBones = {engine::HumanBone::HEAD, engine::HumanBone::SPINE, engine::HumanBone::HIPS};
    });
    b.bones.emplace_back(&character);  // stale content is replaced
    b.ParseBones();
    ASSERT_EQ(b.bones.size(), 3u);
    EXPECT_EQ(b.bones[0].Get(), &head);
    // The animator has no spine set. The empty entry keeps bones[i] in step with ragdollBones[i];
    // dropping it would shift the hips to index 1.
    EXPECT_EQ(b.bones[1].Get(), nullptr);
    EXPECT_EQ(b.bones[2].Get(), &hips);
}

}  // namespace
}  // namespace game
