/*
 * Drives a settings panel through its controller and checks the animator's "isOpen" flag beside
 * IsOpen, since the flag is what a toggle reads and writes. The fixture gives the panel its
 * animator before the controller and runs one frame; after that the tests call the controller
 * directly and look at the result without another frame.
 */
#include "game/ui/SettingsController.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace game {
namespace {

struct SettingsControllerTest : ::testing::Test {
    engine::World world;
    engine::SceneObject& panel = world.CreateObject("SettingsPanel");
    engine::Animator& animator = panel.AddComponent<engine::Animator>(
        [](engine::Animator& a) { a.AddParameter("isOpen", engine::AnimatorParameterType::BOOL); });
    SettingsController& settings = panel.AddComponent<SettingsController>();

    SettingsControllerTest() { world.Tick(0.02f); }
};

TEST_F(SettingsControllerTest, OpenOrCloseAlternatesAndCloseCloses) {
    EXPECT_FALSE(settings.IsOpen());
    settings.OpenOrClose();
    EXPECT_TRUE(animator.GetBool("isOpen"));
    EXPECT_TRUE(settings.IsOpen());
    settings.OpenOrClose();
    EXPECT_FALSE(animator.GetBool("isOpen"));
    EXPECT_FALSE(settings.IsOpen());
    settings.OpenOrClose();
    settings.Close();
    EXPECT_FALSE(animator.GetBool("isOpen"));
    EXPECT_FALSE(settings.IsOpen());
    settings.Close();  // already closed
    EXPECT_FALSE(animator.GetBool("isOpen"));
}

// The flag is true while IsOpen still says false. The toggle turns the flag off, so it went by the
// flag; going by IsOpen would have turned it on.
TEST_F(SettingsControllerTest, TheAnimatorParameterNotTheFieldDecides) {
    animator.SetBool("isOpen", true);  // set elsewhere, e.g. by an animation event
    EXPECT_FALSE(settings.IsOpen());
    settings.OpenOrClose();
    EXPECT_FALSE(animator.GetBool("isOpen"));
    EXPECT_FALSE(settings.IsOpen());
}

TEST(SettingsControllerNoAnimatorTest, WithoutAnAnimatorNothingFails) {
    engine::World world;
    SettingsController& settings = world.CreateObject("Panel").AddComponent<SettingsController>();
    world.Tick(0.02f);
    settings.OpenOrClose();
    EXPECT_FALSE(settings.IsOpen());
    settings.Close();
    EXPECT_FALSE(settings.IsOpen());
}

}  // namespace
}  // namespace game
