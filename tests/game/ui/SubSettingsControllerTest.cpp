/*
 * Builds a button with four inactive children, lets the column component pick which of them take
 * part, then opens and closes it and checks where the children are and whether they are active.
 * The children and their conditions must exist before the constructor's single frame, because the
 * selection is made at start-up and kept. After that the tests change state by calling the column
 * and move time with Run, as slides progress only when the world ticks. The last test needs no
 * column: it checks the condition component by itself.
 */
#include "game/ui/SubSettingsController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CanvasScalerDataVariable.h"
#include "game/framework/BoolVariable.h"
#include "game/ui/SubSettingConditionBoolVariableController.h"

namespace game {
namespace {

// A settings button with four child buttons laid out at its centre and inactive: sound,
// vibration (shown only while "HasVibration" is off, through a negated condition), restore
// purchases (shown only on "IsIOS", which is off) and help.
class SubSettingsControllerTest : public ::testing::Test {
protected:
    engine::World world;
    // The three screen types share one spacing, so the expected slots, -120, -240 and -360, hold
    // whichever of them the column picks.
    CanvasScalerDataVariable& spacing = world.CreateAsset<CanvasScalerDataVariable>("Spacing", [](auto& v) {
        v.value = {{CanvasScalerType::IPHONE_5x5, 120}, {CanvasScalerType::IPHONE_6x5, 120}, {CanvasScalerType::IPAD, 120}};
    });
    BoolVariable& hasVibration = world.CreateAsset<BoolVariable>("HasVibration");
    BoolVariable& isIOS = world.CreateAsset<BoolVariable>("IsIOS");
    engine::SceneObject& button = world.CreateObject("SettingsButton");
    engine::RectTransform& buttonRect = button.AddComponent<engine::RectTransform>();
    engine::SceneObject& sound = Child("Sound");
    engine::SceneObject& vibration = Child("Vibration", &hasVibration, true);
    engine::SceneObject& restore = Child("Restore", &isIOS, false);
    engine::SceneObject& help = Child("Help");
    // Members are initialised in the order they are declared, so this line stays below the four
    // children and the spacing asset it points to.
    SubSettingsController& column = button.AddComponent<SubSettingsController>([&](auto& c) { c.distanceBetweenEach = &spacing; });

    SubSettingsControllerTest() { world.Tick(0.02f); }

    // Runs while the fixture's members are still being initialised, so world and button must be
    // declared above its first use. A child without a condition gets no condition component at
    // all, which is a different case from a condition with a null variable. The object is switched
    // off last, when its components are in place.
    engine::SceneObject& Child(const std::string& name, BoolVariable* condition = nullptr, bool negate = false) {
        engine::SceneObject& o = world.CreateObject(name, &button.GetTransform());
        o.AddComponent<engine::RectTransform>();
        if (condition)
            o.AddComponent<SubSettingConditionBoolVariableController>([&](auto& c) {
                c.condition = condition;
                c.negate = negate;
            });
        o.SetActive(false);
        return o;
    }
    // Frames of 0.02 s; a slide of 0.3 s ends within 0.32 s (16 frames).
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame. Without it, a quotient that float error
        // leaves just under 16 would be cut to 15, and a slide could be checked one frame early.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) world.Tick(0.02f);
    }
    static engine::Vec3 At(engine::SceneObject& o) { return o.GetTransform().LocalPosition(); }
};

TEST_F(SubSettingsControllerTest, KeepsTheChildrenWhoseConditionHoldsOrThatHaveNone) {
    std::vector<std::string> kept;
    for (const auto& c : column.Children()) kept.push_back(c->Owner().Name());
    EXPECT_EQ(kept, (std::vector<std::string>{"Sound", "Vibration", "Help"}));
}

TEST_F(SubSettingsControllerTest, OpeningSlidesTheKeptChildrenIntoSlotsBelowTheButton) {
    column.Open();
    EXPECT_TRUE(column.IsOpen());
    EXPECT_TRUE(sound.ActiveSelf());
    EXPECT_FALSE(restore.ActiveSelf());
    Run(0.32f);
    EXPECT_EQ(At(sound), engine::Vec3(0, -120, 0));
    EXPECT_EQ(At(vibration), engine::Vec3(0, -240, 0));
    EXPECT_EQ(At(help), engine::Vec3(0, -360, 0));  // no gap where the dropped child was
    EXPECT_EQ(At(restore), engine::Vec3(0));
}

// Both flags flip after the constructor's frame, which would swap the two children if conditions
// were read on opening. Help staying at -360, the third slot, shows that the number of kept
// children has not changed either.
TEST_F(SubSettingsControllerTest, ConditionsAreReadOnceAtStartUp) {
    isIOS.SetValue(true);
    hasVibration.SetValue(true);
    column.Open();
    Run(0.32f);
    EXPECT_FALSE(restore.ActiveSelf());
    EXPECT_TRUE(vibration.ActiveSelf());
    EXPECT_EQ(At(help), engine::Vec3(0, -360, 0));
}

TEST_F(SubSettingsControllerTest, ClosingSlidesBackAndHidesOnlyAtTheEnd) {
    column.Open();
    Run(0.32f);
    column.Close();
    EXPECT_FALSE(column.IsOpen());  // at once
    // About a third of the slide has run: the child has left its slot at -360 but must still be
    // visible.
    Run(0.1f);
    EXPECT_TRUE(help.ActiveSelf());
    EXPECT_GT(At(help).y, -360);
    Run(0.22f);
    for (engine::SceneObject* o : {&sound, &vibration, &help}) {
        EXPECT_EQ(At(*o), engine::Vec3(0)) << o->Name();
        EXPECT_FALSE(o->ActiveSelf()) << o->Name();
    }
}

TEST_F(SubSettingsControllerTest, ClosingAClosedColumnHidesEveryChildAgain) {
    sound.SetActive(true);  // shown by someone else
    column.Close();
    Run(0.32f);
    EXPECT_FALSE(sound.ActiveSelf());
    EXPECT_FALSE(help.ActiveSelf());
    EXPECT_FALSE(column.IsOpen());
}

TEST_F(SubSettingsControllerTest, OpenOrCloseAlternates) {
    column.OpenOrClose();
    EXPECT_TRUE(column.IsOpen());
    Run(0.32f);
    column.OpenOrClose();
    EXPECT_FALSE(column.IsOpen());
    Run(0.32f);
    EXPECT_FALSE(sound.ActiveSelf());
}

// A reopen before the close has ended replaces the close: the child is not hidden under it.
TEST_F(SubSettingsControllerTest, ReopeningDuringACloseKeepsTheChildrenOut) {
    column.Open();
    Run(0.32f);
    column.Close();
    Run(0.1f);
    column.Open();
    // Longer than both the new slide and the 0.2 s the interrupted close had left, so a close that
    // was still alive would have hidden the child by now.
    Run(0.4f);
    EXPECT_TRUE(sound.ActiveSelf());
    EXPECT_EQ(At(sound), engine::Vec3(0, -120, 0));
}

TEST(SubSettingConditionTest, ShowsWhenTheFlagHoldsOrNegatedWhenItDoesNot) {
    engine::World world;
    BoolVariable& flag = world.CreateAsset<BoolVariable>("Flag");
    auto& c = world.CreateObject("Button").AddComponent<SubSettingConditionBoolVariableController>();
    struct Case {
        bool value, negate, shown;
    };
    // The four combinations come down to one rule: the setting shows when value and negate differ.
    // For example, a false flag with negate set shows.
    for (const Case& k : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false},
                          Case{false, true, true}}) {
        flag.SetValue(k.value);
        c.condition = &flag;
        c.negate = k.negate;
        EXPECT_EQ(c.ShowSetting(), k.shown) << k.value << " " << k.negate;
    }
    c.condition = nullptr;  // reads as false
    c.negate = false;
    EXPECT_FALSE(c.ShowSetting());
    c.negate = true;
    EXPECT_TRUE(c.ShowSetting());
}

}  // namespace
}  // namespace game
