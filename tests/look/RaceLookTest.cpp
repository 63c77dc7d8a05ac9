// The race as a player sees it, drawn from the real scene: the new pieces must show up where
// they belong. Colours are checked by kind, or as the change a piece makes to the picture,
// never pinned to exact pixels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/race/CharacterEatController.h"
#include "game/race/CharacterMoveController.h"
#include "platform/HeadlessContext.h"
#include "platform/OffscreenTarget.h"
#include "platform/Renderer.h"
#include "testing/TempDataFolder.h"

namespace {

using engine::Vec3;

struct Rgba {
    int r, g, b;
};

bool Golden(const Rgba& p) { return p.r > 180 && p.g > 110 && p.b < 120 && p.r > p.b + 90; }
// The player's pink, lit or shown through something else; never the green of a computer racer.
bool PlayerPink(const Rgba& p) { return p.r > 170 && p.r > p.g + 50 && p.b > p.g; }
bool Green(const Rgba& p) { return p.g > p.r + 30 && p.g > p.b + 30; }

class RaceLookTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 270, kHeight = 480;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        static std::string why;
        static std::unique_ptr<platform::HeadlessContext> context = platform::HeadlessContext::Create(&why);
        if (!context) GTEST_SKIP() << "No headless OpenGL ES 3 context through EGL: " << why;
        context->MakeCurrent();
        engine::Log::SetConsoleEnabled(false);
        savedWidth_ = engine::Screen::Width();
        savedHeight_ = engine::Screen::Height();
        engine::Screen::SetSize(kWidth, kHeight);
        data_ = std::make_unique<testing_support::TempDataFolder>("look", 11);
        world_ = std::make_unique<engine::World>();
        runner_ = std::make_unique<content::RaceRunner>(
            *world_, content::RaceContent::Load(content::ContentDirectory()), kFrame);
        target_ = std::make_unique<platform::OffscreenTarget>(kWidth, kHeight, 4);
        renderer_ = std::make_unique<platform::Renderer>();
        renderer_->SetWater(Assets().waterLevel->Value() + 0.6f);
        for (int i = 0; i < 600 && !Racing(); ++i) runner_->Frame();
        ASSERT_TRUE(Racing()) << "the race did not begin";
    }
    void TearDown() override {
        renderer_.reset();
        target_.reset();
        runner_.reset();
        world_.reset();
        data_.reset();
        if (savedWidth_) engine::Screen::SetSize(savedWidth_, savedHeight_);
    }

    content::RaceAssets& Assets() { return content::RaceScene::Assets(*world_); }
    bool Racing() { return Assets().state->Is(game::GlobalStateType::IN_GAME); }
    engine::SceneObject& Player() { return *content::RaceScene::Refs(*world_).player.Get(); }
    engine::ParticleSystem& Effect(engine::SceneObject& racer, const char* name) {
        return *racer.GetTransform().Find(name)->Owner().GetComponent<engine::ParticleSystem>();
    }
    // Frames until `done`, at most `seconds` of them; false if it never came.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            runner_->Frame();
        }
        return done();
    }
    void Draw() {
        target_->Bind();
        renderer_->Render(*world_, kWidth, kHeight);
        target_->ReadPixels(pixels_);
    }
    // Pixels passing `pick` within `radius` pixels of where `at` shows on screen.
    int CountNear(const Vec3& at, int radius, bool (*pick)(const Rgba&)) const {
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera) return 0;
        const Vec3 s = camera->WorldToScreenPoint(at);
        if (s.z <= 0) return 0;
        int n = 0;
        for (int y = static_cast<int>(s.y) - radius; y <= static_cast<int>(s.y) + radius; ++y)
            for (int x = static_cast<int>(s.x) - radius; x <= static_cast<int>(s.x) + radius; ++x) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * kWidth + x) * 4];
                n += pick({p[0], p[1], p[2]}) ? 1 : 0;
            }
        return n;
    }

    engine::SkinnedMeshRenderer& BodyOf(engine::SceneObject& racer) {
        return *racer.GetTransform().Find("Visual/Body")->Owner().GetComponent<engine::SkinnedMeshRenderer>();
    }
    // Every computer racer well off to the side, out of the picture.
    void ClearTheView() {
        float side = 40;
        for (const auto& c : content::RaceScene::Refs(*world_).computers) {
            c->GetTransform().SetPosition(Player().GetTransform().Position() + Vec3(side, 0, 0));
            side += 5;
        }
    }

    std::unique_ptr<testing_support::TempDataFolder> data_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<content::RaceRunner> runner_;
    std::unique_ptr<platform::OffscreenTarget> target_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::vector<std::uint8_t> pixels_;
    int savedWidth_ = 0, savedHeight_ = 0;
};

// The leader wears the crown, and the crown reads as gold over its head.
TEST_F(RaceLookTest, CrownShowsGoldOverTheLeader) {
    engine::SceneObject* crowned = nullptr;
    auto leaderInView = [&] {
        crowned = nullptr;
        for (engine::SceneObject* racer : {&Player()}) {
            engine::Transform* crown = racer->GetTransform().Find("Crown");
            if (crown && crown->Owner().ActiveSelf()) crowned = racer;
        }
        for (const auto& c : content::RaceScene::Refs(*world_).computers) {
            engine::Transform* crown = c ? c->GetTransform().Find("Crown") : nullptr;
            if (!crowned && crown && crown->Owner().ActiveSelf()) crowned = c.Get();
        }
        if (!crowned) return false;
        const Vec3 s = engine::Camera::Main()->WorldToScreenPoint(crowned->GetTransform().Find("Crown")->Position());
        return s.z > 3 && s.x > 20 && s.x < kWidth - 20 && s.y > 20 && s.y < kHeight - 60;
    };
    ASSERT_TRUE(PlayUntil(leaderInView, 40)) << "no crowned leader came into view";
    // The names, drawn over the racers, may stand over a far leader's crown: left out here.
    content::RaceScene::Refs(*world_).ui.namesCanvas->SetActive(false);
    Draw();
    const Vec3 crown = crowned->GetTransform().Find("Crown")->Position() + Vec3(0, 0.15f, 0);
    const int gold = CountNear(crown, 6, Golden);
    EXPECT_GE(gold, 6) << crowned->Name() << "'s crown";
    crowned->GetTransform().Find("Crown")->Owner().SetActive(false);
    Draw();
    // Coins or snacks on the course behind may be golden too: the crown's own gold goes.
    EXPECT_LE(CountNear(crown, 6, Golden), gold - 6) << "without the crown the gold is gone";
}

// The player's racer is found on the screen even behind another racer: where one stands between
// it and the camera, the player's pink shows through in the racer's outline; in plain view the
// silhouette adds nothing, not even over the racer's own eyes and hands.
TEST_F(RaceLookTest, PlayerShowsThroughARacerInFront) {
    PlayUntil([] { return false; }, 1.5f);  // under way, the camera behind the player
    ClearTheView();
    engine::SkinnedMeshRenderer& body = BodyOf(Player());
    ASSERT_TRUE(body.showThrough);
    const Vec3 centre = body.GetTransform().Position();
    struct Case {
        const char* what;
        bool occluded;
    };
    for (const Case& c : {Case{"in plain view", false}, Case{"behind a racer", true}}) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& other = *content::RaceScene::Refs(*world_).computers.front();
        if (c.occluded) {
            // A green racer 3 m in front of the player, on the line from the camera.
            const Vec3 eye = engine::Camera::Main()->GetTransform().Position();
            const Vec3 between = centre + engine::math::Normalized(eye - centre) * 3.0f;
            other.GetTransform().SetPosition(between - (BodyOf(other).GetTransform().Position() -
                                                        other.GetTransform().Position()));
            BodyOf(other).GetMaterial()->SetColor({0.3f, 0.85f, 0.35f, 1});
        }
        body.showThrough = false;
        Draw();
        const std::vector<std::uint8_t> plain = pixels_;
        const int pinkPlain = CountNear(centre, 8, PlayerPink), greenPlain = CountNear(centre, 8, Green);
        body.showThrough = true;
        Draw();
        const int pink = CountNear(centre, 8, PlayerPink);
        if (!c.occluded) {
            int changed = 0;
            for (std::size_t i = 0; i < plain.size(); ++i) changed += plain[i] != pixels_[i];
            EXPECT_EQ(changed, 0) << "the silhouette draws nothing over a racer in plain view";
            EXPECT_GT(pinkPlain, 200) << "the player's racer is in view";
            continue;
        }
        EXPECT_GT(greenPlain, 200) << "the racer in front hides the player";
        EXPECT_LT(pinkPlain, 10);
        EXPECT_GT(pink, 200) << "the player's colour shows where the racer in front is";
    }
}

// A racer that drops into the sea throws up a splash of droplets above the water, then
// floats in spreading ripples.
TEST_F(RaceLookTest, SplashShowsAfterAFall) {
    PlayUntil([] { return false; }, 2);  // under way
    auto* move = Player().GetComponent<game::CharacterMoveController>();
    ASSERT_NE(move, nullptr);
    bool fell = false;
    move->onFall.Add(static_cast<const void*>(this), [&fell] { fell = true; });
    // Off the course, over the open sea: the player comes down into the water.
    const Vec3 at = Player().GetTransform().Position();
    Player().GetComponent<engine::Rigidbody>()->SetPosition(at + Player().GetTransform().Right() * 14.0f);
    ASSERT_TRUE(PlayUntil([&] { return fell; }, 6)) << "the player never reached the water";
    engine::ParticleSystem& splash = Effect(Player(), "SplashFX");
    PlayUntil([] { return false; }, 0.25f);
    ASSERT_GT(splash.ParticleCount(), 10) << "the splash threw no droplets";
    float highest = -1e9f;
    for (int i = 0; i < splash.ParticleCount(); ++i) highest = std::max(highest, splash.Particles()[i].position.y);
    const float surface = Assets().waterLevel->Value() + 0.6f;  // where the sea is drawn
    EXPECT_GT(highest, surface + 1) << "droplets fly up out of the water";
    Draw();
    // The droplets brighten the picture where they fly: the same frame drawn without them
    // is darker there.
    const std::vector<std::uint8_t> with = pixels_;
    splash.Clear();
    Draw();
    int brighter = 0;
    for (std::size_t i = 0; i + 3 < with.size(); i += 4)
        brighter += (with[i] + with[i + 1] + with[i + 2]) - (pixels_[i] + pixels_[i + 1] + pixels_[i + 2]) > 90;
    EXPECT_GE(brighter, 200) << "pixels the droplets light up";

    // Afloat, rings of foam spread round the racer; back on the course, they stop.
    engine::ParticleSystem& ripples = Effect(Player(), "RippleFX");
    PlayUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(ripples.IsEmitting());
    EXPECT_GT(ripples.ParticleCount(), 0);
    PlayUntil([] { return false; }, 1.2f);  // the float lasts 1.45 s
    EXPECT_FALSE(ripples.IsEmitting()) << "no ripples once the racer is back on the course";
}

// Farting in flight leaves green clouds in the air behind the racer, not marks on the ground.
TEST_F(RaceLookTest, FartPuffsHangInTheAirDuringAFlight) {
    auto* eat = Player().GetComponent<game::CharacterEatController>();
    ASSERT_NE(eat, nullptr);
    engine::ParticleSystem& fart = Effect(Player(), "FartFX");
    // A flight long enough to leave a trail (a hop off a bump puffs once or twice).
    ASSERT_TRUE(PlayUntil([&] { return eat->IsFarting() && fart.ParticleCount() >= 8; }, 60))
        << "the player never flew farting";
    const float ground = 0;  // the islands' tops: the flight has just left one
    int airborne = 0;
    for (int i = 0; i < fart.ParticleCount(); ++i) {
        const Vec3& p = fart.Particles()[i].position;
        airborne += p.y > ground + 0.3f ? 1 : 0;
    }
    EXPECT_EQ(airborne, fart.ParticleCount()) << "every puff is in the air";
    // The puffs tint the picture where they hang: drawn without them, those pixels change.
    Draw();
    const std::vector<std::uint8_t> with = pixels_;
    fart.Clear();
    Draw();
    int tinted = 0;
    for (std::size_t i = 0; i + 3 < with.size(); i += 4)
        tinted += std::abs(with[i] - pixels_[i]) + std::abs(with[i + 1] - pixels_[i + 1]) +
                      std::abs(with[i + 2] - pixels_[i + 2]) > 40;
    EXPECT_GE(tinted, 200) << "pixels the puffs cover";
}

// A win throws confetti over the player; a loss does not.
TEST_F(RaceLookTest, ConfettiBurstsAtAVictoryOnly) {
    engine::SceneObject& confetti = Player().GetTransform().Find("ConfettiFX")->Owner();
    auto flying = [&] {
        int n = 0;
        for (auto* p : confetti.GetComponentsInChildren<engine::ParticleSystem>()) n += p->ParticleCount();
        return n;
    };
    for (bool first : {false, true}) {
        Assets().playerFinishedFirst->SetValue(first);
        Assets().playerFinished->Raise();
        PlayUntil([] { return false; }, 0.3f);
        if (!first) {
            EXPECT_EQ(flying(), 0) << "no confetti for a loss";
        }
    }
    EXPECT_GT(flying(), 60) << "confetti for a win";
    float lowest = 1e9f;
    for (auto* p : confetti.GetComponentsInChildren<engine::ParticleSystem>())
        for (int i = 0; i < p->ParticleCount(); ++i) lowest = std::min(lowest, p->Particles()[i].position.y);
    EXPECT_GT(lowest, Player().GetTransform().Position().y + 1) << "thrown up over the racer";
}

}  // namespace
