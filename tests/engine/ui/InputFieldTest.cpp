/*
 * Works a text field through taps, injected text and keys, and records what its change and
 * end-of-edit callbacks report. The fixture builds the field with a label and a placeholder, plus
 * a box elsewhere to tap on. Typing has an effect once a tap has given the field focus; Return or
 * a press elsewhere ends the edit. Limits and silent changes are checked by setting the text
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::test::UiTestScene;

namespace {

struct InputFieldTest : ::testing::Test, UiTestScene {
    std::vector<std::string> changes, ends;
    // The scene goes before the lists its fields write to on the way out.
    void TearDown() override {
        // The root is looked up afresh on each pass because destroying one changes the list.
        while (!world.ActiveScene().Objects().empty())
            world.DestroyImmediate(*world.ActiveScene().RootObjects().front());
    }
    Text* label = nullptr;
    Image* placeholder = nullptr;
    // Has to stay below the lists, `label` and `placeholder`: Make fills those two pointers, and
    // if they were declared later their own initialisers would set them back to null.
    InputField& field = Make();

    InputField& Make() {
        world.System<EventSystem>();
        SceneObject& o = Box("field", {0, 0}, {400, 100});
        label = &Box("label", {0, 0}, {400, 100}, &o, false).AddComponent<Text>();
        placeholder = &Box("hint", {0, 0}, {400, 100}, &o).AddComponent<Image>();
        InputField& f = o.AddComponent<InputField>([&](InputField& f) {
            f.textComponent = Ref<Text>(label);
            f.placeholder = Ref<Graphic>(placeholder);
        });
        f.onValueChanged.AddPersistentListener([this](const std::string& s) { changes.push_back(s); });
        f.onEndEdit.AddPersistentListener([this](const std::string& s) { ends.push_back(s); });
        Box("elsewhere", {500, 500}, {600, 600});
        return f;
    }
    void Tap(Vec2 p) {
        Input().InjectTouchDown(0, p);
        world.Tick(0.02f);
        Input().InjectTouchUp(0, p);
        world.Tick(0.02f);
    }
    void Type(const std::string& s) {
        Input().InjectText(s);
        world.Tick(0.02f);
    }
    void Key(KeyCode k) {
        Input().InjectKey(k, true);
        Input().InjectKey(k, false);
        world.Tick(0.02f);
        world.Tick(0.02f);
    }
};

TEST_F(InputFieldTest, TypingIntoAFocusedFieldReportsEveryEditThenTheEnd) {
    EXPECT_TRUE(placeholder->Enabled());
    Type("x");
    EXPECT_EQ(field.Text(), "") << "not focused yet";
    Tap({50, 50});
    EXPECT_TRUE(field.IsFocused());
    Type("2.");
    Type("5");
    EXPECT_EQ(label->text, "2.5");
    EXPECT_FALSE(placeholder->Enabled());
    Key(KeyCode::BACKSPACE);
    Key(KeyCode::RETURN);
    EXPECT_FALSE(field.IsFocused());
    // Backspace reports the shortened text like any other edit. The "x" typed before the focus is
    // absent, and Return adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"2.", "2.5", "2."}));
    EXPECT_EQ(ends, (std::vector<std::string>{"2."}));
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
    Tap({50, 50});
    Type("abc");
    Tap({550, 550});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
}

TEST_F(InputFieldTest, SettingTheTextTellsOnlyChangesAndKeepsToTheLimit) {
    field.characterLimit = 3;
    field.SetText("hello");
    field.SetText("hel");
    field.SetTextWithoutNotify("");
    // "hello" is cut to "hel" and reported; setting "hel" again changes nothing, so it is silent.
    // The last call is silent too, yet the placeholder still comes back.
    EXPECT_EQ(changes, (std::vector<std::string>{"hel"}));
    EXPECT_TRUE(placeholder->Enabled());
    // Six bytes but four characters, as each \xC3\xA9 pair is one character in UTF-8: a limit of 3
    // keeps five bytes.
    EXPECT_EQ(InputField::Truncate("\xC3\xA9t\xC3\xA9!", 3), "\xC3\xA9t\xC3\xA9") << "characters, not bytes";
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
    Tap({50, 50});
    Type("a\xC3\xA9");
    Key(KeyCode::BACKSPACE);
    EXPECT_EQ(field.Text(), "a");
}

}  // namespace
