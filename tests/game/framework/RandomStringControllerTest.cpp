/*
 * Checks that enabling the controller writes a random string from a list asset into a text label.
 * The pick comes from the shared random generator, so seeding that generator makes it predictable.
 * The label is either one given to the controller or one found on its own object.
 */
#include "game/framework/RandomStringController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/framework/StringListVariable.h"

namespace game {
namespace {

class RandomStringControllerTest : public ::testing::Test {
protected:
    engine::World world;
    StringListVariable& cheers = world.CreateAsset<StringListVariable>("Cheers", [](StringListVariable& l) {
        l.initialValue = StringListVariable::MakeList({"Yum!", "Crunch!", "Burp!"});
    });
};

TEST_F(RandomStringControllerTest, ShowsTheSharedGeneratorsPickAtEveryEnabling) {
    engine::SceneObject& o = world.CreateObject("Cheer");
    auto& label = o.AddComponent<engine::Text>();
    // Seeded just before the component is added, since adding it enables it and makes the first
    // pick. Seeding again with 7 lets the test repeat that same draw, Range(0, 3), and compare the
    // results.
    engine::Random::InitState(7);
    auto& c = o.AddComponent<RandomStringController>([&](RandomStringController& r) { r.values = &cheers; });
    engine::Random::InitState(7);
    EXPECT_EQ(label.text, (*cheers.Value())[std::size_t(engine::Random::Range(0, 3))]);
    EXPECT_EQ(c.textMesh.Get(), &label);  // found on its own object and kept

    std::set<std::string> seen;
    // Each round disables and enables once, giving one new pick. Forty picks from three strings
    // leave ample room for all three to appear.
    for (int i = 0; i < 40; ++i) {
        c.SetEnabled(false);
        c.SetEnabled(true);
        seen.insert(label.text);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Yum!", "Crunch!", "Burp!"}));
}

TEST_F(RandomStringControllerTest, WritesIntoAGivenLabelElsewhere) {
    auto& other = world.CreateObject("Banner").AddComponent<engine::Text>();
    world.CreateObject("Cheer").AddComponent<RandomStringController>([&](RandomStringController& r) {
        r.values = &cheers;
        // This object has no label of its own, so the text can only come from using the given one.
        r.textMesh = &other;
    });
    EXPECT_FALSE(other.text.empty());
}

TEST_F(RandomStringControllerTest, AnEmptyListIsAnError) {
    engine::LogCapture errors;
    cheers.Clear();
    engine::SceneObject& o = world.CreateObject("Cheer");
    auto& label = o.AddComponent<engine::Text>([](engine::Text& t) { t.text = "before"; });
    o.AddComponent<RandomStringController>([&](RandomStringController& r) { r.values = &cheers; });
    // The error is logged rather than thrown, and the label keeps its old text.
    EXPECT_EQ(label.text, "before");
    EXPECT_EQ(errors.Texts("error"), (std::vector<std::string>{"Trying to get random item of empty list."}));
}

}  // namespace
}  // namespace game
