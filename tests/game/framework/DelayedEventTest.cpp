/*
 * Checks a record that runs its reaction at once or after a delay, which the world's tween service
 * counts. A case builds a record, invokes it, ticks the world and looks at `runs` or at a list of
 * lines. Records from `Counting` share `runs`, so it must be reset before another reaction is
 * awaited. The later cases pin down who owns what: a scheduled call keeps the reaction alive
 * without the record, follows a record that moves and ignores copies of it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/framework/DelayedEvent.h"
#include "game/framework/FloatVariable.h"

using namespace engine;
using namespace game;

namespace {

struct DelayedEventTest : ::testing::Test {
    World world;
    LogCapture logs;
    int runs = 0;
    std::vector<std::unique_ptr<DelayedEvent>> kept;  // records a case keeps alive

    // The reaction captures the fixture and not the record, so it stays valid wherever the
    // returned record is moved or copied.
    DelayedEvent Counting(Vec2 delay) {
        DelayedEvent d;
        d.delay = delay;
        d.callbackEvent.AddPersistentListener([this] { ++runs; });
        return d;
    }
    // Frames of `dt` until the reaction has run, at most `limit`; -1 if it never did.
    int FramesUntilRun(float dt, int limit = 20) {
        // Counted from 1, so a reaction in the first tick gives 1. `runs` must be 0 on entry, or
        // the first frame is reported whatever happened in it.
        for (int frame = 1; frame <= limit; ++frame) {
            world.Tick(dt);
            if (runs > 0) return frame;
        }
        return -1;
    }
};

TEST_F(DelayedEventTest, NoDelayRunsInsideInvoke) {
    // With a maximum of 0 or less the reaction runs at once and nothing is left pending, even when
    // the minimum is 0.5.
    const Vec2 ranges[] = {{0, 0}, {0.5f, 0}, {0.5f, -1}};  // only the maximum counts
    for (Vec2 range : ranges) {
        runs = 0;
        DelayedEvent d = Counting(range);
        d.Invoke();
        EXPECT_EQ(runs, 1) << math::ToString(range);
        EXPECT_FALSE(d.IsPending());
    }
}

TEST_F(DelayedEventTest, DelayCountsScaledOrUnscaledTime) {
    struct Case {
        const char* what;
        float delay;
        bool ignoreTimeScale;
        float timeScale;
        int frames;  // frames of 0.125 s until it runs, -1 for never
    };
    // A frame is 0.125, so a delay of 0.5 takes 4 frames at scale 1; at scale 0.5 a frame counts
    // 0.0625, which makes 8, and at 0 the delay never passes. Ignoring the scale gives 4 at scale
    // 0 as well as at 2. 0.5, 0.125 and 0.0625 are exact in binary, so these counts do not hang on
    // rounding.
    const Case cases[] = {
        {"scaled", 0.5f, false, 1, 4},
        {"scaled at half speed", 0.5f, false, 0.5f, 8},
        {"scaled with time stopped", 0.5f, false, 0, -1},
        {"unscaled with time stopped", 0.5f, true, 0, 4},
        {"unscaled at double speed", 0.5f, true, 2, 4},
        {"short delay waits for the next frame", 0.01f, false, 1, 1},
    };
    for (const Case& c : cases) {
        runs = 0;
        world.GetTime().SetTimeScale(c.timeScale);
        DelayedEvent d = Counting({c.delay, c.delay});
        d.ignoreTimeScale = c.ignoreTimeScale;
        d.Invoke();
        // Even the delay of 0.01, shorter than a frame, must not run inside Invoke.
        EXPECT_EQ(runs, 0) << c.what;
        EXPECT_EQ(FramesUntilRun(0.125f), c.frames) << c.what;
        // The row with scaled time stopped leaves its call pending; without this it would add to
        // `runs` in a later row.
        world.Tweens().KillAll();
    }
}

TEST_F(DelayedEventTest, RandomDelayIsDrawnFromTheSharedGeneratorWithinTheRange) {
    // The seed is set twice: once to learn which delay the generator gives, once so that Invoke
    // draws the same one. Nothing else may draw from the generator in between.
    Random::InitState(1234);
    const float expected = Random::Range(0.2f, 0.4f);
    Random::InitState(1234);
    DelayedEvent d = Counting({0.2f, 0.4f});
    d.Invoke();
    float elapsed = 0;
    // Steps of 1/64 add up without rounding, and the limit of 1 ends the loop if the reaction
    // never comes.
    while (runs == 0 && elapsed < 1) {
        world.Tick(1.0f / 64);
        elapsed += 1.0f / 64;
    }
    // The frame that ran the reaction ended at or after the drawn delay, and the frame before it
    // ended earlier. Hence the one frame of slack above 0.4 below.
    EXPECT_GE(elapsed, expected);
    EXPECT_LT(elapsed - 1.0f / 64, expected);
    EXPECT_GE(elapsed, 0.2f);
    EXPECT_LE(elapsed, 0.4f + 1.0f / 64);
}

TEST_F(DelayedEventTest, GetDelayStaysWithinItsRange) {
    DelayedEvent d = Counting({0.2f, 0.4f});
    for (int i = 0; i < 100; ++i) {
        const float s = d.GetDelay();
        EXPECT_GE(s, 0.2f);
        EXPECT_LE(s, 0.4f);
    }
}

TEST_F(DelayedEventTest, FloatVariableDelayGoesThroughTheTweenServiceEvenAtZero) {
    auto& delay = world.CreateAsset<FloatVariable>("Delay");
    DelayedEvent d = Counting({0, 0});
    d.useFloatVariable = true;
    d.delayVariable = &delay;
    d.Invoke();
    // The variable holds 0, yet the call waits for the next frame, whereas a zero delay from the
    // range runs inside Invoke.
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(FramesUntilRun(0.125f), 1);

    runs = 0;
    // 0.25 takes two frames of 0.125; the record's own range, still {0, 0}, plays no part.
    delay.SetValue(0.25f);
    EXPECT_FLOAT_EQ(d.GetDelay(), 0.25f);
    d.Invoke();
    EXPECT_EQ(FramesUntilRun(0.125f), 2);
}

TEST_F(DelayedEventTest, FloatVariableDelayWithoutVariableIsAnError) {
    DelayedEvent d = Counting({0, 0});
    // `delayVariable` stays null, so Invoke throws and the reaction does not run.
    d.useFloatVariable = true;
    try {
        d.Invoke();
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No delay variable found.");
    }
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayedEventTest, StopKillsOnlyTheHeldCall) {
    DelayedEvent d = Counting({0.25f, 0.25f});
    d.Stop();  // nothing pending: nothing happens
    d.Invoke();
    // The first call is now halfway through its 0.25. The second starts here and would be due at
    // 0.375.
    world.Tick(0.125f);
    d.Invoke();  // replaces the held handle; the first call still fires
    d.Stop();
    EXPECT_FALSE(d.IsPending());
    // The time reaches 0.25 and the first call fires: Stop could reach only the second one.
    world.Tick(0.125f);
    EXPECT_EQ(runs, 1);
    // These two ticks take the time to 0.75, well past the 0.375 at which the second call was due.
    world.Tick(0.25f);
    world.Tick(0.25f);
    EXPECT_EQ(runs, 1) << "the second call was killed without running";
}

// The pending call runs the reaction as it stands when the call fires, not as it stood
// when the call was scheduled.
TEST_F(DelayedEventTest, ThePendingCallRunsTheReactionAsItStandsWhenItFires) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        // Between Invoke and the firing; `d` is the record that was invoked.
        std::function<void(DelayedEvent& d, Lines& out, std::unique_ptr<DelayedEvent>& holder)> meanwhile;
        Lines ran;
    };
    // Each row starts from a record with one wired and one runtime listener and changes something
    // while the call is pending.
    const Case cases[] = {
        {"a listener added meanwhile runs",
         [](DelayedEvent& d, Lines& out, auto&) { d.callbackEvent.AddListener(&out, [&out] { out.push_back("late"); }); },
         {"wired", "runtime", "late"}},
        {"a listener removed meanwhile does not",
         [](DelayedEvent& d, Lines&, auto&) { d.callbackEvent.RemoveListener(&d); },
         {"wired"}},
        {"a listener whose object is destroyed meanwhile is skipped",
         [this](DelayedEvent& d, Lines& out, auto&) {
             SceneObject& o = world.CreateObject("Listener");
             // The last argument ties the listener to the object; destroying the object is what
             // silences it, with no RemoveListener.
             d.callbackEvent.AddListener(&o, [&out] { out.push_back("destroyed"); }, &o);
             world.DestroyImmediate(o);
         },
         {"wired", "runtime"}},
        {"a record moved meanwhile fires its new place's reaction",
         [](DelayedEvent&, Lines& out, std::unique_ptr<DelayedEvent>& holder) {
             // The record changes its address while the call is pending. The listener is added
             // after the move, so the call has to find the record's new place to run it.
             auto moved = std::make_unique<DelayedEvent>(std::move(*holder));
             moved->callbackEvent.AddListener(&out, [&out] { out.push_back("after the move"); });
             holder = std::move(moved);
         },
         {"wired", "runtime", "after the move"}},
        {"a copy made meanwhile is a record of its own",
         [this](DelayedEvent& d, Lines& out, auto&) {
             // `kept` holds the copy beyond this function, so it is alive when the call fires: it
             // stays silent because it is a separate record, not because it is gone.
             kept.push_back(std::make_unique<DelayedEvent>(d));
             kept.back()->callbackEvent.AddListener(&out, [&out] { out.push_back("copy"); });
         },
         {"wired", "runtime"}},
        {"a record gone meanwhile leaves the reaction it held",
         [](DelayedEvent& d, Lines& out, std::unique_ptr<DelayedEvent>& holder) {
             d.callbackEvent.AddListener(&out, [&out] { out.push_back("before it went"); });
             // From here `d` refers to a destroyed record and must not be used.
             holder.reset();
         },
         {"wired", "runtime", "before it went"}},
    };
    for (const Case& c : cases) {
        Lines out;
        auto holder = std::make_unique<DelayedEvent>();
        holder->delay = {0.25f, 0.25f};
        holder->callbackEvent.AddPersistentListener([&out] { out.push_back("wired"); });
        // The record's own address is the key, which lets the removing row find this listener
        // through `&d`.
        holder->callbackEvent.AddListener(holder.get(), [&out] { out.push_back("runtime"); });
        holder->Invoke();
        // `*holder` and `holder` name the same record twice: most rows need only the record, but
        // moving or dropping it needs its owner.
        c.meanwhile(*holder, out, holder);
        world.Tick(0.25f);
        EXPECT_EQ(out, c.ran) << c.what;
        world.Tweens().KillAll();
    }
}

TEST_F(DelayedEventTest, EveryPendingCallOfARecordFiresItsCurrentReaction) {
    std::vector<std::string> out;
    DelayedEvent d;
    d.delay = {0.25f, 0.25f};
    d.callbackEvent.AddListener(&out, [&out] { out.push_back("first"); });
    d.Invoke();
    world.Tick(0.125f);
    d.Invoke();
    // Two calls are pending now, due at 0.25 and 0.375. Both were scheduled while the reaction was
    // "first", and both must run "second".
    d.callbackEvent.RemoveListener(&out);
    d.callbackEvent.AddListener(&out, [&out] { out.push_back("second"); });
    world.Tick(0.125f);
    world.Tick(0.125f);
    EXPECT_EQ(out, (std::vector<std::string>{"second", "second"}));
}

TEST_F(DelayedEventTest, PendingCallOutlivesItsRecord) {
    auto d = std::make_unique<DelayedEvent>(Counting({0.25f, 0.25f}));
    d->Invoke();
    d.reset();
    world.Tick(0.25f);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedEventTest, ConstructorsSetTheRangeAndLeaveTheRestClear) {
    Event<> e;
    e.AddPersistentListener([this] { ++runs; });
    // A single number sets both ends of the range, so the delay is fixed.
    DelayedEvent one(e, 0.3f);
    DelayedEvent two(e, Vec2(0.1f, 0.2f));
    EXPECT_EQ(one.delay, Vec2(0.3f, 0.3f));
    EXPECT_EQ(two.delay, Vec2(0.1f, 0.2f));
    for (const DelayedEvent* d : {&one, &two}) {
        EXPECT_FALSE(d->useFloatVariable);
        EXPECT_FALSE(d->ignoreTimeScale);
        EXPECT_EQ(d->delayVariable, nullptr);
    }
    one.Invoke();
    // 0.3 lies between the second frame, which ends at 0.25, and the third, which ends at 0.375.
    EXPECT_EQ(FramesUntilRun(0.125f), 3) << "the given event is the reaction";
}

TEST_F(DelayedEventTest, FailingReactionIsLoggedAndTheFrameGoesOn) {
    DelayedEvent d = Counting({0.125f, 0.125f});
    // Added after the counting listener, so `runs` is already 1 when this one throws. The error
    // must not leave Tick, or the checks below would not be reached.
    d.callbackEvent.AddListener(nullptr, [] { throw Error("reaction failed"); });
    d.Invoke();
    world.Tick(0.125f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(logs.Contains("reaction failed"));
}

}  // namespace
