#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

using namespace platform_test;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

class UiDrawTest : public GlTest {
protected:
    engine::SceneObject& MakeCanvas(float scale = 1) {
        engine::SceneObject& o = world_.CreateObject("Canvas");
        o.AddComponent<engine::Canvas>();
        // At scale 1 no CanvasScaler is added at all, so the default case runs on the Canvas
        // component alone.
        if (scale != 1)
            o.AddComponent<engine::CanvasScaler>([&](engine::CanvasScaler& s) { s.scaleFactor = scale; });
        return o;
    }
    // An element of `size` UI units centred on the point `at` of its parent (anchors 0..1).
    engine::SceneObject& MakeElement(engine::SceneObject& parent, Vec2 at, Vec2 size, const char* name = "Element") {
        engine::SceneObject& o = world_.CreateObject(name, &parent.GetTransform());
        auto& rt = o.AddComponent<engine::RectTransform>();
        // With both anchors on one point the parent's size adds nothing, so the size delta is the
        // element's whole size.
        rt.SetAnchors(at, at);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(Vec2(0));
        return o;
    }
    // The low limits on red and green keep white out, and Bright needs both above 150, so no pixel
    // counts as both.
    static bool Blue(const Rgba& p) { return p.b > 200 && p.r < 60 && p.g < 60; }
    static bool Bright(const Rgba& p) { return p.r > 150 && p.g > 150 && p.b > 150; }
};

TEST_F(UiDrawTest, ImageIsDrawnOverTheScene) {
    MakeCamera();
    MakeBox({0, 1, 0}, BoxMesh(Vec3(3)), Colored({0.9f, 0.1f, 0.1f, 1}));
    engine::SceneObject& canvas = MakeCanvas();
    MakeElement(canvas, {0.5f, 0.5f}, {20, 20}).AddComponent<engine::Image>([](engine::Image& i) {
        i.color = {0, 0, 1, 1};
    });
    Frame();
    EXPECT_TRUE(Blue(Centre())) << Centre();
    // The image ends 10 pixels from the centre, so a probe 15 pixels to the right lies outside it.
    EXPECT_TRUE(Reddish(At(kWidth / 2 + 15, kHeight / 2))) << "the box shows around the image";
    // An exact count also fails if the sky or the box passes for Blue.
    EXPECT_EQ(Count(Blue), 20 * 20);
    EXPECT_EQ(renderer_->Stats().uiDrawCalls, 1);
}

TEST_F(UiDrawTest, CanvasScaleAndSortingOrderDecideSizeAndWhatIsOnTop) {
    MakeCamera();
    engine::SceneObject& front = MakeCanvas();
    // This canvas is made first, so creation order alone would paint the blue square over the
    // white one and leave no Bright pixel.
    front.GetComponent<engine::Canvas>()->sortingOrder = 1;
    MakeElement(front, {0.5f, 0.5f}, {10, 10}).AddComponent<engine::Image>([](engine::Image& i) {
        i.color = {1, 1, 1, 1};
    });
    engine::SceneObject& back = MakeCanvas(2);  // made later, drawn first: lower order
    MakeElement(back, {0.5f, 0.5f}, {20, 20}).AddComponent<engine::Image>([](engine::Image& i) {
        i.color = {0, 0, 1, 1};
    });
    Frame();
    EXPECT_EQ(Count(Bright), 10 * 10);
    // At scale 2 the blue square covers 40 by 40 pixels, 1600 in all; the white one hides 100 and
    // 1500 remain.
    EXPECT_EQ(Count(Blue), 40 * 40 - 10 * 10) << "20 units at scale 2, under the front canvas";
}

// One fill setting with what it must show. The meaning of origin depends on the method: 0 is the
// left for HORIZONTAL, the bottom for VERTICAL, RADIAL_180 and RADIAL_360, and the bottom left
// corner for RADIAL_90.
struct FillCase {
    const char* label;
    engine::Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Both are measured from the lower left corner; filledProbe is ignored when coverage is 0.
    Vec2 filledProbe, emptyProbe;  // fractions of the image
    float coverage;                // share of the image filled
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside
// FillCase; a failure then prints the label instead of raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.label; }

class ImageFillTest : public UiDrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FillAmountShowsThatShareFromTheOrigin) {
    const FillCase& c = GetParam();
    engine::SceneObject& canvas = MakeCanvas();
    constexpr float kSide = 64;
    MakeElement(canvas, {0.5f, 0.5f}, {kSide, kSide}).AddComponent<engine::Image>([&](engine::Image& i) {
        i.color = {0, 0, 1, 1};
        i.type = engine::Image::Type::FILLED;
        i.fillMethod = c.method;
        i.fillOrigin = c.origin;
        i.fillClockwise = c.clockwise;
        i.fillAmount = c.amount;
    });
    Frame();
    // The lower left pixel of the image: 32 is half of kSide, so the two must change together.
    const int x0 = kWidth / 2 - 32, y0 = kHeight / 2 - 32;
    // A fraction of 0.1 gives 6.4 and is cut to pixel 6. Fractions must stay below 1, or the probe
    // lands beside the image.
    auto probe = [&](Vec2 f) { return At(x0 + static_cast<int>(f.x * kSide), y0 + static_cast<int>(f.y * kSide)); };
    if (c.coverage > 0) {
        EXPECT_TRUE(Blue(probe(c.filledProbe))) << probe(c.filledProbe);
    }
    EXPECT_FALSE(Blue(probe(c.emptyProbe))) << probe(c.emptyProbe);
    // The tolerance is about 82 of the 4096 pixels, room for those that a slanted radial edge cuts
    // through. The probes catch a fill of the right size on the wrong side.
    EXPECT_NEAR(Count(Blue) / (kSide * kSide), c.coverage, 0.02);
}

// The radial probes follow from the sweep. A quarter clockwise from the top fills the upper right
// quadrant. Three eighths anticlockwise from the bottom is 135 degrees, through the right side up
// to the upper right corner. Half of RADIAL_90 stops at the diagonal and fills the upper left
// triangle, and half of RADIAL_180 fills the left half.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFillTest,
    ::testing::Values(
        FillCase{"horizontal_from_left", engine::Image::FillMethod::HORIZONTAL, 0, true, 0.25f, {0.1f, 0.5f},
                 {0.5f, 0.5f}, 0.25f},
        FillCase{"horizontal_from_right", engine::Image::FillMethod::HORIZONTAL, 1, true, 0.25f, {0.9f, 0.5f},
                 {0.5f, 0.5f}, 0.25f},
        FillCase{"vertical_from_bottom", engine::Image::FillMethod::VERTICAL, 0, true, 0.5f, {0.5f, 0.2f},
                 {0.5f, 0.8f}, 0.5f},
        FillCase{"radial_quarter_clockwise_from_top", engine::Image::FillMethod::RADIAL_360, 2, true, 0.25f,
                 {0.8f, 0.8f}, {0.2f, 0.8f}, 0.25f},
        FillCase{"radial_three_eighths_anticlockwise_from_bottom", engine::Image::FillMethod::RADIAL_360, 0, false,
                 0.375f, {0.9f, 0.2f}, {0.2f, 0.2f}, 0.375f},
        FillCase{"radial_90_half_from_bottom_left", engine::Image::FillMethod::RADIAL_90, 0, true, 0.5f,
                 {0.3f, 0.8f}, {0.8f, 0.3f}, 0.5f},
        FillCase{"radial_180_half_from_bottom", engine::Image::FillMethod::RADIAL_180, 0, true, 0.5f, {0.2f, 0.5f},
                 {0.8f, 0.5f}, 0.5f},
        FillCase{"nothing_at_zero", engine::Image::FillMethod::HORIZONTAL, 0, true, 0.0f, {0, 0}, {0.5f, 0.5f},
                 0.0f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UiDrawTest, SpriteShowsItsPartOfTheTexture) {
    // A texture whose left half is green and right half blue; the sprite takes the right.
    auto texture = std::make_shared<engine::Texture>(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, x < 2 ? Color{0, 1, 0, 1} : Color{0, 0, 1, 1});
    // Smooth filtering would mix green into the blue along the cut between the halves when two
    // texels are stretched over 30 pixels, and the exact count below would fail.
    texture->filterMode = engine::Texture::FilterMode::POINT;
    texture->Apply();
    // The sprite finds this texture by name, so the key here and s.texture must match.
    renderer_->Textures().Register("halves", texture);
    auto& sprite = world_.CreateAsset<engine::Sprite>("Half", [](engine::Sprite& s) {
        s.texture = "halves";
        s.rect = {2, 0, 2, 2};
    });
    engine::SceneObject& canvas = MakeCanvas();
    MakeElement(canvas, {0.5f, 0.5f}, {30, 30}).AddComponent<engine::Image>([&](engine::Image& i) {
        i.sprite = &sprite;
    });
    Frame();
    EXPECT_EQ(Count(Blue), 30 * 30);
}

// Images of many textures on one canvas: one draw takes up to four of them, each square keeps
// its own texture, and what comes later in the hierarchy still covers what came before.
class ManyTexturesTest : public UiDrawTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ManyTexturesTest, ShareDrawsAndKeepTheirOrder) {
    const auto [textures, calls] = GetParam();
    // Steps of 14 are well above the tolerance of 3, so no square passes for its neighbour. The
    // largest case, k = 16, gives 234; from k = 18 on the value would no longer fit in a byte.
    auto red = [](int k) { return 10 + k * 14; };  // each texture's own red, in bytes
    engine::SceneObject& canvas = MakeCanvas();
    auto addSquare = [&](int k, Vec2 centre, float side) {
        // A new texture for each square, so the number of squares is the number of textures the
        // draws must share.
        auto texture = std::make_shared<engine::Texture>(1, 1);
        texture->SetPixel(0, 0, Color{red(k) / 255.0f, 60 / 255.0f, 200 / 255.0f, 1});
        texture->filterMode = engine::Texture::FilterMode::POINT;
        texture->Apply();
        auto& sprite = world_.CreateAsset<engine::Sprite>("Square", [&](engine::Sprite& s) {
            s.image = texture;
            s.rect = {0, 0, 1, 1};
        });
        // Anchored to the canvas's lower left corner, so the anchored position equals the pixel
        // that redAt reads later.
        engine::SceneObject& o = MakeElement(canvas, {0, 0}, {side, side});
        o.GetComponent<engine::RectTransform>()->SetAnchoredPosition(centre);
        o.AddComponent<engine::Image>([&](engine::Image& i) { i.sprite = &sprite; });
    };
    // Four squares to a row, 22 apart with sides of 12, so they never touch: k = 5 lands at (34,
    // 34).
    auto centreOf = [](int k) { return Vec2(12 + (k % 4) * 22, 12 + (k / 4) * 22); };
    // Stops one short, because the last texture goes on top of square 0. With a single texture the
    // loop adds nothing and the small square stands alone.
    for (int k = 0; k + 1 < textures; ++k) addSquare(k, centreOf(k), 12);
    addSquare(textures - 1, centreOf(0), 4);  // the last, small, over the first
    Frame();
    auto redAt = [&](Vec2 p) { return At(static_cast<int>(p.x), static_cast<int>(p.y)).r; };
    for (int k = 1; k + 1 < textures; ++k) EXPECT_NEAR(redAt(centreOf(k)), red(k), 3) << "square " << k;
    EXPECT_NEAR(redAt(centreOf(0)), red(textures - 1), 3) << "the last square is on top";
    if (textures > 1) {
        // An offset of 4 is inside the first square, which reaches 6 from its centre, and outside
        // the small one, which reaches 2.
        EXPECT_NEAR(redAt(centreOf(0) + Vec2(4, 4)), red(0), 3) << "the first shows round it";
    }
    EXPECT_EQ(renderer_->Stats().uiDrawCalls, calls);
}

INSTANTIATE_TEST_SUITE_P(Counts, ManyTexturesTest,
                         ::testing::Values(std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 1}, std::pair{4, 1},
                                           std::pair{5, 2}, std::pair{9, 3}, std::pair{17, 5}));

TEST_F(UiDrawTest, ButtonTintsItsTargetGraphic) {
    engine::SceneObject& canvas = MakeCanvas();
    engine::SceneObject& element = MakeElement(canvas, {0.5f, 0.5f}, {20, 20});
    // The image must exist before the button, whose setup takes its address.
    auto& image = element.AddComponent<engine::Image>();
    auto& button = element.AddComponent<engine::Button>([&](engine::Button& b) { b.targetGraphic = &image; });
    button.interactable = false;  // shows the disabled tint, half see-through grey
    Frame();
    const Rgba c = Centre();
    // A band rather than an exact value: neither a fully bright image nor a nearly black one
    // passes.
    EXPECT_LT(c.r, 180) << c;
    EXPECT_GT(c.r, 90) << c;
}

TEST_F(UiDrawTest, TextPutsGlyphsInsideItsRectangleAndRendersOnlyWhenItChanges) {
    engine::SceneObject& canvas = MakeCanvas();
    engine::SceneObject& label = MakeElement(canvas, {0.5f, 0.5f}, {80, 30}, "Coins");
    auto& text = label.AddComponent<engine::Text>([](engine::Text& t) {
        t.text = "888";
        t.fontSize = 20;
        t.alignment = engine::Text::Alignment::MIDDLE_CENTER;
        t.color = {1, 1, 1, 1};
    });
    Frame();
    if (!renderer_->Fonts().Available()) GTEST_SKIP() << "SDL_ttf did not start";
    const int x0 = kWidth / 2 - 40, y0 = kHeight / 2 - 15;
    const int inside = Count(Bright, x0, y0, x0 + 80, y0 + 30);
    EXPECT_GT(inside, 60) << "glyph pixels in the label's rectangle";
    // The first count covers the label's 80 by 30 pixels and this one the whole frame, so a single
    // stray glyph pixel makes them differ.
    EXPECT_EQ(Count(Bright), inside) << "and none outside it";
    EXPECT_EQ(renderer_->Stats().textRenders, 1);

    Frame();
    EXPECT_EQ(renderer_->Stats().textRenders, 0) << "same text: drawn from the cache";
    text.text = "1";
    Frame();
    EXPECT_EQ(renderer_->Stats().textRenders, 1);
    EXPECT_LT(Count(Bright), inside / 2) << "one narrow digit instead of three";

    // Scaling the element (a pulse) stretches the cached texture.
    label.GetTransform().SetLocalScale(Vec3(2));
    Frame();
    EXPECT_EQ(renderer_->Stats().textRenders, 0);

    label.SetActive(false);
    Frame();
    // The second frame allows the renderer to let go of the texture one frame after the label was
    // last drawn.
    Frame();
    EXPECT_EQ(renderer_->CachedLabels(), 0) << "a label no longer drawn frees its texture";
}

TEST_F(UiDrawTest, TextAlignmentPlacesTheWords) {
    engine::SceneObject& canvas = MakeCanvas();
    engine::SceneObject& label = MakeElement(canvas, {0.5f, 0.5f}, {90, 100});
    auto& text = label.AddComponent<engine::Text>([](engine::Text& t) {
        t.text = "Hi";
        t.fontSize = 16;
        t.alignment = engine::Text::Alignment::UPPER_LEFT;
    });
    Frame();
    if (!renderer_->Fonts().Available()) GTEST_SKIP() << "SDL_ttf did not start";
    const int left = kWidth / 2 - 45, bottom = kHeight / 2 - 50;
    // Looks at the top left 30 by 30 pixels of the 90 by 100 label. The text sets no colour, so
    // the test relies on the default one being Bright.
    EXPECT_GT(Count(Bright, left, bottom + 70, left + 30, bottom + 100), 10) << "upper left";
    text.alignment = engine::Text::Alignment::LOWER_RIGHT;
    Frame();
    // The old corner must be empty as well, which shows that the words moved and were not drawn
    // twice.
    EXPECT_EQ(Count(Bright, left, bottom + 70, left + 30, bottom + 100), 0);
    EXPECT_GT(Count(Bright, left + 60, bottom, left + 90, bottom + 30), 10) << "lower right";
}

// An outlined label keeps a dark edge round its letters, whatever its colour, so it reads on a
// bright sky; changing the outline renders the words again.
TEST_F(UiDrawTest, OutlineGivesTheLettersADarkEdge) {
    MakeCamera();  // a blue sky behind the label
    engine::SceneObject& canvas = MakeCanvas();
    engine::SceneObject& label = MakeElement(canvas, {0.5f, 0.5f}, {90, 40});
    auto& text = label.AddComponent<engine::Text>([](engine::Text& t) {
        t.text = "88";
        t.fontSize = 28;
        t.bold = true;
        t.alignment = engine::Text::Alignment::MIDDLE_CENTER;
        t.color = {1, 0.85f, 0.2f, 1};
        t.outlineWidth = 3;
    });
    Frame();
    if (!renderer_->Fonts().Available()) GTEST_SKIP() << "SDL_ttf did not start";
    // The two ranges cannot overlap, since dark needs red below 70 and golden above 200. The text
    // colour is about (255, 217, 51) in bytes, well inside golden.
    auto dark = [](const Rgba& p) { return p.r < 70 && p.g < 70 && p.b < 90; };
    auto golden = [](const Rgba& p) { return p.r > 200 && p.g > 150 && p.b < 120; };
    const int x0 = kWidth / 2 - 45, y0 = kHeight / 2 - 20;
    EXPECT_GT(Count(dark, x0, y0, x0 + 90, y0 + 40), 30) << "the edge";
    EXPECT_GT(Count(golden, x0, y0, x0 + 90, y0 + 40), 30) << "the letters keep their colour";
    text.outlineWidth = 0;
    Frame();
    // Zero is a fair demand only because neither the sky nor the blended rims of the letters are
    // dark enough to count.
    EXPECT_EQ(Count(dark, x0, y0, x0 + 90, y0 + 40), 0) << "no edge";
    EXPECT_EQ(renderer_->Stats().textRenders, 1) << "the words rendered again without it";
}

}  // namespace
