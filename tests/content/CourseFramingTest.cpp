// While the player's racer flies or falls, the camera keeps the course in the picture: some of
// the islands near it, the island a flight over a gap lands on, and the point a fall puts the
// racer back at. Whole races of the bots are looked at four times a second in the air.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/Autopilot.h"
#include "content/Content.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "content/scenes/RaceTags.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "engine/input/Screen.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CurvesVariable.h"
#include "game/race/FallPutBack.h"
#include "testing/TempDataFolder.h"

namespace {

using content::PlayStyle;
using engine::Vec3;

constexpr int kWidth = 540, kHeight = 960;
constexpr float kLookEvery = 0.25f;  // seconds between two looks
constexpr float kCourseNear = 80;    // metres from the racer: the course that counts as near
// Seconds into a flight or a fall after which the camera has turned to the course (it eases
// round over half a second rather than jump).
constexpr float kTurned = 0.6f;

// What the looks found, in all and (`turned`) once the camera had had time to turn.
struct Count {
    int looks = 0, missed = 0;
    void Add(bool seen) { ++looks, missed += seen ? 0 : 1; }
    void Add(const Count& o) { looks += o.looks, missed += o.missed; }
};
struct Looks {
    Count course, landing, putBack;              // every look in the air
    Count courseTurned, landingTurned, putBackTurned;
    Count groundOff;  // looks on the ground: the camera's target off the racer
    // The phase the racer is in (0 on the ground, 1 flying, 2 fallen) and since when.
    int phase = 0;
    float phaseSince = 0;

    void Add(const Looks& o) {
        course.Add(o.course), landing.Add(o.landing), putBack.Add(o.putBack);
        courseTurned.Add(o.courseTurned), landingTurned.Add(o.landingTurned), putBackTurned.Add(o.putBackTurned);
        groundOff.Add(o.groundOff);
    }
    std::string Text() const {
        char line[256];
        std::snprintf(line, sizeof line,
                      "in the air %4d looks, %3d without the course (turned: %3d of %4d); over a gap %3d, landing "
                      "unseen %3d (turned: %d); afloat %3d, put-back unseen %3d (turned: %d)",
                      course.looks, course.missed, courseTurned.missed, courseTurned.looks, landing.looks,
                      landing.missed, landingTurned.missed, putBack.looks, putBack.missed, putBackTurned.missed);
        return line;
    }
};

bool OnScreen(const engine::Camera& camera, const Vec3& p) {
    const Vec3 s = camera.WorldToScreenPoint(p);
    return s.z > camera.nearClipPlane && s.x >= 0 && s.x <= kWidth && s.y >= 0 && s.y <= kHeight;
}

// Some course point with ground under it, near the racer, in the picture.
bool CourseOnScreen(const game::CurvesVariable& curves, const engine::Camera& camera, const Vec3& racer,
                    std::uint32_t ground) {
    for (const auto& math : curves.CurveMaths()) {
        if (!math) continue;
        for (float d = 0; d <= math->Length(); d += 2) {
            const Vec3 p = math->CalcPositionByDistance(d);
            if (glm::distance(p, racer) < kCourseNear && game::CharacterMoveController::GroundUnder(p, ground) &&
                OnScreen(camera, p))
                return true;
        }
    }
    return false;
}

// One look, at race time `now`, at the picture the camera makes of the player's racer.
void Look(engine::World& world, float now, Looks& looks) {
    content::RaceAssets& a = content::RaceScene::Assets(world);
    engine::SceneObject* player = content::RaceScene::Refs(world).player.Get();
    const auto* move = player ? player->GetComponent<game::CharacterMoveController>() : nullptr;
    const engine::Camera* camera = engine::Camera::Main();
    if (!move || !camera || !a.levelCurves) return;
    if (!a.state->Is(game::GlobalStateType::IN_GAME)) return;  // past the finish, the finish framing
    const int phase = move->IsFalling() ? 2 : move->IsFlying() ? 1 : 0;
    if (phase != looks.phase) looks.phase = phase, looks.phaseSince = now;
    if (phase == 0) {
        // Settled on the ground, the camera follows and looks at the racer itself, facing as it
        // faces (up to what the racer turns after the camera's target has read it, in a frame).
        const engine::SceneObject* followed = world.ActiveScene().Find("RaceCameraTarget");
        const engine::Transform* target = followed ? &followed->GetTransform() : nullptr;
        if (target && now - looks.phaseSince >= kTurned)
            looks.groundOff.Add(glm::distance(target->Position(), player->GetTransform().Position()) < 1e-4f &&
                                glm::dot(target->Forward(), player->GetTransform().Forward()) > 0.97f);
        return;
    }
    const bool turned = now - looks.phaseSince >= kTurned;
    const std::uint32_t ground = engine::LayerMask::GetMask({content::kGroundLayerName});
    const Vec3 at = player->GetTransform().Position();
    const bool course = CourseOnScreen(*a.levelCurves, *camera, at, ground);
    looks.course.Add(course);
    if (turned) looks.courseTurned.Add(course);
    if (phase == 2) {
        const bool seen = OnScreen(*camera, move->PutBackPoint());
        looks.putBack.Add(seen);
        if (turned) looks.putBackTurned.Add(seen);
        return;
    }
    Vec3 tangent(0);
    float along = 0;
    engine::CurveMath* curve = nullptr;
    a.levelCurves->GetClosestPointOnCurve(at, tangent, along, &curve);
    const float farSide = curve ? game::FallPutBack::FarSideOfGap(*curve, along, ground) : -1;
    if (farSide < 0) return;
    const bool seen = OnScreen(*camera, curve->CalcPositionByDistance(farSide));
    looks.landing.Add(seen);
    if (turned) looks.landingTurned.Add(seen);
}

struct Case {
    PlayStyle style;
    unsigned seed;
};

class CourseFramingTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWidth_ = engine::Screen::Width();
        savedHeight_ = engine::Screen::Height();
        engine::Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override {
        if (savedWidth_) engine::Screen::SetSize(savedWidth_, savedHeight_);
    }
    // The first three levels' races of one bot.
    static Looks Play(const Case& c) {
        testing_support::TempDataFolder data("framing", static_cast<int>(c.seed));
        engine::World world;
        content::RaceRunner::Settings settings;
        settings.style = c.style;
        settings.botSeed = c.seed;
        settings.waitForAllRacers = false;
        content::RaceRunner runner(world, content::RaceContent::Load(content::ContentDirectory()), settings);
        Looks looks;
        for (int race = 0; race < 3; ++race) {
            float nextLook = 0;
            runner.PlayOne(240, [&](float raceTime) {
                if (raceTime < nextLook) return;
                nextLook = raceTime + kLookEvery;
                Look(world, raceTime, looks);
            });
        }
        return looks;
    }
    int savedWidth_ = 0, savedHeight_ = 0;
};

TEST_F(CourseFramingTest, FlightsAndFallsKeepTheCourseInThePicture) {
    const Case cases[] = {{PlayStyle::AUTOPILOT, 1}, {PlayStyle::AUTOPILOT, 2}, {PlayStyle::IDLE, 1},
                          {PlayStyle::ONE_SIDED, 1}, {PlayStyle::ONE_SIDED, 2}, {PlayStyle::RESTLESS, 1},
                          {PlayStyle::RESTLESS, 3}};
    Looks all;
    for (const Case& c : cases) {
        const Looks looks = Play(c);
        std::printf("%-10s seed %u: %s\n", content::PlayStyleName(c.style), c.seed, looks.Text().c_str());
        all.Add(looks);
    }
    std::printf("all: %s\n", all.Text().c_str());
    ASSERT_GT(all.landingTurned.looks, 20) << "the bots flew over gaps";
    ASSERT_GT(all.putBackTurned.looks, 20) << "the bots fell";
    EXPECT_EQ(all.courseTurned.missed, 0) << all.Text();
    EXPECT_EQ(all.landingTurned.missed, 0) << all.Text();
    EXPECT_EQ(all.putBackTurned.missed, 0) << all.Text();
    ASSERT_GT(all.groundOff.looks, 100);
    EXPECT_EQ(all.groundOff.missed, 0) << "on the ground the race camera frames the racer as it always has";
}

}  // namespace
