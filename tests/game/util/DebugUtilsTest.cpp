/*
 * Checks the debug helpers by what they leave behind: lines collected in the world's DebugLines
 * system, and text caught by a log capture. Lines age as the world ticks, so their lifetime is
 * checked by counting them between frames.
 */
#include "game/util/DebugUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/util/DebugLines.h"

namespace game {
namespace {

using engine::Vec3;

TEST(DebugUtilsTest, DrawPointCrossesThreeLinesOfLengthTwoAlongXThenZThenY) {
    // DrawPoint is not given a world, yet its lines arrive in this one, so the world has to be
    // created before the call.
    engine::World world;
    const engine::Color red{1, 0, 0, 1};
    DebugUtils::DrawPoint({1, 2, 3}, red, 0.5f);
    const std::vector<DebugLine>& lines = world.System<DebugLines>().Lines();
    ASSERT_EQ(lines.size(), 3u);
    const Vec3 expected[][2] = {{{0, 2, 3}, {2, 2, 3}}, {{1, 2, 2}, {1, 2, 4}}, {{1, 1, 3}, {1, 3, 3}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].start, expected[i][0]) << i;
        EXPECT_EQ(lines[i].end, expected[i][1]) << i;
        EXPECT_EQ(lines[i].color, red) << i;
    }
}

TEST(DebugUtilsTest, LinesLastTheirDurationOrTheirOwnFrame) {
    engine::World world;
    DebugLines& lines = world.System<DebugLines>();
    world.Tick(0.1f);
    lines.Add({0, 0, 0}, {1, 0, 0}, {}, 0.3f);
    lines.Add({0, 0, 0}, {0, 1, 0}, {}, 0.0f);
    world.Tick(0.1f);
    EXPECT_EQ(lines.Lines().size(), 1u) << "a line of no duration goes after the frame it was drawn in";
    world.Tick(0.1f);
    EXPECT_EQ(lines.Lines().size(), 1u);
    world.Tick(0.1f);
    // The count is taken a frame later than 0.3 s needs, so rounding in the sum of the 0.1 s steps
    // cannot decide the result.
    world.Tick(0.1f);
    EXPECT_TRUE(lines.Lines().empty());
}

TEST(DebugUtilsTest, PrintNullSaysWhetherAReferenceIsEmpty) {
    engine::World world;
    engine::SceneObject& o = world.CreateObject("Thing");
    engine::Ref<engine::SceneObject> ref = &o;
    int plain = 3;
    engine::LogCapture log;
    DebugUtils::PrintNull(&plain);
    DebugUtils::PrintNull(nullptr);
    DebugUtils::PrintNull(ref);
    // The reference itself is not touched; it reads as empty because its object is gone.
    world.DestroyImmediate(o);
    DebugUtils::PrintNull(ref);
    EXPECT_EQ(log.Texts("info"), (std::vector<std::string>{"not null", "null", "not null", "null"}));
}

}  // namespace
}  // namespace game
