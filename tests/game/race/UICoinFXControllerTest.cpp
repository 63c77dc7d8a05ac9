/*
 * Follows a coin icon through its whole life: raised by the getCoin event, flown from the coin's
 * screen position to the target, hidden on arrival, then parked for reuse. The fixture wires one
 * controller to a camera, an event and a target, and counts how often the icon template is built,
 * which tells a reused icon from a new one. Time advances in fixed frames, so the tests can check
 * the frames on either side of each deadline.
 */
#include "game/race/UICoinFXController.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/framework/CameraVariable.h"

namespace game {
namespace {

using engine::Vec3;

class UICoinFXControllerTest : public ::testing::Test {
protected:
    // A power of two, so it is exact in binary and adds up without rounding: 32 frames are exactly
    // 0.5 s.
    static constexpr float kFrame = 1.0f / 64.0f;

    engine::World world;
    // Goes up by one each time the template's recipe runs, that is, once per icon built. Taking a
    // parked icon leaves it unchanged.
    int made = 0;
    engine::Template& icon = world.CreateAsset<engine::Template>("CoinIcon", [this](engine::Template& t) {
        t.recipe = [this](engine::SceneObject& o) {
            o.AddComponent<engine::RectTransform>();
            ++made;
        };
    });
    engine::SceneObject& cameraObject = world.CreateObject("Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    CameraVariable& currentCamera = world.CreateAsset<CameraVariable>("currentCamera");
    GameEventSceneObject& getCoin = world.CreateAsset<GameEventSceneObject>("getCoin");
    engine::SceneObject& target = world.CreateObject("Target");
    engine::RectTransform& targetRect = target.AddComponent<engine::RectTransform>();
    engine::SceneObject& ui = world.CreateObject("CoinFX");
    UICoinFXController& fx = ui.AddComponent<UICoinFXController>([this](UICoinFXController& c) {
        c.coinIconTemplate = &icon;
        c.currentCamera = &currentCamera;
        c.to = &targetRect;
        c.getCoin = &getCoin;
    });
    engine::SceneObject& coin = world.CreateObject("Coin");

    void SetUp() override {
        currentCamera.SetValue(&camera);
        target.GetTransform().SetPosition({900, 1800, 0});
        // Not 1, so that a copied scale can be told from an icon's default.
        target.GetTransform().SetLocalScale({2, 2, 2});
        coin.GetTransform().SetPosition({1, 2, 10});
        world.Tick(kFrame);  // the controller subscribes before its first frame
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
    // The first icon in use, or null. Icons are children of the controller only from the coin
    // event until they are parked, so null does not mean that the icon was destroyed.
    engine::SceneObject* Icon() const {
        auto& children = ui.GetTransform().Children();
        return children.empty() ? nullptr : &children.front()->Owner();
    }
};

TEST_F(UICoinFXControllerTest, AnIconFliesFromTheCoinOnScreenToTheTarget) {
    getCoin.Raise(engine::Ref<engine::SceneObject>(coin));
    ASSERT_EQ(made, 1);
    engine::SceneObject* flying = Icon();
    ASSERT_NE(flying, nullptr) << "the icon is placed under the controller";
    const Vec3 screen = camera.WorldToScreenPoint({1, 2, 10});
    EXPECT_EQ(flying->GetTransform().Position(), screen);
    EXPECT_EQ(flying->GetTransform().LocalScale(), Vec3(2, 2, 2));

    // 31 frames are 0.484 s, just short of the 0.5 s flight.
    Frames(31);
    EXPECT_TRUE(flying->ActiveSelf());
    Frames(1);  // 0.5 s
    EXPECT_EQ(flying->GetTransform().Position(), Vec3(900, 1800, 0));
    EXPECT_FALSE(flying->ActiveSelf());
    // That makes 159 frames, or 2.484 s. Flight and rest together take 2.5 s, or 160 frames, so
    // the icon is still a child here and gone after the next two.
    Frames(127);
    EXPECT_NE(Icon(), nullptr) << "removed two seconds after the flight";
    Frames(2);
    EXPECT_EQ(Icon(), nullptr);
}

TEST_F(UICoinFXControllerTest, AFlownIconFliesAgainForALaterCoin) {
    getCoin.Raise(engine::Ref<engine::SceneObject>(coin));
    // Taken while the icon is still a child, since Icon() can't find it once it is parked. The
    // reference reads false if the object is destroyed, which is how the test tells parking from
    // destruction.
    engine::Ref<engine::SceneObject> first(Icon());
    Frames(161);  // flight and rest: parked
    ASSERT_EQ(Icon(), nullptr);
    ASSERT_TRUE(first) << "parked, not destroyed";
    EXPECT_FALSE(first->ActiveSelf());

    // Scale and coin position both change, so values left from the first flight would fail the
    // checks below.
    target.GetTransform().SetLocalScale({3, 3, 3});
    coin.GetTransform().SetPosition({-2, 1, 12});
    getCoin.Raise(engine::Ref<engine::SceneObject>(coin));
    EXPECT_EQ(made, 1) << "the parked icon is used again";
    ASSERT_EQ(Icon(), first.Get());
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Position(), camera.WorldToScreenPoint({-2, 1, 12}));
    EXPECT_EQ(first->GetTransform().LocalScale(), Vec3(3, 3, 3));

    // Two coins at once while it flies: a second icon is made for the second one only.
    getCoin.Raise(engine::Ref<engine::SceneObject>(coin));
    EXPECT_EQ(made, 2);
    EXPECT_EQ(ui.GetTransform().ChildCount(), 2);
    Frames(32);
    EXPECT_EQ(first->GetTransform().Position(), Vec3(900, 1800, 0));
    EXPECT_FALSE(first->ActiveSelf());
}

TEST_F(UICoinFXControllerTest, PooledIconsAreMadeAtStartAndGoWithTheirController) {
    // The fixture's controller listens to the same event and has no parked icon; left in place it
    // would build a fourth one on the raise below.
    world.DestroyImmediate(fx);
    engine::SceneObject& other = world.CreateObject("PooledFX");
    other.AddComponent<UICoinFXController>([this](UICoinFXController& c) {
        c.coinIconTemplate = &icon;
        c.currentCamera = &currentCamera;
        c.to = &targetRect;
        c.getCoin = &getCoin;
        c.iconsToPool = 3;
    });
    Frames(1);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(other.GetTransform().ChildCount(), 0) << "parked until a coin needs one";
    std::vector<engine::Ref<engine::SceneObject>> icons;
    // Parked icons are not children of the controller, so they are looked up by name among the
    // scene's objects.
    for (auto& o : world.ActiveScene().Objects())
        if (o->Name() == "CoinIcon") icons.emplace_back(o.get());
    ASSERT_EQ(icons.size(), 3u);
    for (auto& i : icons) EXPECT_FALSE(i->ActiveSelf());

    getCoin.Raise(engine::Ref<engine::SceneObject>(coin));
    // The icon came from the parked three: one is now flying under the controller and two stay
    // parked.
    EXPECT_EQ(made, 3);
    EXPECT_EQ(other.GetTransform().ChildCount(), 1);

    world.DestroyImmediate(*other.GetComponent<UICoinFXController>());
    Frames(1);
    for (auto& i : icons) EXPECT_FALSE(i) << "flying and parked icons alike";
}

TEST_F(UICoinFXControllerTest, NothingFliesWithoutACoinOrACamera) {
    engine::SceneObject& gone = world.CreateObject("Gone");
    engine::Ref<engine::SceneObject> goneRef(gone);
    world.DestroyImmediate(gone);
    // The camera is still set here, so the destroyed coin alone must stop the flight. The second
    // raise reverses this, with a live coin and no camera.
    getCoin.Raise(goneRef);
    currentCamera.SetValue(nullptr);
    getCoin.Raise(engine::Ref<engine::SceneObject>(coin));
    EXPECT_EQ(made, 0);
}

TEST_F(UICoinFXControllerTest, ADestroyedControllerNoLongerListens) {
    world.DestroyImmediate(fx);
    // Checks the subscription itself; the raise after it shows that no icon gets built either.
    EXPECT_EQ(getCoin.onInvoke.Count(), 0u);
    getCoin.Raise(engine::Ref<engine::SceneObject>(coin));
    EXPECT_EQ(made, 0);
}

}  // namespace
}  // namespace game
