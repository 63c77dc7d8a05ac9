/*
 * Checks where rectangles end up, in pixels, on a screen that starts at 1000 x 2000. The first
 * tests make elements under the canvas and compare their corners with values worked out from
 * anchors, pivot, position and size. Others go the opposite way and read the anchored position
 * back after the transform has moved. The last ones make changes between ticks, to see that the
 * layout runs again when something needs it and stays idle when elements merely move.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiScene.h"

using namespace engine;
using engine::test::UiTestScene;

namespace {

struct RectTransformTest : ::testing::Test, UiTestScene {
    RectTransform& Element(SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchored,
                           Vec2 sizeDelta) {
        SceneObject& o = world.CreateObject("e", &parent.GetTransform());
        return o.AddComponent<RectTransform>([&](RectTransform& r) {
            r.SetAnchors(anchorMin, anchorMax);
            r.SetPivot(pivot);
            r.SetAnchoredPosition(anchored);
            r.SetSizeDelta(sizeDelta);
        });
    }
    static void ExpectCorners(const RectTransform& r, Vec2 bottomLeft, Vec2 topRight) {
        // Corners run clockwise from the bottom left. All four are checked on both axes, so a
        // right rectangle with its corners in the wrong order still fails.
        Vec3 c[4];
        r.GetWorldCorners(c);
        EXPECT_NEAR(c[0].x, bottomLeft.x, 1e-3f);
        EXPECT_NEAR(c[0].y, bottomLeft.y, 1e-3f);
        EXPECT_NEAR(c[1].x, bottomLeft.x, 1e-3f) << "top left";
        EXPECT_NEAR(c[1].y, topRight.y, 1e-3f) << "top left";
        EXPECT_NEAR(c[2].x, topRight.x, 1e-3f);
        EXPECT_NEAR(c[2].y, topRight.y, 1e-3f);
        EXPECT_NEAR(c[3].x, topRight.x, 1e-3f) << "bottom right";
        EXPECT_NEAR(c[3].y, bottomLeft.y, 1e-3f) << "bottom right";
    }
};

struct CornerCase {
    const char* name;
    // An axis is as long as the parent's length times the anchor span, plus sizeDelta; `anchored`
    // then offsets the pivot from its place between the anchors. Stretched with margins: 1000 * 1
    // - 20 = 980 wide around x = 500, so from 10 to 990.
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vec2 bottomLeft, topRight;  // screen pixels, screen 1000 x 2000
};

TEST_F(RectTransformTest, WorldCornersFollowAnchorsPivotAndSize) {
    const CornerCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {450, 975}, {550, 1025}},
        {"centred, pivot at a corner", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {500, 1000}, {600, 1050}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {"top right, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {890, 1930}, {990, 1980}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20}, {990, 1980}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}, {0, 1900}, {1000, 2000}},
        {"stretched, pivot off centre, moved", {0, 0}, {1, 0}, {0, 0}, {5, 30}, {-10, 60}, {5, 30}, {995, 90}},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Elements from earlier cases stay under the canvas; siblings have no effect on each
        // other's rectangle.
        ExpectCorners(Element(*canvasObject, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta),
                      c.bottomLeft, c.topRight);
    }
}

TEST_F(RectTransformTest, AChildIsLaidOutInItsParentsRectangle) {
    RectTransform& parent = Element(*canvasObject, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 200});
    // The parent spans (400, 900) to (600, 1100). The child hangs by its top left corner from the
    // parent's, at (400, 1100), so its bottom is at 1050.
    RectTransform& child = Element(parent.Owner(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {50, 50});
    ExpectCorners(child, {400, 1050}, {450, 1100});
    RectTransform& filler = Element(parent.Owner(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    ExpectCorners(filler, {400, 900}, {600, 1100});
    EXPECT_EQ(filler.Size(), Vec2(200, 200));
}

TEST_F(RectTransformTest, TheCanvasScaleFactorScalesEveryElement) {
    canvasObject->AddComponent<CanvasScaler>([](CanvasScaler& s) { s.scaleFactor = 2; });
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    EXPECT_EQ(canvas->GetRectTransform().Size(), Vec2(500, 1000)) << "the canvas is the screen in UI units";
    // Position and size are both doubled: (10, 20) lands on pixel (20, 40), and 100 x 50 units
    // cover 200 x 100 pixels up to (220, 140).
    ExpectCorners(Element(*canvasObject, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}), {20, 40}, {220, 140});
    ExpectCorners(Element(*canvasObject, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}), {800, 1900}, {1000, 2000});
}

TEST_F(RectTransformTest, ElementsKeepToTheirAnchorsWhenTheScreenChanges) {
    RectTransform& corner = Element(*canvasObject, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50});
    RectTransform& bar = Element(*canvasObject, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100});
    Screen::SetSize(1200, 1800);
    world.Tick(0.02f);
    // The pivot stays 10 and 20 pixels in from the new corner (1200, 1800), at (1190, 1780);
    // taking off the size gives (1090, 1730). The bar takes on the new width because its anchors
    // span the screen.
    ExpectCorners(corner, {1090, 1730}, {1190, 1780});
    ExpectCorners(bar, {0, 1700}, {1200, 1800});
    EXPECT_EQ(corner.AnchoredPosition(), Vec2(-10, -20));
}

TEST_F(RectTransformTest, MovesThroughTheTransformShowInTheAnchoredPosition) {
    RectTransform& r = Element(*canvasObject, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});
    // Local position is relative to the canvas centre (its pivot): (-500, -1000) is the corner.
    EXPECT_EQ(Vec2(r.GetTransform().LocalPosition()), Vec2(-490, -980));
    r.GetTransform().SetLocalPosition(Vec3(-400, -900, 0));  // what a tween of the local position does
    // The anchored position is worked back from the transform: -400 is 100 right of the corner at
    // -500, and -900 is 100 above -1000.
    EXPECT_EQ(r.AnchoredPosition(), Vec2(100, 100));
    r.GetTransform().SetPosition(Vec3(300, 400, 0));
    // Anchor and pivot are both at the screen's corner and the scale is 1, so the world position
    // and the anchored position are the same numbers.
    EXPECT_EQ(r.AnchoredPosition(), Vec2(300, 400));
    ExpectCorners(r, {300, 400}, {400, 450});
}

TEST_F(RectTransformTest, ChangingPivotOrSizeKeepsTheAnchoredPosition) {
    RectTransform& r = Element(*canvasObject, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100});
    // The pivot point stays on the screen's centre and the rectangle shifts around it: it used to
    // surround (500, 1000) and now extends up and right from there.
    r.SetPivot({0, 0});
    EXPECT_EQ(r.AnchoredPosition(), Vec2(0, 0));
    ExpectCorners(r, {500, 1000}, {600, 1100});
    r.SetSizeDelta({10, 10});
    ExpectCorners(r, {500, 1000}, {510, 1010});
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsGivesTheSizeAsked) {
    RectTransform& r = Element(*canvasObject, {0, 0}, {1, 0}, {.5f, .5f}, {0, 0}, {-100, 40});
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::HORIZONTAL, 300);
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::VERTICAL, 80);
    EXPECT_EQ(r.Size(), Vec2(300, 80));
    // The anchors span the full width of 1000, so a width of 300 needs 300 - 1000 = -700. They
    // coincide vertically, where sizeDelta is the height itself.
    EXPECT_EQ(r.SizeDelta(), Vec2(-700, 80));
    EXPECT_EQ(r.AnchorMin(), Vec2(0, 0)) << "anchors untouched";
    EXPECT_EQ(r.AnchorMax(), Vec2(1, 0));
}

TEST_F(RectTransformTest, AnElementOutsideAnyCanvasSitsOnItsTransform) {
    SceneObject& loose = world.CreateObject("loose");
    loose.GetTransform().SetPosition(Vec3(7, 8, 0));
    RectTransform& r = loose.AddComponent<RectTransform>([](RectTransform& rt) { rt.SetSizeDelta({2, 4}); });
    EXPECT_EQ(r.AnchoredPosition(), Vec2(7, 8));
    // With no parent rectangle the transform's position is the pivot, here the middle of the box:
    // 7 plus or minus 1 across, 8 plus or minus 2 up.
    ExpectCorners(r, {6, 6}, {8, 10});
}


TEST_F(RectTransformTest, LookupsFollowRectanglesAndScalersThatComeGoOrChange) {
    CanvasScaler& scaler = canvasObject->AddComponent<CanvasScaler>([](CanvasScaler& s) { s.scaleFactor = 2; });
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    // Set directly, with no tick before the next read, so a factor remembered from the read above
    // would still give 2.
    scaler.scaleFactor = 4;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 4) << "a setting changed after it was read";
    world.DestroyImmediate(scaler);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1) << "the scaler is gone";

    // A child read before its parent had a rectangle, then after it got one and lost it.
    SceneObject& holder = world.CreateObject("holder", &canvasObject->GetTransform());
    RectTransform& child = Element(holder, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50});
    // The holder has no rectangle of its own, and the canvas further up does not stand in for it:
    // the direct parent alone counts.
    EXPECT_EQ(child.ParentRect(), nullptr);
    RectTransform& parent = holder.AddComponent<RectTransform>();
    EXPECT_EQ(child.ParentRect(), &parent);
    // Destroys the rectangle component and not the holder, so the child lives on. `parent` must
    // not be used after this.
    world.DestroyImmediate(parent);
    EXPECT_EQ(child.ParentRect(), nullptr);
}

}  // namespace

// The interface is laid out again only after a change that can move an element against its
// parent; each case makes one such change between frames and reads the child's Transform,
// as drawing does, without asking the rectangle (which would place it on the spot).
struct RelayoutCase {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture; they reach the scene through these
    // arguments alone.
    void (*change)(RectTransformTest& t, RectTransform& panel, RectTransform& child, RectTransform& other,
                   CanvasScaler& scaler);
    // The child's pivot is its bottom left corner and sits on the panel's, so this is also where
    // the panel's corner should be, unless the case moves the child itself.
    Vec2 childPivot;  // screen pixels after the change
};

TEST_F(RectTransformTest, ChangesBetweenFramesLayTheInterfaceOutAgain) {
    const RelayoutCase cases[] = {
        {"the panel grows", [](auto&, auto& panel, auto&, auto&, auto&) { panel.SetSizeDelta({400, 400}); },
         {500, 1500}},
        {"the panel's pivot moves", [](auto&, auto& panel, auto&, auto&, auto&) { panel.SetPivot({0, 0}); },
         {900, 1900}},
        {"the screen is resized", [](auto&, auto&, auto&, auto&, auto&) { Screen::SetSize(1200, 1800); },
         {900, 1500}},
        {"the scale changes", [](auto&, auto&, auto&, auto&, auto& scaler) { scaler.scaleFactor = 2; },
         {400, 1400}},
        {"the panel grows while hidden, then is shown",
         [](RectTransformTest& t, auto& panel, auto&, auto&, auto&) {
             panel.Owner().SetActive(false);
             t.world.Tick(0.02f);
             panel.SetSizeDelta({400, 400});
             // This frame passes with the panel resized but still hidden, so showing it has to
             // bring the missed layout about, with no further change to its size.
             t.world.Tick(0.02f);
             panel.Owner().SetActive(true);
         },
         {500, 1500}},
        {"the child moves to another panel",
         [](auto&, auto&, auto& child, auto& other, auto&) {
             child.GetTransform().SetParent(&other.GetTransform(), false);
         },
         {0, 0}},
        {"the child is moved through its transform, then the panel grows",
         [](RectTransformTest& t, auto& panel, auto& child, auto&, auto&) {
             Transform& tr = child.GetTransform();
             // The offset has to be kept as the child's anchored position. If it were lost, the
             // growth would put the child on the panel's corner at (500, 1500) instead of (490,
             // 1480).
             tr.SetLocalPosition(tr.LocalPosition() + Vec3(-10, -20, 0));
             t.world.Tick(0.02f);
             panel.SetSizeDelta({400, 400});
         },
         {490, 1480}},
    };
    for (const RelayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen size outlives a case, so the one that resizes it would otherwise shift the
        // start of those after it.
        Screen::SetSize(1000, 2000);
        SceneObject& root = world.CreateObject("root", &canvasObject->GetTransform());
        // Stretched over the whole canvas, so its children are placed as if directly under it, and
        // destroying this one object clears away the case's elements.
        root.AddComponent<RectTransform>([](RectTransform& r) { r.SetAnchors({0, 0}, {1, 1}); r.SetSizeDelta({0, 0}); });
        CanvasScaler& scaler = canvasObject->AddComponent<CanvasScaler>();
        // A 200 x 200 panel 100 pixels in from the screen's top right corner, a 50 x 50 child
        // in the panel's bottom left corner, and a 100 x 100 panel in the screen's bottom left.
        RectTransform& panel = Element(root, {1, 1}, {1, 1}, {1, 1}, {-100, -100}, {200, 200});
        RectTransform& child = Element(panel.Owner(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50});
        RectTransform& other = Element(root, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
        world.Tick(0.02f);
        // The panel's top right is at (900, 1900), and 200 less each way gives (700, 1700).
        // Without a settled start, the next tick might lay things out because they are new, and
        // the case would prove nothing.
        ASSERT_EQ(Vec2(child.GetTransform().Position()), Vec2(700, 1700));
        c.change(*this, panel, child, other, scaler);
        world.Tick(0.02f);
        EXPECT_EQ(Vec2(child.GetTransform().Position()), c.childPivot);
        world.DestroyImmediate(root);
        world.DestroyImmediate(scaler);
        world.Tick(0.02f);
    }
}

TEST_F(RectTransformTest, FramesThatOnlyMoveElementsDoNotWalkTheInterface) {
    RectTransform& panel = Element(*canvasObject, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 200});
    // Pinned to the panel's corner: it travels with the panel through the transforms, but a resize
    // of the panel has to place it anew.
    Element(panel.Owner(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    world.Tick(0.02f);
    // Read after a first tick, so that the walk for the newly made elements is not counted.
    const unsigned walks = world.System<UiScene>().LayoutWalks();
    for (int frame = 0; frame < 5; ++frame) {
        panel.GetTransform().SetLocalPosition(Vec3(static_cast<float>(frame), 0, 0));  // a tween's work
        world.Tick(0.02f);
    }
    EXPECT_EQ(world.System<UiScene>().LayoutWalks(), walks);
    // The last frame set x to 4. Anchor and pivot are both central, so local and anchored position
    // agree, and the value is right although no walk took place.
    EXPECT_EQ(panel.AnchoredPosition(), Vec2(4, 0));
    panel.SetSizeDelta({100, 100});
    world.Tick(0.02f);
    // One walk for one resize: the idle frames before it must not have left the layout switched
    // off.
    EXPECT_EQ(world.System<UiScene>().LayoutWalks(), walks + 1);
}
