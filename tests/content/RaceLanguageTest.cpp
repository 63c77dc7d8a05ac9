// The built race scene in another language than English.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/framework/GlobalStateVariable.h"
#include "testing/TempDataFolder.h"

namespace {

std::string TextOf(engine::World& world, const char* name, const char* child = nullptr) {
    engine::SceneObject* o = world.ActiveScene().Find(name);
    if (o && child) {
        engine::Transform* t = o->GetTransform().Find(child);
        o = t ? &t->Owner() : nullptr;
    }
    const engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(no label " + std::string(name) + ")";
}

TEST(RaceLanguageTest, AWholeRaceSpeaksTheChosenLanguage) {
    testing_support::TempDataFolder data{"french", 0};
    engine::World world;
    content::RaceRunner runner{world, content::RaceContent::Load(content::ContentDirectory(), "fr")};
    content::RaceAssets& a = content::RaceScene::Assets(world);
    runner.Frame();
    EXPECT_EQ(TextOf(world, "LevelLabel"), "Niv. 1");
    EXPECT_EQ(TextOf(world, "TapToPlay"), "Touche pour jouer");
    EXPECT_EQ(TextOf(world, "SoundSwitch", "Label"), "Son\u00a0: oui");
    EXPECT_EQ(TextOf(world, "PlayerName", "Text"), "Toi");
    EXPECT_EQ(TextOf(world, "ResumeButton", "Label"), "Reprendre");

    std::string rankSeen;
    const content::RaceResult r = runner.PlayOne(240, [&](float) {
        if (a.state->Is(game::GlobalStateType::IN_GAME) && rankSeen.empty()) rankSeen = TextOf(world, "RankLabel");
    });
    ASSERT_TRUE(r.playerFinished);
    ASSERT_FALSE(rankSeen.empty());
    EXPECT_TRUE(rankSeen.ends_with("e") || rankSeen == "1er") << rankSeen;
    const std::string result = TextOf(world, "ResultLabel");
    EXPECT_TRUE(result == "Victoire\u00a0!" || result == "Défaite") << result;
    EXPECT_TRUE(TextOf(world, "PlaceLabel").ends_with(" sur 6")) << TextOf(world, "PlaceLabel");
    EXPECT_EQ(TextOf(world, "ClaimLabel"), "Récupérer");
    for (const auto& s : r.standings)
        if (s.isPlayer) {
            EXPECT_EQ(s.name, "Toi") << "the player is named in its language";
        }
}

}  // namespace
