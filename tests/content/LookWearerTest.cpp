// The player's racer in its looks, in the real race scene: what Wear shows and hides, what it
// costs to page through looks, and the computer racers' colours beside it.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/LooksFile.h"
#include "content/RaceRunner.h"
#include "content/scenes/LookMeshes.h"
#include "content/scenes/LookWearer.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/race/AIController.h"
#include "game/race/AIsController.h"
#include "testing/AllocationCount.h"
#include "testing/TempDataFolder.h"

using namespace content;

namespace {

class LookWearerTest : public ::testing::Test {
protected:
    LookWearerTest() : data_("look-wearer", 3), runner_(world_, RaceContent::Load(ContentDirectory())) {
        looks_ = LooksFile::Load(ContentDirectory() + "/looks.json");
        runner_.Frame();
    }
    const RaceSceneRefs& Refs() { return RaceScene::Refs(world_); }
    LookWearer& Wearer() { return *Refs().lookWearer; }
    engine::SceneObject& Player() { return *Refs().player; }
    engine::SceneObject& Parts() { return Player().GetTransform().Find("Visual/Body/LookParts")->Owner(); }
    engine::SkinnedMeshRenderer& Body() {
        return *Player().GetTransform().Find("Visual/Body")->Owner().GetComponent<engine::SkinnedMeshRenderer>();
    }
    const LookData& Look(const char* id) { return *LooksFile::Find(looks_, id); }
    static int Triangles(const LookData& look) {
        int n = 0;
        for (const LookPart& p : look.parts) n += LookMeshes::Part(p).TriangleCount();
        return n;
    }

    testing_support::TempDataFolder data_;
    engine::World world_;
    RaceRunner runner_;
    std::vector<LookData> looks_;
};

TEST_F(LookWearerTest, ThePlayerStartsInTheDefaultLookWithNothingWornAndTheRingInThePlayersColour) {
    EXPECT_EQ(Wearer().Worn(), looks_.front().id);
    EXPECT_EQ(Body().mesh, Wearer().WornBody());
    EXPECT_FALSE(Parts().ActiveSelf());
    EXPECT_EQ(Body().SharedMaterial()->Color(), looks_.front().body) << "the plain pink racer of old";
}

TEST_F(LookWearerTest, ASecondLookReplacesTheFirstsColoursAndPartsAndTheMarkersKeepThePlayersColour) {
    const engine::Color player = Palette::Read(ContentDirectory() + "/palette.json").Colour("player");
    const engine::Vec3 crownAt = Refs().player->GetTransform().Find("Crown")->LocalPosition();
    const engine::Vec3 nameAt = Refs().player->GetTransform().Find("NameHolder")->LocalPosition();
    struct Case {
        const char* id;
        bool hatted;  // the crown rises over it
    };
    for (const Case& c : {Case{"top-hat", true}, Case{"ladybird", false}, Case{"party-animal", true}, Case{"default", false}}) {
        SCOPED_TRACE(c.id);
        const LookData& look = Look(c.id);
        Wearer().Wear(look);
        EXPECT_EQ(Wearer().Worn(), look.id);
        ASSERT_EQ(Body().mesh, Wearer().WornBody());
        EXPECT_EQ(Body().mesh->name, "LookBody " + look.id);
        engine::Color tint;
        LookMeshes::TintedBody(look, &tint);
        EXPECT_EQ(Body().SharedMaterial()->Color(), tint);
        ASSERT_EQ(Parts().ActiveSelf(), !look.parts.empty());
        if (!look.parts.empty()) {
            auto* worn = Parts().GetComponent<engine::SkinnedMeshRenderer>();
            ASSERT_EQ(worn->mesh, Wearer().WornParts());
            EXPECT_EQ(worn->mesh->TriangleCount(), Triangles(look)) << "this look's parts and no other's";
            EXPECT_FALSE(worn->showThrough) << "the far side of a scarf would show through the body";
        }
        const float crownY = Refs().player->GetTransform().Find("Crown")->LocalPosition().y;
        const float nameY = Refs().player->GetTransform().Find("NameHolder")->LocalPosition().y;
        if (c.hatted) {
            EXPECT_GT(crownY, crownAt.y + 0.2f);
            EXPECT_GT(nameY, nameAt.y + 0.2f) << "the name stays above the hat and the crown";
        } else {
            EXPECT_FLOAT_EQ(crownY, crownAt.y);
            EXPECT_FLOAT_EQ(nameY, nameAt.y);
        }
        auto* ring = Player().GetTransform().Find("PlayerMarker")->Owner().GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(ring->SharedMaterial()->Color(), player);
    }
}

TEST_F(LookWearerTest, ThePartsSwellWithTheBelly) {
    Wearer().Wear(Look("caped-wonder"));
    Body().SetBlendShapeWeight(0, 60);
    runner_.Frame();
    EXPECT_FLOAT_EQ(Parts().GetComponent<engine::SkinnedMeshRenderer>()->GetBlendShapeWeight(0),
                    Body().GetBlendShapeWeight(0));
}

TEST_F(LookWearerTest, NoComputerRacerLooksLikeTheWornLook) {
    std::vector<engine::Color> computerColours = runner_.GetWorld().FindObjectOfType<game::AIsController>()->colors;
    for (const LookData& look : looks_) {
        SCOPED_TRACE(look.id);
        Wearer().Wear(look);
        for (const auto& computer : Refs().computers) {
            const engine::Color c = computer->GetComponent<game::AIController>()->meshRenderer->GetMaterial()->Color();
            EXPECT_FALSE(game::AIsController::LookAlike(c, look.body)) << c.r << " " << c.g << " " << c.b;
            EXPECT_NE(std::find(computerColours.begin(), computerColours.end(), c), computerColours.end())
                << "a colour of the computers' list";
        }
    }
    // The next level's line-up keeps clear of it too.
    Wearer().Wear(Look("bunny"));
    runner_.GetWorld().FindObjectOfType<game::AIsController>()->Generate();
    for (const auto& computer : Refs().computers)
        EXPECT_FALSE(game::AIsController::LookAlike(
            computer->GetComponent<game::AIController>()->meshRenderer->GetMaterial()->Color(), Look("bunny").body));
}

TEST_F(LookWearerTest, PagingBetweenLooksWornBeforeDoesNotAllocate) {
    if (!testing_support::AllocationCountingAvailable())
        GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    const LookData& a = Look("night-owl");
    const LookData& b = Look("golden-sprinkle");
    const LookData& bare = Look("default");
    for (const LookData* look : {&a, &b, &bare}) Wearer().Wear(*look);  // made the first time
    testing_support::BeginAllocationCount();
    for (int i = 0; i < 20; ++i)
        for (const LookData* look : {&a, &bare, &b, &a}) Wearer().Wear(*look);
    EXPECT_EQ(testing_support::EndAllocationCount().allocations, 0);
    EXPECT_EQ(Wearer().Worn(), a.id);
}

TEST_F(LookWearerTest, TheSceneWearsTheLookItIsToldOfNowAndInTheNextSceneAndRefusesAnUnknownOne) {
    EXPECT_TRUE(RaceScene::WearLook(world_, "fox"));
    EXPECT_EQ(Wearer().Worn(), "fox");
    EXPECT_FALSE(RaceScene::WearLook(world_, "dragon"));
    EXPECT_EQ(Wearer().Worn(), "fox");
    world_.LoadScene(0);
    runner_.Frame();
    EXPECT_EQ(Wearer().Worn(), "fox") << "a new scene keeps the look";
    RaceScene::Replace(world_, RaceContent::Load(ContentDirectory()), false);
    world_.LoadScene(0);
    runner_.Frame();
    EXPECT_EQ(Wearer().Worn(), "fox") << "and so does content read again";
}

}  // namespace
