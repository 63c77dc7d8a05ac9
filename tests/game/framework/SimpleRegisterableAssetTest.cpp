/*
 * Pins down how SimpleRegisterableAsset variables store, compare, notify, log and reset, across
 * several value types. An assignment stores the new and the previous value; then, if the value
 * counts as changed or triggerIfSameValue is set, it runs the callbacks and last writes the log
 * line when logOnChange asks for it. Enabling an asset assigns its initial value through the same
 * path. Tests create assets with an init function, subscribe, assign, and compare what was heard
 * or logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/CameraVariable.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/ObjectPoolControllerContainerVariable.h"
#include "game/framework/RectVariable.h"
#include "game/framework/SceneObjectVariable.h"
#include "game/framework/Vector3Variable.h"

using namespace engine;
using namespace game;

namespace {

// A key asset with no value of its own, as the game states are.
struct StateAsset : Asset {};
struct StateVariable : SimpleRegisterableAsset<Ref<StateAsset>> {};

struct SimpleRegisterableAssetTest : ::testing::Test {
    World world;

    // Holds `from`, is assigned `to`: how many notifications does that give?
    template <class V>
    int Notifications(const typename V::ValueType& from, const typename V::ValueType& to,
                      bool triggerIfSameValue = false) {
        // The init function sets `from` as the initial value, so the variable already holds it
        // when the callback is added; the count therefore covers the one SetValue below and not
        // the creation.
        auto& v = world.CreateAsset<V>("V", [&](V& a) {
            a.initialValue = from;
            a.triggerIfSameValue = triggerIfSameValue;
        });
        int count = 0;
        v.AddOnChangeCallback(&count, [&] { ++count; });
        v.SetValue(to);
        return count;
    }

    template <class T>
    struct Case {
        const char* what;
        T from, to;
        bool notifies;
    };
    // Each case runs on two assets, first with the comparison deciding, then with
    // triggerIfSameValue, where the result must be one notification whatever the table says.
    template <class V>
    void Check(const std::vector<Case<typename V::ValueType>>& cases) {
        for (auto& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(Notifications<V>(c.from, c.to), c.notifies ? 1 : 0);
            EXPECT_EQ(Notifications<V>(c.from, c.to, true), 1) << "triggerIfSameValue always notifies";
        }
    }
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(SimpleRegisterableAssetTest, FloatEquality) {
    // A plain == would call NaN over NaN a change, and a comparison of bits would call -0 over 0
    // one; the table rules out both. nextafter gives the very next float, so a comparison with a
    // tolerance fails the last row.
    Check<FloatVariable>({
        {"same number", 1.5f, 1.5f, false},
        {"other number", 1.5f, 2.f, true},
        {"NaN over NaN", kNaN, kNaN, false},
        {"NaN over a number", 1.f, kNaN, true},
        {"a number over NaN", kNaN, 1.f, true},
        {"negative zero equals zero", 0.f, -0.f, false},
        {"infinity over infinity", kInf, kInf, false},
        {"next float up", 1.f, std::nextafter(1.f, 2.f), true},
    });
}

TEST_F(SimpleRegisterableAssetTest, IntAndBoolEquality) {
    Check<IntVariable>({{"same", 3, 3, false}, {"other", 3, 4, true}, {"sign", 3, -3, true}});
    Check<BoolVariable>({{"same", true, true, false}, {"other", false, true, true}});
}

// Exact bits: no tolerance, not even the engine's 1e-10 squared distance.
TEST_F(SimpleRegisterableAssetTest, VectorAndRectangleEqualityIsExact) {
    const float oneUp = std::nextafter(1.f, 2.f);
    // The last row is off by 1e-6 in y, a squared distance of 1e-12. That is below the engine's
    // 1e-10, so the engine's own tolerance would hide the change, yet a notification is expected.
    Check<Vector3Variable>({
        {"same", {1, 2, 3}, {1, 2, 3}, false},
        {"last bit of x", {1, 2, 3}, {oneUp, 2, 3}, true},
        {"last bit of z", {3, 2, 1}, {3, 2, oneUp}, true},
        {"within the engine's vector tolerance", {0, 0, 0}, {0, 1e-6f, 0}, true},
    });
    Check<RectVariable>({
        {"same", {1, 2, 3, 4}, {1, 2, 3, 4}, false},
        {"last bit of height", {1, 2, 3, 1}, {1, 2, 3, oneUp}, true},
        {"last bit of x", {1, 2, 3, 4}, {oneUp, 2, 3, 4}, true},
    });
}

// References are equal only when both are set and name the same object.
TEST_F(SimpleRegisterableAssetTest, ReferenceEquality) {
    Ref<SceneObject> a = world.CreateObject("A");
    Ref<SceneObject> b = world.CreateObject("B");
    // An empty reference equals nothing, not even another empty one, so clearing a variable that
    // is already clear still notifies. A callback that clears its own variable without a condition
    // would therefore trigger itself again.
    Check<SceneObjectVariable>({
        {"same object", a, a, false},
        {"other object", a, b, true},
        {"empty over empty", {}, {}, true},
        {"empty over an object", a, {}, true},
        {"an object over empty", {}, a, true},
    });
    auto& menu = world.CreateAsset<StateAsset>("Menu");
    auto& inGame = world.CreateAsset<StateAsset>("InGame");
    Check<StateVariable>({
        {"same state", &menu, &menu, false},
        {"other state", &menu, &inGame, true},
        {"no state over no state", {}, {}, true},
    });
    // Variables whose referenced type is only forward-declared here.
    Check<CameraVariable>({{"no camera over no camera", {}, {}, true}});
    Check<ObjectPoolControllerContainerVariable>({{"no pool over no pool", {}, {}, true}});
}

TEST_F(SimpleRegisterableAssetTest, ADestroyedObjectReadsAsEmpty) {
    auto& object = world.CreateObject("Player");
    auto& v = world.CreateAsset<SceneObjectVariable>("Player", [&](auto& a) { a.initialValue = &object; });
    int count = 0;
    v.AddOnChangeCallback(&count, [&] { ++count; });
    world.DestroyImmediate(object);
    EXPECT_FALSE(v.Value());
    // Empty over a destroyed object counts as empty over empty, which notifies. That is the single
    // call counted, so the destruction itself told nobody.
    v.SetValue({});
    EXPECT_EQ(count, 1);
}

TEST_F(SimpleRegisterableAssetTest, AssignmentStoresBothValuesEvenWithoutAChange) {
    auto& v = world.CreateAsset<IntVariable>("V", [](IntVariable& a) { a.initialValue = 3; });
    int count = 0;
    v.AddOnChangeCallback(&count, [&] { ++count; });
    EXPECT_EQ(v.PreviousValue(), 0);  // what the stored asset held before its reset

    v.SetValue(5);
    EXPECT_EQ(v.Value(), 5);
    EXPECT_EQ(v.PreviousValue(), 3);

    // 5 over 5 tells nobody, but the previous value still moves on from 3 to 5.
    v.SetValue(5);
    EXPECT_EQ(v.PreviousValue(), 5);
    EXPECT_EQ(count, 1);

    // UpdateValue behaves as SetValue does here: 5 becomes the previous value and the callback
    // runs.
    v.UpdateValue(6);
    EXPECT_EQ(v.PreviousValue(), 5);
    EXPECT_EQ(v.Value(), 6);
    EXPECT_EQ(count, 2);
}

TEST_F(SimpleRegisterableAssetTest, CallbacksReadTheNewAndPreviousValues) {
    auto& v = world.CreateAsset<IntVariable>("V", [](IntVariable& a) { a.initialValue = 1; });
    int seen = 0, seenPrevious = 0;
    // Callbacks get no arguments and read the variable instead, so both values have to be stored
    // before the first callback runs.
    v.AddOnChangeCallback(&seen, [&] {
        seen = v.Value();
        seenPrevious = v.PreviousValue();
    });
    v.SetValue(2);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(seenPrevious, 1);
}

TEST_F(SimpleRegisterableAssetTest, EnablingResetsThroughTheSetter) {
    auto& v = world.CreateAsset<IntVariable>("V", [](IntVariable& a) { a.initialValue = 2; });
    int count = 0;
    v.AddOnChangeCallback(&count, [&] { ++count; });

    v.SetInitialValue(7);  // takes effect at the next enabling only
    EXPECT_EQ(v.Value(), 2);
    EXPECT_EQ(v.InitialValue(), 7);
    EXPECT_EQ(count, 0);

    v.SetValue(4);
    // Reloading enables the asset again, which assigns the initial 7 over the current 4. So 4
    // becomes the previous value, and the subscription survives the reload.
    world.ReloadAsset(v);
    EXPECT_EQ(v.Value(), 7);
    EXPECT_EQ(v.PreviousValue(), 4);
    EXPECT_EQ(count, 2);  // the assignment, then the reset (subscribers already there are told)

    world.ReloadAsset(v);  // 7 over 7: not a change
    EXPECT_EQ(count, 2);
}

TEST_F(SimpleRegisterableAssetTest, LogLineAfterTheCallbacks) {
    LogCapture log;
    auto& v = world.CreateAsset<IntVariable>("CurrentLevel", [](IntVariable& a) {
        a.initialValue = 3;
        a.logOnChange = true;
        a.triggerIfSameValue = true;
    });
    v.AddOnChangeCallback(&log, [] { Log::Info("callback"); });
    // Drops anything logged while the asset was created, so the lines below come from the two
    // assignments alone.
    log.Clear();
    v.SetValue(3);
    v.SetValue(4);
    EXPECT_EQ(log.Texts("info"), (std::vector<std::string>{"callback", "CurrentLevel changed to 3", "callback",
                                                           "CurrentLevel changed to 4"}));
}

// A callback that assigns again during a notification: each assignment's log line names
// the value that assignment gave, the inner line coming first.
TEST_F(SimpleRegisterableAssetTest, ALogLineNamesItsOwnAssignmentsValue) {
    struct Case {
        const char* what;
        int assigned;     // the outer assignment, from 0
        int reassigned;   // what the callback assigns when it sees `assigned`
        std::vector<std::string> lines;
        int finalValue;
    };
    const Case cases[] = {
        {"the callback assigns another value", 5, 7, {"Clamp changed to 7", "Clamp changed to 5"}, 7},
        {"the callback puts the old value back", 5, 0, {"Clamp changed to 0", "Clamp changed to 5"}, 0},
        {"the callback assigns the same value: no inner notification", 5, 5, {"Clamp changed to 5"}, 5},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto& v = world.CreateAsset<IntVariable>("Clamp", [](IntVariable& a) { a.logOnChange = true; });
        // In the first case SetValue(5) stores 5 and runs the callback, which calls SetValue(7).
        // That stores 7, runs the callback again, where 7 != 5 ends the nesting, and logs 7. Back
        // outside, the outer call logs 5 although the variable now holds 7. In the third case 5
        // over 5 is no change, so the nesting stops there with one line.
        v.AddOnChangeCallback(&log, [&v, &c] {
            if (v.Value() == c.assigned) v.SetValue(c.reassigned);
        });
        log.Clear();
        v.SetValue(c.assigned);
        EXPECT_EQ(log.Texts("info"), c.lines) << c.what;
        EXPECT_EQ(v.Value(), c.finalValue) << c.what;
    }
}

TEST_F(SimpleRegisterableAssetTest, NoLogLineWithoutAChangeOrWithoutTheFlag) {
    LogCapture log;
    // One variable changes but lacks the flag; the other has the flag but is given the 1 it
    // already holds.
    auto& quiet = world.CreateAsset<IntVariable>("Quiet", [](IntVariable& a) { a.initialValue = 1; });
    auto& loud = world.CreateAsset<IntVariable>("Loud", [](IntVariable& a) {
        a.initialValue = 1;
        a.logOnChange = true;
    });
    log.Clear();
    quiet.SetValue(2);
    loud.SetValue(1);
    EXPECT_TRUE(log.Texts().empty());
}

// Each value type's text form in the log line.
TEST_F(SimpleRegisterableAssetTest, LogLineTextForms) {
    LogCapture log;
    auto& player = world.CreateObject("Player");
    auto& inGame = world.CreateAsset<StateAsset>("InGame");
    auto logged = [&](auto& variable, auto value) {
        variable.logOnChange = true;
        // A value may equal what the new variable already holds; this flag makes sure a line is
        // logged anyway.
        variable.triggerIfSameValue = true;
        log.Clear();
        variable.SetValue(value);
        auto texts = log.Texts("info");
        // back() on an empty list is undefined, so a missing line becomes a text that shows up in
        // the failure.
        return texts.empty() ? std::string("<none>") : texts.back();
    };
    EXPECT_EQ(logged(world.CreateAsset<IntVariable>("Level"), -4), "Level changed to -4");
    EXPECT_EQ(logged(world.CreateAsset<BoolVariable>("Sound"), true), "Sound changed to True");
    EXPECT_EQ(logged(world.CreateAsset<BoolVariable>("Sound"), false), "Sound changed to False");
    EXPECT_EQ(logged(world.CreateAsset<FloatVariable>("Weight"), 0.25f), "Weight changed to 0.25");
    // Six significant digits are kept, so 12345678 comes out rounded and in exponent form.
    EXPECT_EQ(logged(world.CreateAsset<FloatVariable>("Speed"), 12345678.f), "Speed changed to 1.23457e+07");
    EXPECT_EQ(logged(world.CreateAsset<Vector3Variable>("End"), Vec3(1.5f, 2, -3)), "End changed to (1.5, 2, -3)");
    EXPECT_EQ(logged(world.CreateAsset<RectVariable>("Size"), Rect{1, 2, 3, 4}),
              "Size changed to (x:1, y:2, width:3, height:4)");
    EXPECT_EQ(logged(world.CreateAsset<SceneObjectVariable>("Target"), Ref<SceneObject>(player)),
              "Target changed to Player (SceneObject)");
    // An empty reference adds no text, which leaves the line ending in the space after "to".
    EXPECT_EQ(logged(world.CreateAsset<SceneObjectVariable>("Target"), Ref<SceneObject>()), "Target changed to ");
    EXPECT_EQ(logged(world.CreateAsset<StateVariable>("State"), Ref<StateAsset>(inGame)),
              "State changed to InGame (StateAsset)");
    EXPECT_EQ(logged(world.CreateAsset<CameraVariable>("Camera"), Ref<Camera>()), "Camera changed to ");
}

// The value is stored before any callback runs; a failure ends the notification there.
TEST_F(SimpleRegisterableAssetTest, AFailingCallbackKeepsTheValueAndSkipsTheRest) {
    LogCapture log;
    auto& v = world.CreateAsset<IntVariable>("Coins", [](IntVariable& a) { a.logOnChange = true; });
    int later = 0;
    // Added before the counting callback, so its exception keeps that one from running.
    v.AddOnChangeCallback(&log, [] { throw Error("boom"); });
    v.AddOnChangeCallback(&later, [&] { ++later; });
    log.Clear();
    // The exception leaves SetValue, so the log line, which comes after the callbacks, is not
    // written either; 9 and the previous 0 are already stored.
    EXPECT_THROW(v.SetValue(9), Error);
    EXPECT_EQ(v.Value(), 9);
    EXPECT_EQ(v.PreviousValue(), 0);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(log.Contains("changed to"));
}

}  // namespace
