/*
 * Checks that an OnOffIconController shows the sprite for the state of a shared BoolVariable and
 * flips that variable on InvertValue. The controller updates its picture at start-up and on its
 * own presses, not when the variable changes elsewhere.
 */
#include "game/ui/OnOffIconController.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/framework/BoolVariable.h"

namespace game {
namespace {

struct OnOffIconControllerTest : ::testing::Test {
    engine::World world;
    BoolVariable& sound = world.CreateAsset<BoolVariable>("SoundActive", [](BoolVariable& v) { v.initialValue = true; });
    engine::Sprite& on = world.CreateAsset<engine::Sprite>("SoundOn");
    engine::Sprite& off = world.CreateAsset<engine::Sprite>("SoundOff");
    engine::SceneObject& button = world.CreateObject("SoundButton");
    // Added before the controller and on the same object, where the controller finds it as its
    // CurrentImage.
    engine::Image& image = button.AddComponent<engine::Image>();
    OnOffIconController& icon = button.AddComponent<OnOffIconController>([&](OnOffIconController& c) {
        c.value = &sound;
        c.onTexture = &on;
        c.offTexture = &off;
    });
    int told = 0;

    OnOffIconControllerTest() {
        sound.AddOnChangeCallback(this, [this] { ++told; });
        // Ticking after the subscription means that told would also count a change made at
        // start-up.
        world.Tick(0.02f);
    }
};

TEST_F(OnOffIconControllerTest, ShowsTheSwitchAtStartUp) {
    EXPECT_EQ(icon.CurrentImage(), &image);
    EXPECT_EQ(image.sprite, &on);
}

TEST_F(OnOffIconControllerTest, EachPressFlipsTheSwitchAndThePicture) {
    icon.InvertValue();
    EXPECT_FALSE(sound.Value());
    EXPECT_EQ(image.sprite, &off);
    icon.InvertValue();
    EXPECT_TRUE(sound.Value());
    EXPECT_EQ(image.sprite, &on);
    EXPECT_EQ(told, 2);
}

TEST_F(OnOffIconControllerTest, AChangeMadeElsewhereShowsAtTheNextPress) {
    sound.SetValue(false);
    world.Tick(0.02f);
    EXPECT_EQ(image.sprite, &on);
    // The press flips the variable's current value, not the pictured one: false becomes true, so
    // the sprite is the "on" one before and after.
    icon.InvertValue();
    EXPECT_TRUE(sound.Value());
    EXPECT_EQ(image.sprite, &on);
}

}  // namespace
}  // namespace game
