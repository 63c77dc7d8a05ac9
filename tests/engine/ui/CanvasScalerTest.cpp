/*
 * Checks the scale factor that CanvasScaler works out for a given screen size. A table of cases
 * fills in a fresh scaler's settings and passes the screen to ScaleFactorFor directly, so no
 * world, canvas or frame is involved. The second test crosses several screens with several match
 * values to show that neither matters once the reference equals the screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasScaler.h"

using namespace engine;

namespace {

using Mode = CanvasScaler::ScaleMode;
using Match = CanvasScaler::ScreenMatchMode;

struct ScaleCase {
    const char* name;
    Mode mode;
    // With reference 1080 x 1920 and screen 1536 x 2048 the ratios are about 1.42 and 1.07: EXPAND
    // takes the smaller, SHRINK the larger, and neither looks at the match value.
    Match match;
    // 0 takes the width ratio, 1 the height ratio. At 0.25 with ratios 4 and 1 the blended base-2
    // logarithm is 0.75 * 2 + 0.25 * 0 = 1.5, hence the expected 2^1.5.
    float matchWidthOrHeight;
    Vec2 reference, screen;
    float expected;
};

TEST(CanvasScalerTest, ScaleFactorForEachModeAndScreen) {
    const ScaleCase cases[] = {
        {"constant pixel size ignores the screen", Mode::CONSTANT_PIXEL_SIZE, Match::MATCH_WIDTH_OR_HEIGHT, 0,
         {800, 600}, {3000, 100}, 1.5f},
        {"the reference screen itself", Mode::SCALE_WITH_SCREEN_SIZE, Match::MATCH_WIDTH_OR_HEIGHT, 0.5f,
         {1080, 1920}, {1080, 1920}, 1},
        {"half the size, whatever the match", Mode::SCALE_WITH_SCREEN_SIZE, Match::MATCH_WIDTH_OR_HEIGHT, 0.3f,
         {1080, 1920}, {540, 960}, 0.5f},
        {"match width", Mode::SCALE_WITH_SCREEN_SIZE, Match::MATCH_WIDTH_OR_HEIGHT, 0, {1080, 1920},
         {1125, 2436}, 1125.0f / 1080},
        {"match height", Mode::SCALE_WITH_SCREEN_SIZE, Match::MATCH_WIDTH_OR_HEIGHT, 1, {1080, 1920},
         {1125, 2436}, 2436.0f / 1920},
        // Twice as wide, same height: halfway on a log scale is sqrt(2), not the linear 1.5.
        {"halfway blends the logarithms", Mode::SCALE_WITH_SCREEN_SIZE, Match::MATCH_WIDTH_OR_HEIGHT, 0.5f,
         {800, 600}, {1600, 600}, std::sqrt(2.0f)},
        {"a quarter of the way", Mode::SCALE_WITH_SCREEN_SIZE, Match::MATCH_WIDTH_OR_HEIGHT, 0.25f, {100, 100},
         {400, 100}, std::exp2(1.5f)},
        {"match outside 0..1 is clamped", Mode::SCALE_WITH_SCREEN_SIZE, Match::MATCH_WIDTH_OR_HEIGHT, 7,
         {100, 100}, {400, 100}, 1},
        {"expand fits the whole layout on screen", Mode::SCALE_WITH_SCREEN_SIZE, Match::EXPAND, 0, {1080, 1920},
         {1536, 2048}, 2048.0f / 1920},
        {"shrink fills the screen", Mode::SCALE_WITH_SCREEN_SIZE, Match::SHRINK, 0, {1080, 1920}, {1536, 2048},
         1536.0f / 1080},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasScaler s;
        s.uiScaleMode = c.mode;
        // Set in all cases though just the constant mode should return it: no other case expects
        // 1.5, so a leak into the screen modes shows up.
        s.scaleFactor = 1.5f;
        s.screenMatchMode = c.match;
        s.matchWidthOrHeight = c.matchWidthOrHeight;
        s.referenceResolution = c.reference;
        EXPECT_NEAR(s.ScaleFactorFor(c.screen), c.expected, 1e-5f);
    }
}

TEST(CanvasScalerTest, AReferenceResolutionEqualToTheScreenKeepsAScaleOfOne) {
    // What a screen setter does at start-up: the scale stays 1 on every screen and match.
    for (Vec2 screen : {Vec2(1080, 1920), Vec2(1536, 2048), Vec2(2436, 1125)})
        for (float match : {0.0f, 0.4f, 1.0f}) {
            CanvasScaler s;
            s.uiScaleMode = Mode::SCALE_WITH_SCREEN_SIZE;
            s.referenceResolution = screen;
            s.matchWidthOrHeight = match;
            EXPECT_NEAR(s.ScaleFactorFor(screen), 1, 1e-6f);
        }
}

}  // namespace
