/*
 * Checks labels that show an int or float variable as prefix, value plus offset, and suffix. The
 * component writes its label when enabled, refreshes it at start and from then on follows the
 * variable's changes, unless it is set to show only at start. A case wires a component through
 * `Display`, runs a frame to start it, and compares the text or font size after each change.
 * Checks made before the first frame look at what enabling wrote.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/framework/DisplayFloatVariable.h"
#include "game/framework/DisplayIntVariable.h"

namespace game {
namespace {

// The twins share DisplayVariable; each case names the one it builds.
class DisplayVariableTest : public ::testing::Test {
protected:
    template <class D, class V>
    D& Display(V& variable, const std::function<void(D&)>& init = {}) {
        engine::SceneObject& o = world.CreateObject("Label");
        // Refers to the newest label only; a case with two labels has to save the first pointer.
        label = &o.AddComponent<engine::Text>();
        return o.AddComponent<D>([&](D& d) {
            // Variable and options are both set before the component is enabled, since enabling
            // already writes the text.
            d.variable = &variable;
            if (init) init(d);
        });
    }
    void Frame() { world.Tick(0.02f); }

    engine::World world;
    IntVariable& level = world.CreateAsset<IntVariable>("Level", [](IntVariable& v) { v.initialValue = 4; });
    FloatVariable& multiplier = world.CreateAsset<FloatVariable>("Multiplier");
    engine::Text* label = nullptr;
};

TEST_F(DisplayVariableTest, ShowsPrefixValuePlusOffsetAndSuffix) {
    Display<DisplayIntVariable>(level, [](DisplayIntVariable& d) {
        d.prefix = "LEVEL ";
        d.toAdd = 1;
    });
    EXPECT_EQ(label->text, "LEVEL 5");  // already when enabled
    // This is the largest 32-bit int, so adding the offset of 1 in that type would overflow; the
    // sum has to be taken in a wider one.
    level.SetValue(2147483647);  // the offset never wraps the last number round
    Frame();
    EXPECT_EQ(label->text, "LEVEL 2147483648");

    Display<DisplayFloatVariable>(multiplier, [](DisplayFloatVariable& d) {
        d.prefix = "x";
        d.suffix = "!";
    });
    // At least one decimal is shown and at most two, and a zero before the point is dropped: 2
    // gives 2.0, 0.5 gives .5 and 3.14159 gives 3.14.
    for (auto [value, expected] : {std::pair{1.5f, "x1.5!"}, {2.f, "x2.0!"}, {0.5f, "x.5!"}, {3.14159f, "x3.14!"}}) {
        multiplier.SetValue(value);
        Frame();
        EXPECT_EQ(label->text, expected);
    }
}

TEST_F(DisplayVariableTest, TheFloatTwinAddsItsIntegerOffset) {
    multiplier.SetValue(0.25f);
    Display<DisplayFloatVariable>(multiplier, [](DisplayFloatVariable& d) { d.toAdd = 2; });
    EXPECT_EQ(label->text, "2.25");
}

TEST_F(DisplayVariableTest, PicksTheFontSizeByTheLengthOfTheValue) {
    struct Case {
        int value;
        float size;
    };
    // 7 has one character and takes the first size; 42 and -5 have two, the minus sign included,
    // and take the second; 123 and 1000 both take the last one, 30.
    const Case cases[] = {{7, 60}, {42, 50}, {123, 30}, {-5, 50}, {1000, 30}};
    DisplayIntVariable& d = Display<DisplayIntVariable>(level, [](DisplayIntVariable& d) {
        d.adjustScale = true;
        d.fontSizePerNbDigits = {60, 50, 40, 30};
        d.toAdd = 1000;  // the offset plays no part in the length
    });
    Frame();
    for (const Case& c : cases) {
        // Each value differs from the one before, so each set is a change and updates the label
        // without a frame.
        level.SetValue(c.value);
        EXPECT_FLOAT_EQ(label->fontSize, c.size) << c.value;
    }
    // The value is still 1000, longer than this list, so the last and only entry is used.
    // UpdateText is called by hand because the variable has not changed.
    d.fontSizePerNbDigits = {44};
    d.UpdateText();
    EXPECT_FLOAT_EQ(label->fontSize, 44);

    // The float twin counts the characters of its general form: "2" and "1.5".
    Display<DisplayFloatVariable>(multiplier, [](DisplayFloatVariable& d) {
        d.adjustScale = true;
        d.fontSizePerNbDigits = {60, 50, 40, 30};
    });
    Frame();
    multiplier.SetValue(2);
    EXPECT_FLOAT_EQ(label->fontSize, 60);
    // "1.5" has three characters, the point included, and takes the last size as 123 did.
    multiplier.SetValue(1.5f);
    EXPECT_FLOAT_EQ(label->fontSize, 30);
}

TEST_F(DisplayVariableTest, AnEmptyFontSizeListIsAnError) {
    engine::LogCapture errors;
    Display<DisplayIntVariable>(level, [](DisplayIntVariable& d) { d.adjustScale = true; });
    EXPECT_EQ(label->text, "4");  // the text is set before the size is looked up
    EXPECT_EQ(errors.Texts("error"), (std::vector<std::string>{"Trying to get last element of empty list."}));
}

TEST_F(DisplayVariableTest, FollowsChangesFromStartAlsoWhileDisabled) {
    DisplayIntVariable& d = Display<DisplayIntVariable>(level);
    level.SetValue(6);  // before the first frame: picked up by the start refresh
    Frame();
    EXPECT_EQ(label->text, "6");
    d.SetEnabled(false);
    // Disabling does not end the subscription, so this change still reaches the label.
    level.SetValue(7);
    EXPECT_EQ(label->text, "7");
}

TEST_F(DisplayVariableTest, OnlyOnStartShowsOnceAndRefreshesWhenEnabledAgain) {
    DisplayIntVariable& d = Display<DisplayIntVariable>(level, [](DisplayIntVariable& d) { d.onlyOnStart = true; });
    Frame();
    level.SetValue(9);
    EXPECT_EQ(label->text, "4");
    d.SetEnabled(false);
    // Enabling writes the current value once more, which is how the 9 gets in without following
    // changes.
    d.SetEnabled(true);
    EXPECT_EQ(label->text, "9");
}

TEST_F(DisplayVariableTest, SetVariableMovesTheLabelToTheNewVariable) {
    IntVariable& coins = world.CreateAsset<IntVariable>("Coins");
    DisplayIntVariable& before = Display<DisplayIntVariable>(level);
    // Saved because the second Display below points `label` at another object.
    engine::Text* beforeLabel = label;
    before.SetVariable(&coins);  // before start: only the reference
    Frame();
    // Coins starts at 0 and `level` at 4, so the 0 shows that the start refresh read the new
    // variable.
    EXPECT_EQ(beforeLabel->text, "0");
    coins.SetValue(3);
    EXPECT_EQ(beforeLabel->text, "3");

    DisplayIntVariable& after = Display<DisplayIntVariable>(level);
    Frame();
    // The component has started, so its subscription has to move from `level` to `coins`. The text
    // is not refreshed by this: it stays 4, although coins holds 3, until the next change of
    // coins.
    after.SetVariable(&coins);
    level.SetValue(11);  // the old variable no longer drives this label
    EXPECT_EQ(label->text, "4");
    coins.SetValue(12);
    EXPECT_EQ(label->text, "12");
}

TEST_F(DisplayVariableTest, AMissingLabelOrVariableIsReported) {
    engine::LogCapture errors;
    // This object has a variable but no Text, the next one a Text but no variable. Both errors are
    // logged on enabling, without a frame.
    world.CreateObject("Bare").AddComponent<DisplayIntVariable>([&](DisplayIntVariable& d) { d.variable = &level; });
    engine::SceneObject& o = world.CreateObject("Unwired");
    o.AddComponent<engine::Text>();
    o.AddComponent<DisplayFloatVariable>();
    EXPECT_EQ(errors.Texts("error"),
              (std::vector<std::string>{"No text label found on /Bare", "No variable found on /Unwired"}));
}

}  // namespace
}  // namespace game
