#include "game/ui/RacerNameLabels.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/SceneObjectVariable.h"
#include "game/ui/RacerNameLabel.h"

namespace game {
namespace {

// A camera at the origin looking along +Z over a 400 x 800 screen, and an overlay canvas at
// scale 1 holding the labels (100 x 40 units each) of points of the scene.
struct RacerNameLabelsTest : ::testing::Test {
    engine::World world;
    SceneObjectVariable& cameraObject = world.CreateAsset<SceneObjectVariable>("CurrentCameraGO");
    engine::SceneObject& cameraHolder = world.CreateObject("Camera");
    engine::Camera& camera = cameraHolder.AddComponent<engine::Camera>([](engine::Camera& c) { c.fieldOfView = 60; });
    engine::SceneObject& canvas = world.CreateObject("Names");

    RacerNameLabelsTest() {
        // The screen size is static and outlives the fixture, so the destructor sets 1080 x 1920
        // again for the tests that follow.
        engine::Screen::SetSize(400, 800);
        cameraObject.SetValue(&cameraHolder);
        canvas.AddComponent<engine::Canvas>();
    }
    ~RacerNameLabelsTest() override { engine::Screen::SetSize(1080, 1920); }

    RacerNameLabel& Label(engine::Vec3 at, bool keepAlways = false) {
        engine::SceneObject& target = world.CreateObject("Head");
        target.GetTransform().SetPosition(at);
        engine::SceneObject& o = world.CreateObject("Label", &canvas.GetTransform());
        // The rectangle and the image are added before the label, whose initialiser needs the
        // image's address.
        o.AddComponent<engine::RectTransform>([](engine::RectTransform& r) { r.SetSizeDelta({100, 40}); });
        // An alpha of 0.5 instead of 1 shows that fading multiplies the graphic's own alpha: a
        // label faded by half must end at 0.25.
        auto& image = o.AddComponent<engine::Image>([](engine::Image& i) { i.color = {0, 0, 0, 0.5f}; });
        return o.AddComponent<RacerNameLabel>([&](RacerNameLabel& l) {
            l.target = &target;
            l.currentCameraGO = &cameraObject;
            l.graphics = {&image};
            l.keepAlways = keepAlways;
        });
    }
    RacerNameLabels& Set(std::vector<engine::Ref<RacerNameLabel>> labels,
                         std::vector<engine::Ref<engine::RectTransform>> keepClear = {}) {
        return canvas.AddComponent<RacerNameLabels>([&](RacerNameLabels& s) {
            s.labels = std::move(labels);
            s.keepClear = std::move(keepClear);
        });
    }
    static engine::Vec2 Centre(const RacerNameLabel& l) {
        // Measured on the screen, so that the centre can be compared directly with the camera's
        // projected point.
        const engine::Rect r = ScreenRect(*l.Owner().GetComponent<engine::RectTransform>());
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    static float Alpha(const RacerNameLabel& l) { return l.Owner().GetComponent<engine::Image>()->color.a; }
};

TEST_F(RacerNameLabelsTest, LabelsShrinkAndFadeWithDistanceStayOnTheScreenOrHide) {
    // At five sixths of the way from 10 to 45 m the scale is 1 - 0.4 * 5 / 6 = 0.667. Fading runs
    // from two thirds to the full way, so this point is halfway through it and alpha is 0.5.
    struct Case {
        const char* what;
        engine::Vec3 at;
        bool shown;
        float scale;   // of the label, when shown
        float alpha;   // share of the graphic's own alpha
    };
    // nearDistance 10 and farDistance 45 (defaults): full until 10 m, 0.6 at 45 m, fading over
    // the last third.
    const Case cases[] = {
        {"near, in the middle", {0, 0, 5}, true, 1, 1},
        {"at the near distance", {0, 0, 10}, true, 1, 1},
        {"two thirds of the way out", {0, 0, 10 + 35 * 2.0f / 3}, true, 1 - 0.4f * 2 / 3, 1},
        {"five sixths of the way out", {0, 0, 10 + 35 * 5.0f / 6}, true, 1 - 0.4f * 5 / 6, 0.5f},
        {"beyond the far distance", {0, 0, 50}, false, 0, 0},
        {"behind the camera", {0, 0, -5}, false, 0, 0},
        {"just off the right edge", {3.2f, 0, 9}, true, 1, 1},
        {"far off to the side", {40, 0, 10}, false, 0, 0},
    };
    std::vector<RacerNameLabel*> labels;
    for (const Case& c : cases) labels.push_back(&Label(c.at));
    Set({});  // placement without the overlap pass: each label on its own
    world.Tick(1.0f / 60);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Case& c = cases[i];
        RacerNameLabel& l = *labels[i];
        l.Place();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(l.Shown(), c.shown);
        // Hidden labels are checked as well: their graphic must be at alpha 0, not just their
        // Shown flag false.
        EXPECT_NEAR(Alpha(l), 0.5f * c.alpha, 1e-3f);
        if (!c.shown) continue;
        EXPECT_NEAR(l.GetTransform().LocalScale().x, c.scale, 1e-3f);
        const engine::Rect r = ScreenRect(*l.Owner().GetComponent<engine::RectTransform>());
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.width, 400);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.y + r.height, 800);
        const engine::Vec3 projected = camera.WorldToScreenPoint(c.at);
        // At scale 1 the label is 100 wide, so a centre left of 400 - 50 = 350 fits and must match
        // the projection. The shown cases stray only to the right, so the left edge needs no
        // branch.
        if (projected.x < 400 - r.width * 0.5f) {
            EXPECT_NEAR(Centre(l).x, projected.x, 0.5f);
            EXPECT_NEAR(Centre(l).y, projected.y, 0.5f);
        } else {
            // For the label at scale 1 this is 400 - 8 - 50 = 342.
            EXPECT_NEAR(Centre(l).x, 400 - 8 - r.width * 0.5f, 0.5f) << "kept inside, 8 units from the edge";
        }
    }
}

TEST_F(RacerNameLabelsTest, TheNearerLabelWinsTheKeptOneAlwaysAndNoneCoversTheInterface) {
    // The first three targets lie close to the view axis, at most 0.3 sideways at 15 away, so
    // their 100-wide labels land on nearly the same spot.
    RacerNameLabel& near = Label({0, 0, 8});
    RacerNameLabel& far = Label({0.2f, 0, 12});   // overlaps near's label on the screen
    RacerNameLabel& mine = Label({0.3f, 0, 15}, true);  // the player's: kept, though farthest
    RacerNameLabel& clear = Label({-3, 3, 10});   // alone up left
    // An interface element over the upper left part of the screen.
    engine::SceneObject& header = world.CreateObject("Header", &canvas.GetTransform());
    // Anchored and pivoted at the top left corner, the element covers x from 0 to 150 and y from
    // 500 to 800 on this screen, with y counted upwards.
    auto& headerRect = header.AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
        r.SetAnchors({0, 1}, {0, 1});
        r.SetPivot({0, 1});
        r.SetSizeDelta({150, 300});
        r.SetAnchoredPosition({0, 0});
    });
    // The kept label is third in the list and farthest away, yet must win, so neither order nor
    // distance may outrank keepAlways.
    Set({&near, &far, &mine, &clear}, {&headerRect});
    world.Tick(1.0f / 60);
    EXPECT_TRUE(mine.Shown()) << "the player's label is kept";
    EXPECT_FALSE(near.Shown()) << "it would cover the player's";
    EXPECT_FALSE(far.Shown());
    EXPECT_FALSE(clear.Shown()) << "it would cover the interface";

    header.SetActive(false);  // the interface element hidden: nothing to keep clear of
    mine.target->GetTransform().SetPosition({0, -6, 12});  // the player's label moves away
    // Labels hidden in the first tick must come back here: the choice is made afresh, not carried
    // over.
    world.Tick(1.0f / 60);
    EXPECT_TRUE(mine.Shown());
    EXPECT_TRUE(near.Shown()) << "nearest of the two that overlap";
    EXPECT_FALSE(far.Shown());
    EXPECT_TRUE(clear.Shown());
    // Losing an overlap hides a label the same way as distance does, with its graphic at alpha 0.
    EXPECT_NEAR(Alpha(far), 0, 1e-6f);
}

TEST_F(RacerNameLabelsTest, APlacedLabelFollowsWhateverMovedAndIsLeftAloneWhenNothingDid) {
    struct Case {
        const char* what;
        void (*change)(RacerNameLabelsTest&, RacerNameLabel&);
        bool labelTouched;  // the label's transform is set again
    };
    const Case cases[] = {
        {"nothing moved", [](RacerNameLabelsTest&, RacerNameLabel&) {}, false},
        {"the racer moved",
         [](RacerNameLabelsTest&, RacerNameLabel& l) { l.target->GetTransform().SetPosition({0.5f, 0.3f, 7}); }, true},
        {"the camera moved",
         [](RacerNameLabelsTest& f, RacerNameLabel&) { f.cameraHolder.GetTransform().SetPosition({-0.4f, 0.2f, 0}); },
         true},
        {"the camera turned",
         [](RacerNameLabelsTest& f, RacerNameLabel&) {
             f.cameraHolder.GetTransform().SetRotation(engine::math::Euler({0, 4, 0}));
         },
         true},
        {"the label was moved by something else",
         [](RacerNameLabelsTest&, RacerNameLabel& l) { l.GetTransform().SetLocalPosition({1, 2, 0}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cameraHolder.GetTransform().SetPosition({0, 0, 0});
        cameraHolder.GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
        RacerNameLabel& label = Label({0.2f, -0.1f, 8});
        RacerNameLabels& set = Set({&label});
        world.Tick(1.0f / 60);
        ASSERT_TRUE(label.Shown());
        const unsigned placed = label.GetTransform().Version();

        c.change(*this, label);
        const unsigned changed = label.GetTransform().Version();
        world.Tick(1.0f / 60);
        ASSERT_TRUE(label.Shown());
        const engine::Vec3 expected = camera.WorldToScreenPoint(label.target->GetTransform().Position());
        const engine::Vec3 at = label.GetTransform().Position();
        EXPECT_NEAR(at.x, expected.x, 1e-3f);
        EXPECT_NEAR(at.y, expected.y, 1e-3f);
        EXPECT_NEAR(Centre(label).x, expected.x, 1e-3f) << "its screen rectangle moved with it";
        EXPECT_NEAR(Centre(label).y, expected.y, 1e-3f);
        if (!c.labelTouched) {
            EXPECT_EQ(label.GetTransform().Version(), placed) << "set again to where it was";
        } else {
            EXPECT_NE(label.GetTransform().Version(), changed);
        }

        world.Destroy(*label.target.Get());
        world.Destroy(label.Owner());
        world.Destroy(set);
        world.Tick(1.0f / 60);
    }
}

TEST_F(RacerNameLabelsTest, AnInterfaceElementThatMovesOrGrowsOverALabelHidesItTheNextFrame) {
    struct Case {
        const char* what;
        void (*change)(engine::RectTransform&);
    };
    const Case cases[] = {
        {"moved over it", [](engine::RectTransform& r) { r.SetAnchoredPosition({0, -300}); }},
        {"moved over it through its transform",
         [](engine::RectTransform& r) { r.GetTransform().SetLocalPosition(r.GetTransform().LocalPosition() + engine::Vec3(0, -300, 0)); }},
        {"grown over it", [](engine::RectTransform& r) { r.SetSizeDelta({400, 800}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RacerNameLabel& label = Label({0, 0, 8});  // the middle of the screen
        engine::SceneObject& header = world.CreateObject("Header", &canvas.GetTransform());
        auto& headerRect = header.AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
            r.SetAnchors({0, 1}, {0, 1});
            r.SetPivot({0, 1});
            r.SetSizeDelta({400, 100});
            r.SetAnchoredPosition({0, 0});
        });
        RacerNameLabels& set = Set({&label}, {&headerRect});
        world.Tick(1.0f / 60);
        EXPECT_TRUE(label.Shown()) << "the header is along the top, clear of the label";
        world.Tick(1.0f / 60);
        EXPECT_TRUE(label.Shown());

        c.change(headerRect);
        world.Tick(1.0f / 60);
        EXPECT_FALSE(label.Shown());

        world.Destroy(*label.target.Get());
        world.Destroy(label.Owner());
        world.Destroy(header);
        world.Destroy(set);
        world.Tick(1.0f / 60);
    }
}

// No other racer's name covers the player's racer: a label over the player's body is hidden,
// wherever the body is on the screen, and shows again once the body has moved off it; the
// player's own label stays over its body.
TEST_F(RacerNameLabelsTest, NoOtherLabelCoversThePlayersBody) {
    // A body one unit across, 12 m ahead: about 60 x 60 pixels round the middle of the screen,
    // with the player's label well above it.
    engine::SceneObject& player = world.CreateObject("Player");
    player.GetTransform().SetPosition({0, 0, 12});
    auto& body = player.AddComponent<engine::SkinnedMeshRenderer>([](engine::SkinnedMeshRenderer& s) {
        s.mesh = std::make_shared<engine::Mesh>(engine::MeshFactory::Box());
    });
    RacerNameLabel& mine = Label({0, 1.5f, 12}, true);
    // Labels 8 m away (100 x 40 pixels) over the body, and clear of it.
    struct Case {
        const char* what;
        engine::Vec3 at;
        bool overBody;
    };
    const Case cases[] = {
        {"over the middle of the body", {0, -0.1f, 8}, true},
        {"over its lower edge", {0.1f, -0.3f, 8}, true},
        {"clear beside it", {1.2f, -0.1f, 8}, false},
        {"clear below it", {0, -1.2f, 8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RacerNameLabel& other = Label(c.at);
        RacerNameLabels& set = canvas.AddComponent<RacerNameLabels>([&](RacerNameLabels& s) {
            s.labels = {&mine, &other};
            s.keepVisible = &body;
        });
        world.Tick(1.0f / 60);
        EXPECT_TRUE(mine.Shown()) << "the player's own label is kept";
        EXPECT_EQ(other.Shown(), !c.overBody);
        if (c.overBody) {
            player.GetTransform().SetPosition({-4, 0, 12});  // the body moves off to the left
            world.Tick(1.0f / 60);
            EXPECT_TRUE(other.Shown()) << "shown again once the body is clear of it";
            player.GetTransform().SetPosition({0, 0, 12});
        }
        world.Destroy(*other.target.Get());
        world.Destroy(other.Owner());
        world.Destroy(set);
        world.Tick(1.0f / 60);
    }
    // Nor does a name stack right against "You": one 2 pixels above it gives way too. (The
    // camera's focal length is 693 pixels; "You" spans 467 to 507 pixels up the screen.)
    RacerNameLabel& above = Label({0, (507 + 2 + 20 - 400) * 8.0f / 693, 8});
    canvas.AddComponent<RacerNameLabels>([&](RacerNameLabels& s) {
        s.labels = {&mine, &above};
        s.keepVisible = &body;
    });
    world.Tick(1.0f / 60);
    EXPECT_TRUE(mine.Shown());
    EXPECT_FALSE(above.Shown()) << "stacked against the player's label";
}

}  // namespace
}  // namespace game
