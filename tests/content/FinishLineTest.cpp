// A racer that reaches the finish crosses it, whatever its path: along the course line, at the
// island's edge, over the water beside it, high in a flight or far out to one side in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/RaceRunner.h"
#include "content/RaceSetup.h"
#include "content/scenes/LevelBuilder.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/Vector3Variable.h"
#include "game/race/AIMoveController.h"
#include "game/race/CurvesVariable.h"
#include "game/race/LevelsController.h"
#include "game/race/RacerController.h"
#include "testing/TempDataFolder.h"

using namespace content;
using engine::Vec3;

namespace {

struct Approach {
    const char* what;
    float edge;    // -1: from the island's left edge, 1: from its right edge, 0: from the course line
    float side;    // and metres on to the right (negative: to the left)
    float height;  // metres above the course line at the finish; kInTheSea: below the height of a fall
    float before = 4;  // metres before the line, running at it at 12 m/s along the course
    bool finishes = true;
};
constexpr float kInTheSea = -1000;
// One computer racer each, all at once.
const Approach kApproaches[] = {
    {"on the course line", 0, 0, 0.1f},
    {"at the island's left edge", -1, 0.7f, 0.1f},
    {"at the island's right edge", 1, -0.7f, 0.1f},
    {"over the water beside the island", 1, 3, 1},
    {"over the water on the other side", -1, -3, 1},
    {"high in a flight", 0, 0, 40},
    {"far out to one side in the air", 1, 12, 15},
    // It falls where it is and floats on the line: it has not crossed it.
    {"floating in the sea on the line", 1, 3, kInTheSea, 0, false},
};
constexpr int kRacers = static_cast<int>(std::size(kApproaches));
TEST(FinishLineTest, ARacerCrossesTheFinishFromEverySideAndHeight) {
    // The levels played first, then one block of the shuffled ones: every shipped level once.
    const int shippedLevels = static_cast<int>(testing_support::ContentWith(kRacers).levels.size());
    for (int level = 0; level < shippedLevels; ++level) {
        testing_support::TempDataFolder data("finish", level + 1);
        testing_support::SaveLevel(data.Path(), level);
        engine::World world;
        RaceContent content = testing_support::ContentWith(kRacers);
        const std::vector<LevelData> levels = content.levels;
        RaceRunner runner(world, std::move(content), {.style = PlayStyle::IDLE});
        RaceAssets& a = RaceScene::Assets(world);
        for (int frame = 0; frame < 1000 && !a.state->Is(game::GlobalStateType::IN_GAME); ++frame) runner.Frame();
        ASSERT_TRUE(a.state->Is(game::GlobalStateType::IN_GAME));
        // A racer that slipped into the sea at the start has floated back (a fall takes 1.45 s).
        for (int frame = 0; frame < 100; ++frame) runner.Frame();

        // The finish line, its direction and the island's half width there.
        const Vec3 end = a.levelEndPosition->Value();
        Vec3 tangent(0);
        float along = 0;
        a.levelCurves->GetClosestPointOnCurve(end, tangent, along);
        const Vec3 forward = engine::math::Normalized(Vec3(tangent.x, 0, tangent.z));
        const Vec3 right = game::AIMoveController::RightOf(forward);
        const std::string name = RaceScene::Refs(world).levels->TemplateForLevel(level)->Name();
        const auto file = std::find_if(levels.begin(), levels.end(), [&](const LevelData& l) { return l.name == name; });
        ASSERT_NE(file, levels.end());
        float halfWidth = 0;
        for (const GroundRun& run : file->ground)
            if (run.from <= file->finish && file->finish <= run.to) halfWidth = run.width / 2;
        SCOPED_TRACE(name);
        ASSERT_GT(halfWidth, 0);

        // The trigger reaches far to the sides: no other stretch of the course may pass through
        // it, or a racer there would finish early.
        const engine::CurveMath& course = *a.levelCurves->CurveMaths()[0];
        const Vec3 size = LevelBuilder::kFinishTriggerSize;
        for (float d = 0; d <= course.Length(); d += 1) {
            if (std::abs(d - along) < size.x) continue;
            const Vec3 p = course.CalcPositionByDistance(d) - end;
            const bool inside = std::abs(glm::dot(p, forward)) < size.z / 2 + 1 && std::abs(glm::dot(p, right)) < size.x / 2 + 1;
            EXPECT_FALSE(inside) << "the stretch " << d << " m along passes through the finish";
        }

        const auto& computers = RaceScene::Refs(world).computers;
        ASSERT_EQ(static_cast<int>(computers.size()), kRacers);
        for (int i = 0; i < kRacers; ++i) {
            const Approach& c = kApproaches[i];
            const float side = c.edge * halfWidth + c.side;
            const float height = c.height == kInTheSea ? a.waterLevel->Value() + 0.5f - end.y : c.height;
            auto* body = computers[i]->GetComponent<engine::Rigidbody>();
            body->SetPosition(end - forward * c.before + right * side + Vec3(0, height, 0));
            body->SetVelocity(forward * 12.0f);
        }
        for (int frame = 0; frame < 60; ++frame) runner.Frame();  // a second; a fall takes 1.45 s
        for (int i = 0; i < kRacers; ++i)
            EXPECT_EQ(computers[i]->GetComponent<game::RacerController>()->Finished(), kApproaches[i].finishes)
                << kApproaches[i].what;
    }
}

}  // namespace
