/*
 * Checks how a name label gets its text, both when the component starts and when a caller sets a
 * name. The fixture installs a recording name service with two known names, so a test can compare
 * the text shown and also the requests made. The controller is attached by each test rather than
 * by the fixture, since its switches must be set before its first frame.
 */
#include "game/race/NameController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/RecordingRandomNames.h"
#include "engine/services/Services.h"

namespace game {
namespace {

class NameControllerTest : public ::testing::Test {
protected:
    engine::World world;
    engine::RecordingRandomNames* names = nullptr;
    engine::SceneObject& label = world.CreateObject("Label");
    engine::Text& text = label.AddComponent<engine::Text>([](engine::Text& t) { t.text = "Editor"; });

    void SetUp() override {
        auto owned = std::make_unique<engine::RecordingRandomNames>(std::vector<std::string>{"Alexandra", "Bo"});
        // Ownership moves to the service registry on the next line, so a plain pointer is kept to
        // read the recorded requests. It is valid only until TearDown resets the services.
        names = owned.get();
        engine::Services::Install(std::move(owned));
    }
    // The registry outlives a single test, so it is emptied here to keep this recorder out of the
    // next one.
    void TearDown() override { engine::Services::ResetAll(); }

    NameController& Add(bool useRandomName, bool useDefaultName) {
        return label.AddComponent<NameController>([&](NameController& n) {
            n.text = &text;
            n.useRandomName = useRandomName;
            n.useDefaultName = useDefaultName;
            n.defaultName = "You";
        });
    }
};

TEST_F(NameControllerTest, FillsTheLabelBeforeTheFirstFrame) {
    struct Case {
        const char* name;
        bool useRandomName, useDefaultName;
        std::string shown;
        int requests;
    };
    const Case cases[] = {
        // The random name wins over the default; it is cut to nbCharacters (5).
        {"random", true, true, "Alexa", 1},
        {"default", false, true, "You", 0},
        {"neither: the editor's text stays", false, false, "Editor", 0},
    };
    for (const Case& c : cases) {
        // Text and recorded requests are put back for each case, since all cases share one label
        // and one recorder.
        text.text = "Editor";
        names->requests.clear();
        NameController& n = Add(c.useRandomName, c.useDefaultName);
        world.Tick(0.01f);
        EXPECT_EQ(text.text, c.shown) << c.name;
        ASSERT_EQ(static_cast<int>(names->requests.size()), c.requests) << c.name;
        if (c.requests) {
            EXPECT_EQ(names->requests[0], std::make_pair(1, 5)) << c.name;
        }
        // Removed at once, so that the next case has a single controller writing to the label.
        world.DestroyImmediate(n);
    }
}

TEST_F(NameControllerTest, SetsNamesOnRequest) {
    NameController& n = Add(false, false);
    // The length passed here decides the cut: "Alexandra" at 2 gives "Al", although both switches
    // are off.
    n.SetRandomName(2);
    EXPECT_EQ(text.text, "Al");
    n.SetName("Zed");
    EXPECT_EQ(text.text, "Zed");

    n.text = nullptr;  // an unwired label is left alone
    n.SetName("Nobody");
    n.Restart();
    EXPECT_EQ(text.text, "Zed");
}

}  // namespace
}  // namespace game
