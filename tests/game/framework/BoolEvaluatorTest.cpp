/*
 * Checks the component that combines a list of bool variables with AND or OR and reacts through
 * one of two events. The fixture builds flags and an evaluator whose reactions write "true" or
 * "false" to a log, which `Take` returns and empties. A case runs one frame so that the evaluator
 * starts, then changes flags and compares the lines. Cases that count reactions to changes turn
 * evaluation at start off, so that the log holds nothing else.
 */
#include "game/framework/BoolEvaluator.h"

#include <gtest/gtest.h>

#include "WatcherLog.h"
#include "engine/core/World.h"
#include "game/framework/BoolVariable.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;
using Comparator = BoolEvaluator::ComparatorType;

class BoolEvaluatorTest : public ::testing::Test {
protected:
    BoolVariable* Flag(const char* name, bool value) {
        return &world.CreateAsset<BoolVariable>(name, [&](BoolVariable& v) { v.initialValue = value; });
    }
    BoolEvaluator& Evaluator(Comparator type, std::vector<BoolVariable*> variables, bool evaluateOnStart = true) {
        return world.CreateObject("Evaluator").AddComponent<BoolEvaluator>([&](BoolEvaluator& e) {
            e.variables = variables;
            e.comparatorType = type;
            e.onTrue = log.Note("true");
            e.onFalse = log.Note("false");
            e.evaluateOnStart = evaluateOnStart;
        });
    }
    void Frame() { world.Tick(0.02f); }

    engine::World world;
    test::WatcherLog log;
};

TEST_F(BoolEvaluatorTest, CombinesTheFlagsAtStart) {
    struct Case {
        const char* what;
        Comparator type;
        std::vector<bool> values;
        const char* expected;
    };
    // With no flags AND gives true and OR gives false, the values that leave any further
    // combination unchanged.
    const Case cases[] = {
        {"AND of true, false", Comparator::AND, {true, false}, "false"},
        {"AND of true, true", Comparator::AND, {true, true}, "true"},
        {"AND of nothing", Comparator::AND, {}, "true"},
        {"OR of false, true", Comparator::OR, {false, true}, "true"},
        {"OR of false, false", Comparator::OR, {false, false}, "false"},
        {"OR of nothing", Comparator::OR, {}, "false"},
    };
    for (const Case& c : cases) {
        std::vector<BoolVariable*> flags;
        for (bool v : c.values) flags.push_back(Flag("Flag", v));
        // Evaluators of earlier rows stay in the world, but their flags no longer change, so they
        // add no lines to later rows.
        Evaluator(c.type, flags);
        Frame();
        EXPECT_EQ(log.Take(), (Lines{c.expected})) << c.what;
    }
}

TEST_F(BoolEvaluatorTest, ReEvaluatesTheWholeCombinationAtAnyFlagsChange) {
    BoolVariable* a = Flag("A", true);
    BoolVariable* b = Flag("B", false);
    Evaluator(Comparator::AND, {a, b}, false);
    Frame();
    EXPECT_TRUE(log.Take().empty());
    // A is still true, so this makes the combination true; clearing A next makes it false. Both
    // changes react at once, with no frame between them.
    b->SetValue(true);
    a->SetValue(false);
    EXPECT_EQ(log.Take(), (Lines{"true", "false"}));
}

TEST_F(BoolEvaluatorTest, ReactsEvenWhenTheResultDidNotChange) {
    BoolVariable* a = Flag("A", true);
    BoolVariable* b = Flag("B", false);
    Evaluator(Comparator::OR, {a, b}, false);
    Frame();
    b->SetValue(true);
    // A alone keeps the OR true, so the same reaction runs a second time.
    b->SetValue(false);
    EXPECT_EQ(log.Take(), (Lines{"true", "true"}));
}

TEST_F(BoolEvaluatorTest, AnEmptyEntryIsRefusedBeforeAnySubscription) {
    engine::LogCapture errors;
    BoolVariable* a = Flag("A", true);
    Evaluator(Comparator::OR, {a, nullptr});
    Frame();
    EXPECT_EQ(errors.Texts("error"), (Lines{"No bool variable at index 1 on /Evaluator"}));
    // This flag stands before the empty entry and is valid, yet its change brings no reaction: the
    // list is checked whole before the first subscription.
    a->SetValue(false);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(BoolEvaluatorTest, StopsListeningToEveryFlagOnceDestroyed) {
    BoolVariable* a = Flag("A", true);
    BoolVariable* b = Flag("B", true);
    BoolEvaluator& evaluator = Evaluator(Comparator::AND, {a, b}, false);
    Frame();
    world.Destroy(evaluator.Owner());
    // Gives the destruction a frame to take effect before the flags change.
    Frame();
    a->SetValue(false);
    b->SetValue(false);
    EXPECT_TRUE(log.Take().empty());
}

}  // namespace
}  // namespace game
