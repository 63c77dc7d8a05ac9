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
    static constexpr float kFrame = 1.0f / 64.0f;

    engine::World world;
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
        target.GetTransform().SetLocalScale({2, 2, 2});
        coin.GetTransform().SetPosition({1, 2, 10});
        world.Tick(kFrame);  // the controller subscribes before its first frame
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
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

    Frames(31);
    EXPECT_TRUE(flying->ActiveSelf());
    Frames(1);  // 0.5 s
    EXPECT_EQ(flying->GetTransform().Position(), Vec3(900, 1800, 0));
    EXPECT_FALSE(flying->ActiveSelf());
    Frames(127);
    EXPECT_NE(Icon(), nullptr) << "removed two seconds after the flight";
    Frames(2);
    EXPECT_EQ(Icon(), nullptr);
}

TEST_F(UICoinFXControllerTest, NothingFliesWithoutACoinOrACamera) {
    engine::SceneObject& gone = world.CreateObject("Gone");
    engine::Ref<engine::SceneObject> goneRef(gone);
    world.DestroyImmediate(gone);
    getCoin.Raise(goneRef);
    currentCamera.SetValue(nullptr);
    getCoin.Raise(engine::Ref<engine::SceneObject>(coin));
    EXPECT_EQ(made, 0);
}

TEST_F(UICoinFXControllerTest, ADestroyedControllerNoLongerListens) {
    world.DestroyImmediate(fx);
    EXPECT_EQ(getCoin.onInvoke.Count(), 0u);
    getCoin.Raise(engine::Ref<engine::SceneObject>(coin));
    EXPECT_EQ(made, 0);
}

}  // namespace
}  // namespace game
