#include <gtest/gtest.h>

#include <string>

#include "content/Palette.h"
#include "content/ScreenFile.h"
#include "testing/ErrorOf.h"

using namespace content;

namespace {

TEST(ScreenFileTest, ASmallScreenIsReadWithItsPlacesWorkedOutFromItsConstants) {
    const ScreenData screen = ScreenFile::Parse(R"~({
        // the claim button under its panel's title
        "constants": {"edge": 28, "button": 180, "headerY": "-(edge + 90)", "left": "edge + button / 2"},
        "elements": [
          {"name": "Claim", "parent": "Panel", "kind": "button", "size": [520, "button"], "at": [0, -190],
           "colour": "button.go", "sprite": "button"},
          {"name": "Panel", "kind": "panel", "anchor": [0.5, 0.22], "size": [900, 600], "colour": "panel"},
          {"name": "Gear", "kind": "button", "anchor": "topLeft", "size": ["button", "button"], "at": ["left", "headerY"]},
          {"name": "Title", "parent": "Panel", "kind": "text", "text": "finish.victory", "fontSize": 110,
           "size": [850, 150], "align": "left", "active": false},
          {"name": "Holder", "kind": "group"}
        ]})~", "finish.json");
    EXPECT_EQ(screen.name, "finish");
    ASSERT_EQ(screen.elements.size(), 5u);
    EXPECT_EQ(screen.elements[0].name, "Panel") << "a parent comes before its children";
    EXPECT_EQ(screen.elements[1].name, "Claim");
    const ScreenElement& gear = *screen.Find("Gear");
    EXPECT_EQ(gear.at, (engine::Vec2{118, -118}));
    EXPECT_EQ(gear.anchor, (engine::Vec2{0, 1}));
    EXPECT_TRUE(gear.takesTaps);
    const ScreenElement& title = *screen.Find("Title");
    EXPECT_EQ(title.text, "finish.victory");
    EXPECT_EQ(title.align, engine::Text::Alignment::MIDDLE_LEFT);
    EXPECT_FALSE(title.active);
    EXPECT_FALSE(title.fill);
    EXPECT_TRUE(screen.Find("Holder")->fill) << "a group fills its parent unless it is given a size";
    EXPECT_EQ(screen.Find("Claim")->size, (engine::Vec2{520, 180}));
}

TEST(ScreenFileTest, AScreenThatCannotBeBuiltIsRefusedNamingTheFileElementAndField) {
    struct Case {
        const char* elements;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"name": "A", "kind": "slider", "size": [1, 1]}])",
         "menu.json: A.kind: must be one of box, button, group, panel, text"},
        {R"([{"kind": "panel"}])", "menu.json: elements[0]: has no \"name\""},
        {R"([{"name": "A", "kind": "panel", "size": [10, 10], "parent": "B"}])",
         "menu.json: A.parent: \"B\" is not an element of this screen"},
        {R"([{"name": "A", "kind": "panel", "size": [10, 10], "colur": "panel"}])",
         "menu.json: A.colur: is not a field of a panel element"},
        {R"([{"name": "A", "kind": "panel", "size": [10, 10], "text": "menu.tapToPlay"}])",
         "menu.json: A.text: is not a field of a panel element"},
        {R"([{"name": "A", "kind": "text", "size": [10, 10], "fontSize": 40, "text": "menu.tapToPlya"}])",
         "menu.json: A.text: \"menu.tapToPlya\" is not a key of the game's texts"},
        {R"([{"name": "A", "kind": "panel", "size": [10, 10], "colour": "pink"}])",
         "menu.json: A.colour: \"pink\" is not a colour of the palette"},
        {R"([{"name": "A", "kind": "panel", "size": [10, 10], "sprite": "star"}])",
         "menu.json: A.sprite: \"star\" is not a sprite (coin, gear, button, panel)"},
        {R"([{"name": "A", "kind": "group", "parent": "C"}, {"name": "B", "kind": "group", "parent": "A"},
            {"name": "C", "kind": "group", "parent": "B"}])",
         "menu.json: A.parent: the parents go round in a loop"},
        {R"([{"name": "A", "kind": "group", "parent": "A"}])", "menu.json: A.parent: the parents go round in a loop"},
        {R"([{"name": "A", "kind": "group"}, {"name": "A", "kind": "box"}])", "menu.json: A: two elements of this name have one parent"},
        {R"([{"name": "A", "kind": "group"}, {"name": "B", "kind": "group"}, {"name": "L", "kind": "group", "parent": "A"},
            {"name": "L", "kind": "group", "parent": "B"}, {"name": "X", "kind": "group", "parent": "L"}])",
         "menu.json: X.parent: \"L\" names more than one element; a parent's name must be unique"},
        {R"([{"name": "A", "kind": "panel", "size": [10, 9000]}])",
         "menu.json: A.size[1]: must be a number from 0 to 8000 (it is 9000)"},
        {R"([{"name": "A", "kind": "panel", "size": [-1, 10]}])",
         "menu.json: A.size[0]: must be a number from 0 to 8000 (it is -1)"},
        {R"([{"name": "A", "kind": "panel", "size": [10]}])", "menu.json: A.size: must be two numbers from 0 to 8000"},
        {R"([{"name": "A", "kind": "panel"}])",
         "menu.json: A.size: must be given, neither side 0, unless the element fills its parent"},
        {R"([{"name": "A", "kind": "text", "size": [10, 10], "fontSize": 1000}])",
         "menu.json: A.fontSize: must be a number from 8 to 400 (it is 1000)"},
        {R"([{"name": "A", "kind": "text", "size": [10, 10]}])", "menu.json: A.fontSize: a text needs its font size"},
        {R"([{"name": "A", "kind": "panel", "size": [10, 10], "anchor": "middle"}])",
         "menu.json: A.anchor: must be one of bottom, bottomLeft, bottomRight, center, left, right, top, topLeft, "
         "topRight or two numbers from 0 to 1"},
        {R"([{"name": "A", "kind": "panel", "size": [10, 10], "anchor": [0.5, 1.5]}])",
         "menu.json: A.anchor[1]: must be a number from 0 to 1 (it is 1.5)"},
        {R"([{"name": "A", "kind": "panel", "size": ["edge * 2", 10]}])",
         "menu.json: A.size[0]: \"edge * 2\": \"edge\" is not a constant of this file"},
        {R"([{"name": "A", "kind": "panel", "size": ["(2 + 3", 10]}])", "menu.json: A.size[0]: \"(2 + 3\": a '(' without its ')'"},
        {R"~([{"name": "A", "kind": "panel", "size": ["4 / (2 - 2)", 10]}])~", "menu.json: A.size[0]: \"4 / (2 - 2)\": divides by zero"},
        {R"([{"name": "A", "kind": "panel", "size": [true, 10]}])",
         "menu.json: A.size[0]: must be a number from 0 to 8000 or a sum of the file's constants"},
        {R"([{"name": "2A", "kind": "group"}])",
         "menu.json: elements[0].name: must be letters, digits and '_', from a letter, up to 60"},
        {R"([])", "menu.json: elements: must be a list of one or more elements"},
        {R"([{"name": "A", "kind": "text", "size": [10, 10], "fontSize": 40, "animation": "spin"}])",
         "menu.json: A.animation: \"spin\" is not an animation (pulse)"},
        {R"([{"name": "A", "kind": "panel", "size": [10, 10], "outline": 0.1}])",
         "menu.json: A.outline: is not a field of a panel element"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"elements": )") + c.elements + "}";
        EXPECT_EQ(testing_support::ErrorOf([&] { ScreenFile::Parse(text, "menu.json"); }), c.message) << c.elements;
    }
    EXPECT_EQ(testing_support::ErrorOf([] { ScreenFile::Parse(R"({"elements": [{"name": "A", "kind": "group"}], "layout": 1})", "menu.json"); }),
              "menu.json: layout: is not a field of a screen (constants, elements)");
    EXPECT_EQ(testing_support::ErrorOf([] {
                  ScreenFile::Parse(R"({"constants": {"a": "b + 1", "b": 2}, "elements": [{"name": "A", "kind": "group"}]})", "menu.json");
              }),
              "menu.json: constants.a: \"b + 1\": \"b\" is not a constant of this file")
        << "a constant may only use those before it";
    EXPECT_TRUE(testing_support::ErrorOf([] { ScreenFile::Parse("{\"elements\": [", "menu.json"); }).starts_with("menu.json: is not JSON: "));
}

TEST(PaletteTest, TheFileSetsColoursByNameAndTheRestKeepTheGamesOwn) {
    const Palette built;
    const Palette p = Palette::Parse(R"({"text.gold": [1, 0.5, 0], "panel": [0, 0, 0, 0.5]})", "palette.json");
    EXPECT_EQ(p.Colour("text.gold"), (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(p.Colour("panel"), (engine::Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(p.Colour("player"), built.Colour("player"));
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[]", "palette.json: must be an object of colours by name"},
        {R"({"text.golden": [1, 1, 0]})", "palette.json: text.golden: is not a colour of the palette (docs/content-formats.md lists them)"},
        {R"({"panel": [1, 1]})", "palette.json: panel: must be a list of three or four numbers from 0 to 1"},
        {R"({"panel": [1, 1, 1.5]})", "palette.json: panel: must be a list of three or four numbers from 0 to 1"},
        {R"({"panel": "blue"})", "palette.json: panel: must be a list of three or four numbers from 0 to 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testing_support::ErrorOf([&] { Palette::Parse(c.text, "palette.json"); }), c.message) << c.text;
}

TEST(PaletteTest, TheShippedPaletteNamesEveryColourWithTheGamesOwnValues) {
    const Palette shipped = Palette::Read(std::string(SNACK_SOURCE_ROOT) + "/content/palette.json");
    const Palette built;
    for (const PaletteColour& c : Palette::Table()) EXPECT_EQ(shipped.Colour(c.name), built.Colour(c.name)) << c.name;
}

}  // namespace
