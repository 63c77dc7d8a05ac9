/*
 * Covers list assets that hold a starting list and a current list behind shared pointers. Enabling
 * copies the starting list into the current one, edits act on the current one and notify
 * subscribers, and Shuffle makes both the same object until the next reset. For this reason the
 * tests compare pointers to see whether a list is shared and compare contents to see what it
 * holds. The fixture counts notifications, and the shared random generator is seeded wherever its
 * draws matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/framework/ColorListVariable.h"
#include "game/framework/RacerControllerListVariable.h"
#include "game/framework/SceneObjectListVariable.h"
#include "game/framework/StringListVariable.h"

using namespace engine;
using namespace game;

namespace {

using Strings = std::vector<std::string>;

struct RegisterableListVariableTest : ::testing::Test {
    World world;
    int notifications = 0;

    // Creates a list asset and subscribes the fixture's counter to it. The subscription comes
    // after creation, so the setup itself is not counted.
    StringListVariable& MakeWords(Strings initial, IntVariable* index = nullptr) {
        auto& list = world.CreateAsset<StringListVariable>("Words", [&](StringListVariable& a) {
            a.initialValue = StringListVariable::MakeList(initial);
            a.index = index;
        });
        list.AddOnChangeCallback(this, [this] { ++notifications; });
        return list;
    }
    // An index asset holding the given value; MakeWords links it to the list, and GetCurrent reads
    // its position from there.
    IntVariable& MakeIndex(int value) {
        return world.CreateAsset<IntVariable>("Index", [&](IntVariable& a) { a.initialValue = value; });
    }
};

TEST_F(RegisterableListVariableTest, EnablingGivesAFreshCopyOfTheStartingList) {
    auto& list = MakeWords({"a", "b"});
    EXPECT_EQ(*list.Value(), (Strings{"a", "b"}));
    // Compares pointers, not contents: the current list must be a separate object, or the Add
    // below would also change the starting list.
    EXPECT_NE(list.Value(), list.InitialValue());

    list.Add("c");
    EXPECT_EQ(*list.InitialValue(), (Strings{"a", "b"}));

    world.ReloadAsset(list);
    EXPECT_EQ(*list.Value(), (Strings{"a", "b"}));
    // One notification from Add and one from the reset made by the reload.
    EXPECT_EQ(notifications, 2);
}

// A list never given a starting list reads as empty and still takes changes.
TEST_F(RegisterableListVariableTest, WithoutAStartingListValueIsEmptyAndUsable) {
    auto& list = world.CreateAsset<StringListVariable>("Words");
    ASSERT_NE(list.Value(), nullptr);
    EXPECT_TRUE(list.Value()->empty());
    list.Add("a");
    world.ReloadAsset(list);  // nothing to reset from: Value keeps what it held
    EXPECT_EQ(*list.Value(), (Strings{"a"}));
}

TEST_F(RegisterableListVariableTest, AssigningValueStoresThatListAndAlwaysNotifies) {
    auto& list = MakeWords({"a"});
    // Keeps the current list alive and identifiable, so that later checks can recognise it as the
    // previous value.
    auto held = list.Value();
    // Assigning the list already held still notifies, and the previous value then becomes that
    // same list.
    list.SetValue(held);
    EXPECT_EQ(list.Value(), held);
    EXPECT_EQ(list.PreviousValue(), held);
    EXPECT_EQ(notifications, 1);

    auto other = StringListVariable::MakeList({"x", "y"});
    list.SetValue(other);
    EXPECT_EQ(list.Value(), other);  // the same object, not a copy
    EXPECT_EQ(list.PreviousValue(), held);

    // This overload takes the elements rather than a pointer, so the asset makes its own list from
    // them.
    list.SetValue(Strings{"z"});
    EXPECT_EQ(*list.Value(), (Strings{"z"}));
    EXPECT_EQ(list.PreviousValue(), other);

    list.SetValue(StringListVariable::ListPtr());  // an absent list becomes an empty one
    ASSERT_NE(list.Value(), nullptr);
    EXPECT_TRUE(list.Value()->empty());
    // The four assignments above, including the repeated one and the absent one, each notified
    // once.
    EXPECT_EQ(notifications, 4);
}

TEST_F(RegisterableListVariableTest, SettingTheStartingListResetsValueToACopy) {
    auto& list = MakeWords({"a"});
    auto given = StringListVariable::MakeList({"x", "y"});
    list.SetInitialValue(given);
    EXPECT_EQ(list.InitialValue(), given);
    EXPECT_EQ(*list.Value(), (Strings{"x", "y"}));
    // The given object is kept as the starting list, while the current list is a copy with the
    // same contents.
    EXPECT_NE(list.Value(), given);
    EXPECT_EQ(notifications, 1);
}

TEST_F(RegisterableListVariableTest, GetCurrent) {
    struct Case {
        int index;
        bool moduloCount;
        Strings list;
        std::optional<std::string> expected;  // none: out of range
    };
    // With moduloCount the index is divided by the count and the remainder is used: 7 over 3
    // elements gives 1, so "b". For -3 the remainder is 0, so "a", but for -1 it stays -1 and is
    // out of range. An empty list must give an error in both modes.
    const Case cases[] = {
        {0, false, {"a", "b", "c"}, "a"},
        {2, false, {"a", "b", "c"}, "c"},
        {3, false, {"a", "b", "c"}, std::nullopt},
        {-1, false, {"a", "b", "c"}, std::nullopt},
        {7, true, {"a", "b", "c"}, "b"},
        {3, true, {"a", "b", "c"}, "a"},
        {-1, true, {"a", "b", "c"}, std::nullopt},  // the remainder keeps the sign
        {-3, true, {"a", "b", "c"}, "a"},
        {0, true, {}, std::nullopt},
        {0, false, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << (c.moduloCount ? " modulo " : " plain ")
                                        << c.list.size());
        auto& list = MakeWords(c.list, &MakeIndex(c.index));
        if (c.expected)
            EXPECT_EQ(list.GetCurrent(c.moduloCount), *c.expected);
        else
            EXPECT_THROW(list.GetCurrent(c.moduloCount), Error);
    }
}

TEST_F(RegisterableListVariableTest, ErrorMessages) {
    // Runs a call and returns the text of the Error it throws. The fallback text makes a call that
    // wrongly succeeds show up in the comparison.
    auto message = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const Error& e) {
            return e.what();
        }
        return "<no error>";
    };
    auto& noIndex = MakeWords({"a"});
    // The missing index is reported even though the list has an element to return.
    EXPECT_EQ(message([&] { noIndex.GetCurrent(true); }), "Must precise an int variable index");
    auto& three = MakeWords({"a", "b", "c"}, &MakeIndex(3));
    EXPECT_EQ(message([&] { three.GetCurrent(false); }), "Words: index 3 is out of range of 3 elements.");
    EXPECT_EQ(message([&] { three.RemoveAt(-1); }), "Words: index -1 is out of range of 3 elements.");
    auto& empty = MakeWords({});
    EXPECT_EQ(message([&] { empty.GetLast(); }), "Trying to get last element of empty list.");
    EXPECT_EQ(three.GetLast(), "c");
}

TEST_F(RegisterableListVariableTest, ChangesNotifyOnceAfterTheChange) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the changes in the table capture nothing.
        void (*change)(StringListVariable&);
        Strings expected;
    };
    const Case cases[] = {
        {"add", [](StringListVariable& l) { l.Add("d"); }, {"a", "b", "a", "d"}},
        {"remove the first equal", [](StringListVariable& l) { l.Remove("a"); }, {"b", "a"}},
        {"remove a missing item", [](StringListVariable& l) { l.Remove("z"); }, {"a", "b", "a"}},
        {"remove at", [](StringListVariable& l) { l.RemoveAt(1); }, {"a", "a"}},
        {"remove the last", [](StringListVariable& l) { l.RemoveAt(2); }, {"a", "b"}},
        {"clear", [](StringListVariable& l) { l.Clear(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& list = MakeWords({"a", "b", "a"});
        // The counter is shared by the lists of every case, so it must start again from zero.
        notifications = 0;
        Strings seen;
        // Copies the contents during the notification, which shows that the change is complete
        // before subscribers are told.
        list.AddOnChangeCallback(&seen, [&] { seen = *list.Value(); });
        c.change(list);
        EXPECT_EQ(*list.Value(), c.expected);
        EXPECT_EQ(seen, c.expected) << "subscribers read the list as changed";
        // Holds for removing a missing item too: the list stays as it was, yet subscribers are
        // notified once.
        EXPECT_EQ(notifications, 1);
    }
}

TEST_F(RegisterableListVariableTest, RemoveAtOutOfRangeChangesNothing) {
    auto& list = MakeWords({"a", "b"});
    notifications = 0;
    // With two elements the valid positions are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(list.RemoveAt(2), Error);
    EXPECT_THROW(list.RemoveAt(-1), Error);
    EXPECT_EQ(*list.Value(), (Strings{"a", "b"}));
    EXPECT_EQ(notifications, 0);
}

TEST_F(RegisterableListVariableTest, RemoveComparesColorsExactly) {
    const Color red{1, 0, 0, 1}, almostRed{1, 0, 0, 0.999f};
    auto& colors = world.CreateAsset<ColorListVariable>("Palette", [&](ColorListVariable& a) {
        a.initialValue = ColorListVariable::MakeList({red, almostRed});
    });
    // Only the second colour matches in every component. A comparison with a tolerance of 0.001 or
    // more could have removed red, which comes first.
    colors.Remove(Color{1, 0, 0, 0.999f});
    EXPECT_EQ(*colors.Value(), (std::vector<Color>{red}));
}

TEST_F(RegisterableListVariableTest, RemoveComparesSceneObjectsByIdentity) {
    // Both objects have the same name on purpose, so comparing names would remove the first
    // instead of the second.
    Ref<SceneObject> first = world.CreateObject("CheckPoint");
    Ref<SceneObject> second = world.CreateObject("CheckPoint");
    auto& list = world.CreateAsset<SceneObjectListVariable>("CheckPoints", [&](SceneObjectListVariable& a) {
        a.initialValue = SceneObjectListVariable::MakeList({first, second});
    });
    list.Remove(second);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.Value()->front(), first);
}

// The racer type is only forward-declared here: the list still stores and removes references.
TEST_F(RegisterableListVariableTest, RacerListWorksWithAForwardDeclaredRacer) {
    auto& racers = world.CreateAsset<RacerControllerListVariable>("Racers");
    racers.Add({});
    // Two empty references count as equal, so this removes the entry just added.
    racers.Remove({});
    EXPECT_EQ(racers.Count(), 0u);
}

TEST_F(RegisterableListVariableTest, ShuffleMakesValueTheStartingListItself) {
    Random::InitState(3);
    auto& list = MakeWords({"a", "b", "c", "d"});
    notifications = 0;
    list.Shuffle();
    // The same pointer, so from here on a change to the current list is a change to the starting
    // list as well.
    EXPECT_EQ(list.Value(), list.InitialValue());
    EXPECT_EQ(notifications, 1);
    Strings sorted = *list.Value();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Strings{"a", "b", "c", "d"}));

    list.Add("x");
    EXPECT_EQ(list.InitialValue()->back(), "x");

    world.ReloadAsset(list);  // the next reset separates them again
    EXPECT_NE(list.Value(), list.InitialValue());
    list.Add("y");
    // The reload copied the list that ended in "x", so "y" reaches only the copy.
    EXPECT_EQ(list.InitialValue()->back(), "x");
}

// One draw per element from the shared generator, so a one-element list still uses one.
TEST_F(RegisterableListVariableTest, ShuffleDrawsOnceForEachElement) {
    Random::InitState(11);
    auto& list = MakeWords({"only"});
    list.Shuffle();
    // The next value from the generator shows how many draws Shuffle used. After seeding again,
    // one Range(0, 1) must bring the generator to the same point.
    const float afterShuffle = Random::Value();
    Random::InitState(11);
    EXPECT_EQ(Random::Range(0, 1), 0);
    EXPECT_EQ(Random::Value(), afterShuffle);
    EXPECT_EQ(*list.Value(), (Strings{"only"}));
}

// Every order of three elements comes out about equally often: a shuffle that drew from the
// whole list, or excluded the current position, would not.
TEST_F(RegisterableListVariableTest, ShuffleOrdersAreUniform) {
    auto& list = MakeWords({});
    std::map<Strings, int> orders;
    const int runs = 6000;
    for (int seed = 0; seed < runs; ++seed) {
        Random::InitState(static_cast<std::uint32_t>(seed));
        // Assigned directly to the field, which gives each run the same starting order. Shuffle
        // works on this list and then makes it the current one.
        list.initialValue = StringListVariable::MakeList({"a", "b", "c"});
        list.Shuffle();
        ++orders[*list.Value()];
    }
    ASSERT_EQ(orders.size(), 6u);
    // Six orders over 6000 runs give 1000 each. Drawing from the whole list at each of three steps
    // has 27 equally likely outcomes, which cannot divide evenly among six orders: some would come
    // out near 889 and others near 1111, outside the margin of 80. The seeds are fixed, so the
    // counts are the same on each run.
    for (auto& [order, count] : orders) EXPECT_NEAR(count, runs / 6, 80) << order[0] << order[1] << order[2];
}

TEST_F(RegisterableListVariableTest, ShuffleWithoutAStartingListDoesNothing) {
    auto& list = world.CreateAsset<StringListVariable>("Words");
    list.Add("a");
    // Shuffle takes its elements from the starting list. Without one it leaves the current list
    // alone and does not create a starting list.
    list.Shuffle();
    EXPECT_EQ(*list.Value(), (Strings{"a"}));
    EXPECT_EQ(list.InitialValue(), nullptr);
}

}  // namespace
