/*
 * Checks the debug panel rows that show a variable in a control and write back what is entered
 * there. Text set on the field passes through the getter to the modifier, which parses it and sets
 * the variable; text that does not parse is logged and changes nothing. The bool row does the same
 * with a toggle. Enabling a row fills its control, while the name label and the subscription are
 * in place after the first frame, so cases tick once before they type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/framework/DebugAssetBoolModifier.h"
#include "game/framework/DebugAssetFloatModifier.h"
#include "game/framework/DebugAssetIntModifier.h"
#include "game/framework/NumberCulture.h"
#include "game/framework/StringGetterInputField.h"
#include "game/framework/StringGetterToggle.h"

namespace game {
namespace {

using Texts = std::vector<std::string>;

// A panel row: a name label, a control with its getter, and the modifier, as the debug
// panel builds them.
class DebugAssetModifierTest : public ::testing::Test {
protected:
    template <class M, class V>
    M& FieldRow(V& variable) {
        engine::SceneObject& o = world.CreateObject("Row");
        // `label` and `field` are overwritten by each call and so refer to the newest row.
        label = &o.AddComponent<engine::Text>();
        field = &o.AddComponent<engine::InputField>();
        auto& getter = o.AddComponent<StringGetterInputField>([&](StringGetterInputField& g) { g.inputField = field; });
        // Wired in the init function, because enabling the modifier already shows the value in the
        // field.
        return o.AddComponent<M>([&](M& m) {
            m.labelText = label;
            m.stringGetter = &getter;
            m.variable = &variable;
        });
    }
    void Type(const std::string& text) {
        field->SetText(text);
        world.Tick(0.02f);
    }

    engine::World world;
    engine::LogCapture logs;
    engine::Text* label = nullptr;
    engine::InputField* field = nullptr;
    // These initializers use `world`, which must therefore stay declared above them.
    FloatVariable& speed = world.CreateAsset<FloatVariable>("RunSpeed", [](FloatVariable& v) { v.initialValue = 1.5f; });
    IntVariable& lives = world.CreateAsset<IntVariable>("Lives", [](IntVariable& v) { v.initialValue = 3; });
};

TEST_F(DebugAssetModifierTest, ARowShowsTheNameAndValueThenWritesWhatIsTyped) {
    FieldRow<DebugAssetFloatModifier>(speed);
    // Checked before any frame: enabling alone has filled the field.
    EXPECT_EQ(field->Text(), "1.5");
    world.Tick(0.02f);
    EXPECT_EQ(label->text, "RunSpeed");
    // Covers spaces around the number, a sign and an exponent: "1e2" is read as 100.
    for (auto [typed, value] : {std::pair{"2.5", 2.5f}, {" -0.75 ", -0.75f}, {"1e2", 100.f}}) {
        Type(typed);
        EXPECT_FLOAT_EQ(speed.Value(), value) << typed;
    }
    EXPECT_TRUE(logs.Texts("error").empty());
}

// A float row reads the text in the device's culture, with "." a decimal point in all.
TEST_F(DebugAssetModifierTest, AFloatRowReadsTheDevicesCultureAndADotEverywhere) {
    struct Case {
        const char* typed;
        float invariant, commaDecimal;
    };
    // The same text can give two values: in "1,234" the comma groups digits under the invariant
    // culture, giving 1234, but is the decimal mark under the other, giving 1.234.
    const Case cases[] = {
        {"2.5", 2.5f, 2.5f},
        {"1,234", 1234, 1.234f},
        {"2,5", 25, 2.5f},
    };
    FieldRow<DebugAssetFloatModifier>(speed);
    world.Tick(0.02f);
    for (const Case& c : cases) {
        for (auto [culture, expected] : {std::pair{NumberCulture::Invariant(), c.invariant},
                                         std::pair{NumberCulture{",", "."}, c.commaDecimal}}) {
            NumberCulture::SetCurrent(culture);
            // Each text is typed once per culture, so the field and the variable go back to 0
            // first; otherwise the second round would set a text that is already there.
            Type("0");
            Type(c.typed);
            EXPECT_FLOAT_EQ(speed.Value(), expected) << c.typed << " with " << culture.decimalSeparator;
        }
    }
    // The current culture is static state that outlives the fixture, so it is put back for the
    // cases that run later.
    NumberCulture::SetCurrent(NumberCulture::Invariant());
}

TEST_F(DebugAssetModifierTest, TextThatIsNotANumberLeavesTheVariableAndIsLogged) {
    FieldRow<DebugAssetIntModifier>(lives);
    world.Tick(0.02f);
    Type(" -7 ");
    EXPECT_EQ(lives.Value(), -7);
    Type("abc");
    EXPECT_EQ(lives.Value(), -7);
    EXPECT_EQ(field->Text(), "abc");  // the panel keeps the typed text
    // An integer row neither rounds nor cuts a fraction; it refuses the text.
    Type("2.5");
    EXPECT_EQ(lives.Value(), -7);
    EXPECT_EQ(logs.Texts("error"), (Texts{"Lives: \"abc\" is not an integer.", "Lives: \"2.5\" is not an integer."}));

    // From here `field` belongs to this second row, whose variable is still at its initial 1.5.
    FieldRow<DebugAssetFloatModifier>(speed);
    world.Tick(0.02f);
    Type("fast");
    EXPECT_FLOAT_EQ(speed.Value(), 1.5f);
    EXPECT_EQ(logs.Texts("error").back(), "RunSpeed: \"fast\" is not a number.");
}

TEST_F(DebugAssetModifierTest, SwitchingABoolRowsToggleOffSetsTheFlagFalse) {
    auto& vibration = world.CreateAsset<BoolVariable>("Vibration", [](BoolVariable& v) { v.initialValue = true; });
    engine::SceneObject& o = world.CreateObject("Row");
    auto& name = o.AddComponent<engine::Text>();
    auto& toggle = o.AddComponent<engine::Toggle>();
    auto& getter = o.AddComponent<StringGetterToggle>([&](StringGetterToggle& g) { g.inputField = &toggle; });
    o.AddComponent<DebugAssetBoolModifier>([&](DebugAssetBoolModifier& m) {
        m.labelText = &name;
        m.stringGetter = &getter;
        m.variable = &vibration;
    });
    // Enabling the row switched the toggle on from the flag's initial value.
    EXPECT_TRUE(toggle.IsOn());
    world.Tick(0.02f);
    toggle.SetIsOn(false);
    EXPECT_FALSE(vibration.Value());
    toggle.SetIsOn(true);
    EXPECT_TRUE(vibration.Value());
}

TEST_F(DebugAssetModifierTest, EnablingRefreshesTheControlWithoutWritingTheVariable) {
    speed.triggerIfSameValue = true;  // so that any write would show
    int writes = 0;
    // `this` is the key by which the callback is removed at the end.
    speed.AddOnChangeCallback(this, [&] { ++writes; });
    auto& row = FieldRow<DebugAssetFloatModifier>(speed);
    world.Tick(0.02f);
    EXPECT_EQ(writes, 0);  // subscribed only after the control showed the value

    row.SetEnabled(false);
    // Changed while the row is off; the next enabling has to bring the 4 into the field.
    speed.SetValue(4);
    row.SetEnabled(true);
    EXPECT_EQ(field->Text(), "4");
    // Forgets the write made by SetValue(4), leaving those caused by typing.
    writes = 0;
    Type("5");  // one subscription per enabling: each writes the same value
    EXPECT_FLOAT_EQ(speed.Value(), 5);
    // The second write of 5 does not change the value and is counted because triggerIfSameValue is
    // set.
    EXPECT_EQ(writes, 2);
    speed.RemoveOnChangeCallback(this);
}

TEST_F(DebugAssetModifierTest, ADestroyedRowNoLongerWrites) {
    auto& row = FieldRow<DebugAssetIntModifier>(lives);
    world.Tick(0.02f);
    auto* getter = row.Owner().GetComponent<StringGetterInputField>();
    // Destroys the modifier alone; field and getter stay on the object, so typing still works and
    // shows that nothing listens any more.
    world.Destroy(row);
    world.Tick(0.02f);
    EXPECT_EQ(getter->onValueChange.Count(), 0u);
    Type("8");
    EXPECT_EQ(lives.Value(), 3);
}

TEST_F(DebugAssetModifierTest, AnUnwiredRowIsReported) {
    // Only the variable is set, so both missing references are reported, the getter first.
    world.CreateObject("Row").AddComponent<DebugAssetIntModifier>([&](DebugAssetIntModifier& m) { m.variable = &lives; });
    world.Tick(0.02f);
    EXPECT_EQ(logs.Texts("error"), (Texts{"No string getter found on /Row", "No label found on /Row"}));
}

}  // namespace
}  // namespace game
