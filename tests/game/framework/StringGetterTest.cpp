/*
 * Checks the two getters that turn a UI control into a string value, one for an InputField and one
 * for a Toggle. Set pushes a text into the control, stores it in `value` and reports it through
 * onValueChange. Changes made in the control itself are reported too, found by a check each frame
 * for the field and through a listener for the toggle. The fixture gathers the reports in one
 * list, in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/framework/StringGetterInputField.h"
#include "game/framework/StringGetterToggle.h"

namespace game {
namespace {

using Texts = std::vector<std::string>;

class StringGetterTest : public ::testing::Test {
protected:
    template <class G, class C>
    G& Getter(C*& control) {
        // Control and getter share a new object; the init function wires the control before the
        // getter runs a frame, and the caller gets the control back through its pointer argument.
        engine::SceneObject& o = world.CreateObject("Row");
        control = &o.AddComponent<C>();
        G& getter = o.AddComponent<G>([&](G& g) { g.inputField = control; });
        getter.onValueChange.Add(this, [this](const std::string& v) { reports.push_back(v); });
        return getter;
    }
    void Frame() { world.Tick(0.02f); }

    engine::World world;
    Texts reports;
};

TEST_F(StringGetterTest, InputFieldSetShowsStoresAndReports) {
    engine::InputField* field = nullptr;
    StringGetterInputField& getter = Getter<StringGetterInputField>(field);
    getter.Set("12");
    EXPECT_EQ(field->Text(), "12");
    EXPECT_EQ(getter.value, "12");
    EXPECT_EQ(reports, (Texts{"12"}));
}

TEST_F(StringGetterTest, InputFieldReportsEachEditWithinItsFrame) {
    engine::InputField* field = nullptr;
    StringGetterInputField& getter = Getter<StringGetterInputField>(field);
    Frame();
    EXPECT_TRUE(reports.empty());  // an empty field is the empty value
    field->SetText("3");            // as typing does
    // The edit is noticed here, when the frame check finds the text different from `value`.
    Frame();
    Frame();  // unchanged since: nothing more
    field->SetText("3.5");
    Frame();
    EXPECT_EQ(reports, (Texts{"3", "3.5"}));
    EXPECT_EQ(getter.value, "3.5");
}

TEST_F(StringGetterTest, ToggleSetTurnsItOnForTrueInAnyCase) {
    struct Case {
        const char* text;
        bool on;
    };
    for (const Case& c : {Case{"TRUE", true}, {"true", true}, {"True", true}, {"yes", false}, {"", false}}) {
        engine::Toggle* toggle = nullptr;
        StringGetterToggle& getter = Getter<StringGetterToggle>(toggle);
        // Starts in the opposite state, so Set has to switch the toggle to pass.
        toggle->SetIsOnWithoutNotify(!c.on);
        getter.Set(c.text);
        EXPECT_EQ(toggle->IsOn(), c.on) << c.text;
        // The text is kept as given: "yes" stays "yes" though it turns the toggle off.
        EXPECT_EQ(getter.value, c.text);
    }
}

TEST_F(StringGetterTest, SwitchingTheToggleReportsTwiceOnceItListens) {
    engine::Toggle* toggle = nullptr;
    StringGetterToggle& getter = Getter<StringGetterToggle>(toggle);
    getter.Set("TRUE");  // before start the toggle's own change goes unheard
    EXPECT_EQ(reports, (Texts{"TRUE"}));
    Frame();
    reports.clear();

    getter.Set("false");  // the switch re-enters Set with "False" first
    EXPECT_EQ(reports, (Texts{"False", "false"}));
    EXPECT_EQ(getter.value, "false");
    reports.clear();

    getter.Set("no");  // already off: one report
    EXPECT_EQ(reports, (Texts{"no"}));
    reports.clear();

    toggle->SetIsOn(true);  // a click
    EXPECT_EQ(reports, (Texts{"True"}));
    EXPECT_EQ(getter.value, "True");
}

TEST_F(StringGetterTest, ADestroyedToggleGetterStopsListening) {
    engine::Toggle* toggle = nullptr;
    StringGetterToggle& getter = Getter<StringGetterToggle>(toggle);
    // Lets the getter start and subscribe; without it a count of zero would prove nothing.
    Frame();
    world.Destroy(getter);
    Frame();
    EXPECT_EQ(toggle->onValueChanged.ListenerCount(), 0u);
}

TEST_F(StringGetterTest, SetWithoutItsControlIsAnError) {
    engine::SceneObject& o = world.CreateObject("Row");
    auto& field = o.AddComponent<StringGetterInputField>();
    auto& toggle = o.AddComponent<StringGetterToggle>();
    for (StringGetter* g : {static_cast<StringGetter*>(&field), static_cast<StringGetter*>(&toggle)}) {
        try {
            g->Set("1");
            ADD_FAILURE() << "no error";
        } catch (const engine::Error& e) {
            // Only the end is compared, so the wording before the path may differ between the two
            // getters.
            EXPECT_TRUE(std::string(e.what()).ends_with("found on /Row")) << e.what();
        }
    }
    Frame();  // the field's frame check skips a missing control quietly
}

}  // namespace
}  // namespace game
