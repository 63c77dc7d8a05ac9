#include <gtest/gtest.h>

#include "content/Tuning.h"
#include "engine/core/Error.h"

using content::Tuning;

TEST(TuningTest, ValuesOverrideDefaultsKeyByKey) {
    Tuning t = Tuning::Parse(R"({
        // comments document the file
        "CharacterMoveController": {"rotationSpeed": 12, "speedRange": [0.2, 0.4]},
        "AIsController": {"colors": [[1, 0, 0], [0, 1, 0, 0.5]]}
    })", "tuning.json");
    EXPECT_FLOAT_EQ(t.Float("CharacterMoveController", "rotationSpeed", 15), 12);
    EXPECT_FLOAT_EQ(t.Float("CharacterMoveController", "maxVelocityMagnitude", 15), 15);
    EXPECT_FLOAT_EQ(t.Float("NoSuchSection", "x", 3), 3);
    EXPECT_EQ(t.Vec2("CharacterMoveController", "speedRange", {}), engine::Vec2(0.2f, 0.4f));
    auto colors = t.Colors("AIsController", "colors", {});
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_FLOAT_EQ(colors[1].a, 0.5f);
}

TEST(TuningTest, RefusalsNameTheFileSectionAndKey) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"A": {"k": "fast"}})", "tuning.json: A.k: must be a number"},
        {R"({"A": {"k": [1]}})", "tuning.json: A.k: must be a list of two numbers"},
        {R"({"A": 3})", "tuning.json: A: must be an object of values"},
    };
    for (const Case& c : cases) {
        try {
            Tuning t = Tuning::Parse(c.json, "tuning.json");
            if (std::string(c.json).find("[1]") != std::string::npos)
                t.Vec2("A", "k", {});
            else
                t.Float("A", "k", 0);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_THROW(Tuning::Parse("[1, 2]", "tuning.json"), engine::Error);
}
