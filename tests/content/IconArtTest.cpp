#include <gtest/gtest.h>
#include <cmath>
#include <utility>

#include "content/scenes/IconArt.h"

using content::IconArt;
using engine::Color;

namespace {

bool Clear(const Color& c) { return c.a < 0.05f; }
bool Golden(const Color& c) { return c.a > 0.95f && c.r > 0.75f && c.g > 0.4f && c.b < 0.45f; }

// The coin icon is round: gold across its middle, nothing in the corners of its square, and
// its edge falls on the circle whichever way round.
TEST(IconArtTest, CoinIconIsARoundGoldDisc) {
    const auto coin = IconArt::Coin(64);
    ASSERT_EQ(coin->Width(), 64);
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {6, 6}, {57, 57}})
        EXPECT_TRUE(Clear(coin->GetPixel(x, y))) << "corner " << x << "," << y;
    for (auto [x, y] : {std::pair{32, 32}, {32, 3}, {3, 32}, {61, 32}, {32, 61}, {10, 32}, {20, 44}})
        EXPECT_TRUE(Golden(coin->GetPixel(x, y))) << "inside " << x << "," << y;
}

// The gear's teeth stand out of the button's white and its hole shows the button through.
TEST(IconArtTest, GearIconHasTeethAndAHole) {
    const auto gear = IconArt::Gear(128);
    auto dark = [](const Color& c) { return c.a > 0.9f && c.r < 0.4f && c.b < 0.6f; };
    auto white = [](const Color& c) { return c.a > 0.9f && c.r > 0.9f && c.g > 0.9f; };
    int toothRow = 0;  // dark texels on a circle through the teeth, out of 64 samples
    for (int i = 0; i < 64; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 64;
        const Color c = gear->GetPixel(64 + static_cast<int>(std::cos(a) * 38), 68 + static_cast<int>(std::sin(a) * 38));
        toothRow += dark(c) ? 1 : 0;
    }
    EXPECT_GT(toothRow, 10) << "teeth";
    EXPECT_LT(toothRow, 54) << "gaps between the teeth";
    EXPECT_TRUE(white(gear->GetPixel(64, 68))) << "the hole";
    EXPECT_TRUE(dark(gear->GetPixel(64 + 24, 68))) << "the wheel";
}

// A rounded button: its corners are cut, its face is white (to take its image's tint), and
// its lower lip is darker than the face.
TEST(IconArtTest, RoundedButtonHasRoundCornersAFaceAndALip) {
    const auto b = IconArt::RoundedButton(200, 60, 20, 8);
    EXPECT_LT(b->GetPixel(2, 58).a, 0.1f) << "the top-left corner is cut";
    const Color face = b->GetPixel(100, 40), lip = b->GetPixel(100, 9);
    EXPECT_GT(face.r, 0.95f);
    EXPECT_GT(lip.a, 0.9f);
    EXPECT_LT(lip.r, face.r - 0.1f);
}

}  // namespace
