/*
 * Checks how a screen size is sorted into a scaler class and how a CanvasScalerDataVariable uses
 * that class to pick a value. Both read the static Screen size at the time of the call, so a test
 * sets the size first and asks afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "game/camera/CanvasScalerDataVariable.h"
#include "game/camera/ScalerDataUtils.h"

using namespace engine;
using namespace game;

namespace {

struct ScalerDataUtilsTest : ::testing::Test {
    // The size would otherwise carry over from the last case into whichever test runs next in the
    // same process.
    ~ScalerDataUtilsTest() override { Screen::SetSize(1080, 1920); }
};

TEST_F(ScalerDataUtilsTest, SortsScreensIntoClassesByHeightOverWidth) {
    struct Case {
        int width, height;
        CanvasScalerType type;
    };
    // A width of 1000 turns the height into the ratio: 1701 and 1799 are the last whole heights
    // inside the IPHONE_5x5 band. Both limits themselves belong to IPHONE_6x5, so 1.7 does not
    // fall to IPAD, while 1.699 does.
    const Case cases[] = {
        {1080, 1920, CanvasScalerType::IPHONE_5x5},  // 16:9
        {750, 1334, CanvasScalerType::IPHONE_5x5},
        {1000, 1701, CanvasScalerType::IPHONE_5x5},
        {1000, 1799, CanvasScalerType::IPHONE_5x5},
        {1000, 1700, CanvasScalerType::IPHONE_6x5},  // exactly 1.7
        {1000, 1800, CanvasScalerType::IPHONE_6x5},  // exactly 1.8
        {1125, 2436, CanvasScalerType::IPHONE_6x5},
        {1536, 2048, CanvasScalerType::IPAD},  // 4:3
        {1000, 1699, CanvasScalerType::IPAD},
        {1000, 1000, CanvasScalerType::IPAD},
        {1920, 1080, CanvasScalerType::IPAD},  // landscape
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        EXPECT_EQ(ScalerDataUtils::GetCurrentScalerType(), c.type) << c.width << " x " << c.height;
    }
}

TEST_F(ScalerDataUtilsTest, CanvasDataGivesTheValueOfTheCurrentClass) {
    World world;
    auto& spacing = world.CreateAsset<CanvasScalerDataVariable>("Spacing", [](CanvasScalerDataVariable& d) {
        d.value = {{CanvasScalerType::IPHONE_5x5, 120}, {CanvasScalerType::IPAD, 90}};
    });
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(spacing.GetCurrentValue(), 120);
    Screen::SetSize(1536, 2048);
    EXPECT_EQ(spacing.GetCurrentValue(), 90) << "the screen is read at every call";

    // This size is of class IPHONE_6x5, for which the asset has no entry; the lookup must throw
    // and name the asset.
    Screen::SetSize(1125, 2436);
    try {
        spacing.GetCurrentValue();
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No value for the current screen in Spacing.");
    }
}

}  // namespace
