// The player's racer is always found on the screen: in the menu and in the first seconds of a
// race no computer racer stands between the camera and it, and no other racer's name is over
// it or its "You", up to the finish, where "You" stays on the player.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/Autopilot.h"
#include "content/Content.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/ui/RacerNameLabel.h"
#include "game/ui/RacerNameLabels.h"
#include "testing/TempDataFolder.h"
#include "content/scenes/RaceTags.h"
#include "engine/physics/LayerMask.h"
#include "game/race/CharacterMoveController.h"
#include "RaceSetup.h"

namespace {

using engine::Vec3;

constexpr int kWidth = 540, kHeight = 960;
constexpr float kInFront = 0.5f;  // metres nearer the camera, body to body, that make a racer hide another

engine::SkinnedMeshRenderer* BodyOf(const engine::SceneObject& racer) {
    const engine::Transform* body = racer.GetTransform().Find("Visual/Body");
    return body ? body->Owner().GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
}

// The screen rectangle round a body's mesh bounds; false when it is not all in front of the
// camera.
bool ScreenBox(const engine::Camera& camera, const engine::SkinnedMeshRenderer& body, engine::Rect& out) {
    const engine::Mat4& model = body.GetTransform().LocalToWorldMatrix();
    const Vec3 c = body.mesh->bounds.center, e = body.mesh->bounds.extents;
    engine::Vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = c + Vec3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
        const Vec3 s = camera.WorldToScreenPoint(Vec3(model * engine::Vec4(corner, 1)));
        if (s.z <= 0) return false;
        lo = glm::min(lo, engine::Vec2(s));
        hi = glm::max(hi, engine::Vec2(s));
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

// Whether a computer racer nearer to the camera covers the middle of the player's body.
bool PlayerHidden(engine::World& world) {
    const content::RaceSceneRefs& refs = content::RaceScene::Refs(world);
    const engine::Camera* camera = engine::Camera::Main();
    const engine::SkinnedMeshRenderer* mine = refs.player ? BodyOf(*refs.player) : nullptr;
    if (!camera || !mine) return false;
    const Vec3 middle = camera->WorldToScreenPoint(mine->GetTransform().Position());
    for (const auto& c : refs.computers) {
        const engine::SkinnedMeshRenderer* body = c ? BodyOf(*c) : nullptr;
        engine::Rect box;
        if (!body || !ScreenBox(*camera, *body, box)) continue;
        const float depth = camera->WorldToScreenPoint(body->GetTransform().Position()).z;
        // The box is generous round a round body: only its inner part counts.
        const float shrinkX = box.width * 0.2f, shrinkY = box.height * 0.2f;
        if (depth < middle.z - kInFront && middle.x > box.x + shrinkX && middle.x < box.x + box.width - shrinkX &&
            middle.y > box.y + shrinkY && middle.y < box.y + box.height - shrinkY) {
            return true;
        }
    }
    return false;
}

// The name labels of the scene: the player's and the computers' that show this frame.
struct Labels {
    game::RacerNameLabel* mine = nullptr;
    std::vector<game::RacerNameLabel*> others;

    explicit Labels(engine::World& world) {
        const content::RaceSceneRefs& refs = content::RaceScene::Refs(world);
        std::vector<game::RacerNameLabel*> all;
        refs.ui.namesCanvas->GetComponentsInChildren(all, true);
        for (game::RacerNameLabel* l : all) {
            if (l->keepAlways)
                mine = l;
            else
                others.push_back(l);
        }
    }
};

// What one frame shows wrong of the player's racer and its name.
struct Faults {
    int frames = 0;
    int hidden = 0;        // a computer racer in front of the player's body
    int labelOverYou = 0;  // another name over "You"
    int labelOverBody = 0; // another name over the player's body
    int youOff = 0;        // "You" shown away from the player's head

    void Look(engine::World& world, const Labels& labels, bool hiddenCounts) {
        ++frames;
        if (hiddenCounts) hidden += PlayerHidden(world);
        const engine::Camera* camera = engine::Camera::Main();
        const content::RaceSceneRefs& refs = content::RaceScene::Refs(world);
        engine::Rect you{}, body{};
        const bool youShown = labels.mine && labels.mine->Shown() && labels.mine->ScreenRectNow(you);
        const bool bodyShown = camera && ScreenBox(*camera, *BodyOf(*refs.player), body);
        for (game::RacerNameLabel* l : labels.others) {
            engine::Rect r;
            if (!l->Shown() || !l->ScreenRectNow(r)) continue;
            labelOverYou += youShown && game::Overlap(r, you);
            labelOverBody += bodyShown && game::Overlap(r, body);
        }
        // "You" sits over the player's head: the point above the head is inside the label's
        // column and within a label's height of its middle.
        const engine::Transform* holder = refs.player->GetTransform().Find("NameHolder");
        if (youShown && camera && holder) {
            const Vec3 head = camera->WorldToScreenPoint(holder->Position());
            // A head closer to the screen's edge than the label's size has its label kept inside.
            const float mx = you.width, my = you.height;
            const bool onScreen = head.z > 0 && head.x > mx && head.x < kWidth - mx && head.y > my && head.y < kHeight - my;
            youOff += onScreen && (std::abs(head.x - (you.x + you.width * 0.5f)) > you.width * 0.5f ||
                                   std::abs(head.y - (you.y + you.height * 0.5f)) > you.height);
        }
    }
    std::string Text() const {
        char line[200];
        std::snprintf(line, sizeof line, "%d frames: player hidden in %d, a name over \"You\" in %d, over the body in %d, "
                      "\"You\" off the player in %d", frames, hidden, labelOverYou, labelOverBody, youOff);
        return line;
    }
};

class PlayerInSightTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWidth_ = engine::Screen::Width();
        savedHeight_ = engine::Screen::Height();
        engine::Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override {
        if (savedWidth_) engine::Screen::SetSize(savedWidth_, savedHeight_);
    }
    int savedWidth_ = 0, savedHeight_ = 0;
};

// Seven launches: the menu held for five seconds, as a player reading it does, then three
// races each; the start (the first two seconds) and the race, and the finish.
TEST_F(PlayerInSightTest, ThePlayersRacerAndYouAreNeverCoveredFromTheMenuToTheFinish) {
    struct Stage {
        const char* what;
        Faults faults;
    };
    Stage menu{"menu", {}}, start{"start", {}}, race{"race", {}}, finish{"finish", {}};
    for (unsigned seed = 1; seed <= 7; ++seed) {
        testing_support::TempDataFolder data("sight", static_cast<int>(seed));
        engine::World world;
        content::RaceRunner::Settings settings;
        settings.botSeed = seed;
        settings.waitForAllRacers = false;
        content::RaceRunner runner(world, content::RaceContent::Load(content::ContentDirectory()), settings);
        content::RaceAssets& a = content::RaceScene::Assets(world);
        const Labels labels(world);
        ASSERT_NE(labels.mine, nullptr);
        for (int i = 0; i < 300; ++i) {  // no bot: nobody taps to start
            world.Tick(settings.frameTime);
            if (i > 30) menu.faults.Look(world, labels, true);  // the framing settled
        }
        ASSERT_TRUE(a.state->Is(game::GlobalStateType::MENU));
        for (int r = 0; r < 3; ++r) {
            runner.SetFrameHook([&](float) {
                if (a.state->Is(game::GlobalStateType::FINISH)) finish.faults.Look(world, labels, false);
            });
            runner.PlayOne(240, [&](float t) {
                if (!a.state->Is(game::GlobalStateType::IN_GAME)) return;
                // From a second in, once the camera has swung round behind the player.
                if (t > 1 && t <= 2) start.faults.Look(world, labels, true);
                if (t > 2) race.faults.Look(world, labels, false);
            });
        }
        runner.SetFrameHook({});
    }
    for (const Stage* s : {&menu, &start, &race, &finish}) {
        std::printf("%-6s %s\n", s->what, s->faults.Text().c_str());
        SCOPED_TRACE(s->what);
        EXPECT_GT(s->faults.frames, 100);
        EXPECT_EQ(s->faults.hidden, 0);
        EXPECT_EQ(s->faults.labelOverYou, 0);
        EXPECT_EQ(s->faults.labelOverBody, 0);
        EXPECT_EQ(s->faults.youOff, 0);
    }
}

// Every shipped level lines the field up on its first island, the player in front of all
// but the racers beside and ahead of it: everyone stands on ground (an island laid out from
// behind the start line is there), none starts behind the player, and the menu's camera, in
// front, sees the player clear of them.
TEST_F(PlayerInSightTest, EveryLevelLinesTheFieldUpOnGroundNoneBehindThePlayer) {
    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        testing_support::TempDataFolder data("lineup", level);
        testing_support::SaveLevel(data.Path(), level);
        engine::World world;
        content::RaceRunner runner(world, content::RaceContent::Load(content::ContentDirectory()));
        for (int i = 0; i < 90; ++i) world.Tick(1.0f / 60);  // a second and a half in the menu
        const content::RaceSceneRefs& refs = content::RaceScene::Refs(world);
        ASSERT_TRUE(content::RaceScene::Assets(world).state->Is(game::GlobalStateType::MENU));
        EXPECT_FALSE(PlayerHidden(world));
        const engine::Transform& me = refs.player->GetTransform();
        const std::uint32_t ground = engine::LayerMask::GetMask({content::kGroundLayerName});  // named by the scene
        // Every shipped level lays its first island out from 6 m behind the start line.
        EXPECT_TRUE(game::CharacterMoveController::GroundUnder(me.Position() - me.Forward() * 4.0f, ground))
            << "the first island reaches behind the start line";
        for (const auto& c : refs.computers) {
            const Vec3 at = c->GetTransform().Position();
            EXPECT_TRUE(game::CharacterMoveController::GroundUnder(at, ground)) << c->Name() << " is over the sea";
            EXPECT_FALSE(c->GetComponent<game::CharacterMoveController>()->IsFalling()) << c->Name();
            EXPECT_GT(glm::dot(at - me.Position(), me.Forward()), 0) << c->Name() << " starts behind the player";
        }
    }
}

}  // namespace
