#include "game/race/LevelsController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/framework/IntVariable.h"
#include "game/framework/SceneObjectListVariable.h"

namespace game {
namespace {

class LevelsControllerTest : public ::testing::Test {
protected:
    // A list of template objects, one per name; the templates are placed away from the
    // origin so that the reset of the copy's placement shows.
    SceneObjectListVariable& Templates(const char* listName, const std::vector<std::string>& names) {
        std::vector<engine::Ref<engine::SceneObject>> objects;
        for (const std::string& name : names) {
            auto& tpl = world.CreateAsset<engine::Template>(name, [](engine::Template& t) {
                t.position = {5, 6, 7};
                t.rotation = engine::math::Euler(0, 90, 0);
                t.scale = engine::Vec3(3);
            });
            objects.emplace_back(&world.TemplateObject(tpl));
        }
        return world.CreateAsset<SceneObjectListVariable>(listName, [&](SceneObjectListVariable& l) {
            l.initialValue = SceneObjectListVariable::MakeList(objects);
        });
    }

    // f first levels, n shuffled ones; the current-level variable is the first list's index.
    LevelsController& Make(int f, int n, bool doShuffle, int level) {
        std::vector<std::string> firstNames, names;
        for (int i = 0; i < f; ++i) firstNames.push_back("First" + std::to_string(i));
        for (int i = 0; i < n; ++i) names.push_back(std::string(1, static_cast<char>('A' + i)));
        current = &world.CreateAsset<IntVariable>("CurrentLevel", [&](IntVariable& v) { v.initialValue = level; });
        first = &Templates("FirstLevels", firstNames);
        first->index = current;
        shuffled = &Templates("Levels", names);
        root = &world.CreateObject("Levels");
        root->GetTransform().SetPosition({100, 0, 0});
        return root->AddComponent<LevelsController>([&](LevelsController& c) {
            c.firstLevels = first;
            c.levels = shuffled;
            c.doShuffle = doShuffle;
            c.currentLevel = current;
        });
    }

    std::string Generated(LevelsController& c, int level) {
        current->SetValue(level);
        c.GenerateCurrent();
        return c.CurrentLevelGO() ? c.CurrentLevelGO()->Name() : std::string("none");
    }

    engine::World world;
    IntVariable* current = nullptr;
    SceneObjectListVariable* first = nullptr;
    SceneObjectListVariable* shuffled = nullptr;
    engine::SceneObject* root = nullptr;
};

// Two first levels, then blocks of the three others: seed 0 keeps the list order, seed 1
// gives B C A, seed 2 gives B A C (the seeded shuffle fixes these on every device).
TEST_F(LevelsControllerTest, FirstLevelsThenSeededBlocksOfTheOthers) {
    LevelsController& c = Make(2, 3, true, 0);
    const std::vector<std::string> expected = {"First0", "First1", "A", "B", "C", "B", "C", "A", "B", "A", "C"};
    for (int level = 0; level < static_cast<int>(expected.size()); ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Generated(c, level), expected[level]);
        ASSERT_NE(c.TemplateForLevel(level), nullptr);
        EXPECT_EQ(c.TemplateForLevel(level)->Name(), expected[level]);
    }
    // The same number always gives the same template, and only copies were shuffled.
    EXPECT_EQ(Generated(c, 3), "B");
    EXPECT_EQ(Generated(c, 3), "B");
    std::vector<std::string> order;
    for (const auto& t : *shuffled->Value()) order.push_back(t->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(LevelsControllerTest, WithoutShufflingTheFirstLevelsCycle) {
    LevelsController& c = Make(2, 3, false, 0);
    const std::vector<std::string> expected = {"First0", "First1", "First0", "First1", "First0", "First1"};
    for (int level = 0; level < static_cast<int>(expected.size()); ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Generated(c, level), expected[level]);
    }
}

TEST_F(LevelsControllerTest, CreatesTheSavedLevelBeforeTheFirstFrameUnderItself) {
    Make(2, 3, true, 4);
    world.Tick(0.02f);
    auto* c = root->GetComponent<LevelsController>();
    ASSERT_TRUE(c->CurrentLevelGO());
    engine::SceneObject& level = *c->CurrentLevelGO();
    EXPECT_EQ(level.Name(), "C");
    EXPECT_TRUE(level.ActiveInHierarchy());
    EXPECT_EQ(level.GetTransform().Parent(), &root->GetTransform());
    // Exactly at the controller's transform, whatever placement the template was saved with.
    EXPECT_TRUE(engine::math::Equal(level.GetTransform().LocalPosition(), engine::Vec3(0)));
    EXPECT_TRUE(engine::math::Equal(level.GetTransform().Position(), engine::Vec3(100, 0, 0)));
    EXPECT_EQ(level.GetTransform().LocalRotation(), engine::math::Identity());
    EXPECT_EQ(level.GetTransform().LocalScale(), engine::Vec3(1));
}

// Generating twice in one frame: both earlier instances go inactive at once and are
// destroyed one second later; only the last one stays.
TEST_F(LevelsControllerTest, OldInstancesDeactivateAtOnceAndGoOneSecondLater) {
    LevelsController& c = Make(2, 3, true, 0);
    world.Tick(0.2f);  // the scene start makes the first instance
    engine::Ref<engine::SceneObject> first = c.CurrentLevelGO();
    c.OnStartLevel();
    engine::Ref<engine::SceneObject> second = c.CurrentLevelGO();
    c.OnStartLevel();
    engine::Ref<engine::SceneObject> kept = c.CurrentLevelGO();
    ASSERT_TRUE(first && second && kept);
    EXPECT_NE(first, second);
    EXPECT_NE(second, kept);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_TRUE(kept->ActiveInHierarchy());

    for (int i = 0; i < 4; ++i) world.Tick(0.2f);
    EXPECT_TRUE(first && second) << "destroyed before their second was up";
    for (int i = 0; i < 2; ++i) world.Tick(0.2f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(kept);
}

struct EmptyCase {
    const char* name;
    int f, n;
    bool doShuffle;
    int level;
};

struct LevelsControllerEmptyTest : LevelsControllerTest, ::testing::WithParamInterface<EmptyCase> {};

// Nothing to pick from: no level is created, and the previous one has still been removed.
TEST_P(LevelsControllerEmptyTest, CreatesNothingButStillRemovesTheOldLevel) {
    const EmptyCase& p = GetParam();
    LevelsController& c = Make(p.f, p.n, true, 0);
    c.GenerateCurrent();
    engine::Ref<engine::SceneObject> old = c.CurrentLevelGO();
    ASSERT_TRUE(old);

    c.doShuffle = p.doShuffle;
    current->SetValue(p.level);
    c.GenerateCurrent();
    EXPECT_FALSE(c.CurrentLevelGO());
    EXPECT_FALSE(old->ActiveSelf());
    for (int i = 0; i < 6; ++i) world.Tick(0.2f);
    EXPECT_FALSE(old);
}

INSTANTIATE_TEST_SUITE_P(Lists, LevelsControllerEmptyTest,
                         ::testing::Values(EmptyCase{"NoShuffledLevelsPastTheFirst", 2, 0, true, 2},
                                           EmptyCase{"NoFirstLevelsWithoutShuffling", 0, 3, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelsControllerTest, FirstLevelsWithoutAnIndexVariableFail) {
    LevelsController& c = Make(2, 3, true, 0);
    first->index = nullptr;
    try {
        c.GenerateCurrent();
        FAIL() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "Must precise an int variable index");
    }
}

TEST_F(LevelsControllerTest, OnFinishAdvancesTheLevelWithOneNotification) {
    LevelsController& c = Make(2, 3, true, 4);
    int changes = 0;
    current->AddOnChangeCallback(this, [&] { ++changes; });
    c.OnFinish();
    EXPECT_EQ(current->Value(), 5);
    EXPECT_EQ(changes, 1);
}

// The debugging aid reads firstLevels[index] directly below their count (not the index
// variable) and the shuffled rule above it even with shuffling off.
TEST_F(LevelsControllerTest, PrintLevelWithIndexLogsTheTemplateName) {
    LevelsController& c = Make(2, 3, false, 1);
    engine::LogCapture log;
    c.PrintLevelWithIndex(0);
    c.PrintLevelWithIndex(5);
    EXPECT_EQ(log.Texts("info"), (std::vector<std::string>{"First0", "B"}));

    try {
        c.PrintLevelWithIndex(-1);
        FAIL() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "No level template for level -1.");
    }
}

}  // namespace
}  // namespace game
