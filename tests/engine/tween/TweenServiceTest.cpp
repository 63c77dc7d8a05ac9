#include "engine/tween/TweenService.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Dummy : Object {};

// A float behind a getter and a setter that counts its writes.
struct Probe {
    float value = 0;
    // Shows whether the setter ran at all, which the value alone cannot when the same number is
    // written again.
    int writes = 0;
    // Both closures hold this, so a Probe must stay at its address and outlive the tweens that use
    // it.
    std::function<float()> Get() {
        return [this] { return value; };
    }
    std::function<void(float)> Set() {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
};

class TweenServiceTest : public ::testing::Test {
protected:
    // Exact binary fractions, so sums of steps land on the durations exactly.
    void Step(int frames, float dt) {
        for (int i = 0; i < frames; ++i) tweens.Advance(dt, dt);
    }
    // Linear easing makes the expected value a plain share of the way, which keeps the numbers in
    // the tests easy to follow.
    Tween Linear(Probe& p, float end, float duration) {
        return tweens.To(p.Get(), p.Set(), end, duration).SetEase(Ease::Linear);
    }

    TweenService tweens;
    Probe probe;
};

TEST_F(TweenServiceTest, ReachesTheEndValueOnTheFrameThatCrossesTheDuration) {
    int completed = 0;
    Tween t = Linear(probe, 1.f, 1.f).OnComplete([&] { ++completed; });
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.f};
    for (float v : expected) {
        EXPECT_EQ(completed, 0);
        Step(1, 0.25f);
        EXPECT_FLOAT_EQ(probe.value, v);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());

    // Overshooting frame: set to exactly the end value.
    Probe other;
    // Two frames add up to 0.5 s against a duration of 0.3 s, so the progress has to stop at 1 for
    // the value to be exactly 3.
    Linear(other, 3.f, 0.3f);
    Step(1, 0.25f);
    Step(1, 0.25f);
    EXPECT_EQ(other.value, 3.f);

    // Three more frames must add no write and no second OnComplete once the tween is over.
    const int writes = probe.writes;
    Step(3, 0.25f);
    EXPECT_EQ(probe.writes, writes);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenServiceTest, StartValueIsReadWhenTheTweenStarts) {
    probe.value = 10;
    Linear(probe, 20.f, 1.f).SetDelay(0.5f);
    probe.value = 12;  // changed before the delay is over
    // The delay ends exactly on this frame, and only now is the start read: 12, not 10. Half of
    // the way from 12 to 20 then gives 16.
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(probe.value, 12.f);
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(probe.value, 16.f);
}

TEST_F(TweenServiceTest, DefaultEaseIsOutQuad) {
    tweens.To(probe.Get(), probe.Set(), 1.f, 1.f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(probe.value, 0.75f);
}

TEST_F(TweenServiceTest, ScaledUnscaledAndWhilePausedTime) {
    enum class Kind { SCALED, UNSCALED, WHILE_PAUSED };
    struct Case {
        Kind kind;
        float scaledDt, unscaledDt, realDt, expected;
    };
    const Case cases[] = {
        {Kind::SCALED, 0.25f, 0.5f, 0.5f, 0.25f},
        {Kind::UNSCALED, 0.25f, 0.5f, 0.5f, 0.5f},
        {Kind::SCALED, 0.f, 0.5f, 0.5f, 0.f},  // time scale 0 stops scaled tweens
        {Kind::UNSCALED, 0.f, 0.5f, 0.5f, 0.5f},
        // A paused game: no scaled time, no unscaled time of play; only the interface runs.
        {Kind::SCALED, 0.f, 0.f, 0.5f, 0.f},
        {Kind::UNSCALED, 0.f, 0.f, 0.5f, 0.f},
        {Kind::WHILE_PAUSED, 0.f, 0.f, 0.5f, 0.5f},
        {Kind::WHILE_PAUSED, 0.25f, 0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        Probe p;
        Tween t = tweens.To(p.Get(), p.Set(), 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(c.kind == Kind::UNSCALED);
        if (c.kind == Kind::WHILE_PAUSED) t.SetRunWhilePaused();
        tweens.Advance(c.scaledDt, c.unscaledDt, c.realDt);
        EXPECT_FLOAT_EQ(p.value, c.expected) << "kind " << static_cast<int>(c.kind) << " scaled dt " << c.scaledDt
                                             << " unscaled dt " << c.unscaledDt;
        tweens.KillAll();
    }
}

TEST_F(TweenServiceTest, DelayLeftoverCarriesIntoTheTween) {
    int started = 0;
    Tween t = Linear(probe, 1.f, 1.f).SetDelay(0.25f).OnStart([&] { ++started; });
    Step(1, 0.125f);
    EXPECT_EQ(probe.writes, 0);
    EXPECT_EQ(started, 0);
    // Waiting out a delay counts as playing, although OnStart has not fired and nothing has been
    // written.
    EXPECT_TRUE(t.IsPlaying());
    Step(1, 0.375f);  // 0.125 left of the delay, 0.25 into the tween
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(probe.value, 0.25f);
    // Elapsed leaves the delay out: 0.5 s have passed, of which 0.25 belong to the tween.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    Step(1, 0.75f);
    EXPECT_EQ(probe.value, 1.f);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenServiceTest, ZeroDurationCompletesOnTheNextAdvance) {
    int completed = 0;
    Linear(probe, 5.f, 0.f).OnComplete([&] { ++completed; });
    EXPECT_EQ(probe.writes, 0);
    // Creating the tween writes nothing. An Advance of 0 s is enough to finish it, so it does not
    // depend on time moving.
    tweens.Advance(0.f, 0.f);
    EXPECT_EQ(probe.value, 5.f);
    EXPECT_EQ(completed, 1);
}

// The values expected at 0.5, 1.5 and 2 s for two loops of 1 s. At 1 s every loop type stands at
// 1, so the test checks that directly.
struct LoopCase {
    LoopType type;
    float atHalf, atOneAndHalf, atEnd;
};

class TweenLoopTest : public TweenServiceTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, TwoLoopsFromZeroToOne) {
    const LoopCase c = GetParam();
    int steps = 0, completed = 0;
    Tween t = Linear(probe, 1.f, 1.f)
                  .SetLoops(2, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completed; });
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(probe.value, c.atHalf);
    EXPECT_EQ(steps, 0);
    Step(1, 0.5f);  // exactly the end of the first loop: its end value, and its step is done
    EXPECT_EQ(probe.value, 1.f);
    EXPECT_EQ(steps, 1);
    // At 1.5 s Restart is half way up again, Yoyo is half way back, and Incremental has added 0.5
    // to the 1 gained in the first loop.
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(probe.value, c.atOneAndHalf);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(t.CompletedLoops(), 1);
    // With false, Elapsed gives the time within the current loop, 1.5 - 1 = 0.5, while Duration
    // spans both loops.
    EXPECT_FLOAT_EQ(t.Elapsed(false), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 2.f);
    EXPECT_EQ(completed, 0);
    Step(1, 0.5f);
    EXPECT_EQ(probe.value, c.atEnd);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

// Restart and Yoyo agree at both half-way points, so only the end value, 1 against 0, tells them
// apart.
INSTANTIATE_TEST_SUITE_P(LoopTypes, TweenLoopTest,
                         ::testing::Values(LoopCase{LoopType::Restart, 0.5f, 0.5f, 1.f},
                                           LoopCase{LoopType::Yoyo, 0.5f, 0.5f, 0.f},
                                           LoopCase{LoopType::Incremental, 0.5f, 1.5f, 2.f}));

TEST_F(TweenServiceTest, YoyoMirrorsTheEaseOnTheWayBack) {
    Tween t = tweens.To(probe.Get(), probe.Set(), 1.f, 1.f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Step(1, 0.25f);
    const float out = probe.value;
    // At 1.75 s the way back has 0.25 left, so the value must be InQuad(0.25) = 0.0625 again.
    // Easing the way back afresh would give 1 - 0.75 * 0.75 = 0.4375.
    Step(6, 0.25f);  // 0.25 s before the end of the way back
    EXPECT_FLOAT_EQ(probe.value, out);
}

TEST_F(TweenServiceTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
    int completed = 0;
    Tween t = Linear(probe, 1.f, 0.5f).SetLoops(-1).OnComplete([&] { ++completed; });
    // 41 * 0.125 = 5.125 s, which is 10.25 loops of 0.5 s.
    Step(41, 0.125f);  // ten loops and a quarter
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.CompletedLoops(), 10);
    EXPECT_TRUE(std::isinf(t.Duration()));
    // With no last loop to jump to, completing lands on the end value of the loop in progress.
    t.Complete();
    EXPECT_EQ(probe.value, 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenServiceTest, RelativeAndFrom) {
    probe.value = 2;
    // The end value is an offset here: starting from 2, the tween ends at 2 + 3 = 5.
    Linear(probe, 3.f, 1.f).SetRelative();
    Step(1, 1.f);
    EXPECT_EQ(probe.value, 5.f);

    // From: jumps to the given value at once, then runs back to where it was.
    probe.value = 5;
    // The write happens in the call itself, before any Advance. The tween then runs from 1 to 5,
    // which puts its middle at 3.
    Linear(probe, 1.f, 1.f).From();
    EXPECT_EQ(probe.value, 1.f);
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(probe.value, 3.f);
    Step(1, 0.5f);
    EXPECT_EQ(probe.value, 5.f);

    probe.value = 5;
    // With true, the given value is an offset from the current one, so the jump goes to 5 + 1 = 6
    // and the tween returns to 5.
    Linear(probe, 1.f, 1.f).From(true);
    EXPECT_EQ(probe.value, 6.f);
    Step(1, 1.f);
    EXPECT_EQ(probe.value, 5.f);
}

TEST_F(TweenServiceTest, FloatHandsEachValueToItsCallback) {
    std::vector<float> seen;
    tweens.Float(0.f, 12.f, 1.f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    // The callback gets one value per frame and no extra call with the start value 0.
    Step(4, 0.25f);
    EXPECT_EQ(seen, (std::vector<float>{3.f, 6.f, 9.f, 12.f}));
}

TEST_F(TweenServiceTest, CustomCurveEase) {
    Tween t = tweens.To(probe.Get(), probe.Set(), 10.f, 1.f).SetEase([](float p) { return p * p * p; });
    // The curve gives 0.5 cubed = 0.125, and 0.125 of the way from 0 to 10 is 1.25.
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(probe.value, 1.25f);
}

TEST_F(TweenServiceTest, KillStopsWithoutCompleting) {
    int completed = 0, killed = 0;
    Tween t = Linear(probe, 1.f, 1.f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Step(1, 0.25f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(killed, 1);
    const int writes = probe.writes;
    Step(8, 0.25f);
    EXPECT_EQ(probe.writes, writes);
    EXPECT_FLOAT_EQ(probe.value, 0.25f);
    EXPECT_EQ(completed, 0);
    t.Kill();  // a second kill does nothing
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenServiceTest, KillWithCompleteAndCompleteJumpToTheEnd) {
    for (bool viaKill : {false, true}) {
        Probe p;
        std::vector<std::string> calls;
        Tween t = Linear(p, 4.f, 1.f)
                      .OnUpdate([&] { calls.push_back("update"); })
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
        Step(1, 0.25f);
        // Drops the update of the first frame, so that the list holds only what the jump to the
        // end causes.
        calls.clear();
        if (viaKill)
            t.Kill(true);
        else
            t.Complete();
        EXPECT_EQ(p.value, 4.f);
        // Both ways give the same calls in the same order. OnKill also follows a normal
        // completion, so it works as the last call of a tween that ends this way.
        EXPECT_EQ(calls, (std::vector<std::string>{"update", "complete", "kill"}));
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenServiceTest, CompleteBeforeStartReadsTheStartAndLands) {
    probe.value = 1;
    Tween t = Linear(probe, 2.f, 1.f).SetRelative().SetDelay(3.f);
    // Completing skips the 3 s delay but still has to read the start first, since a relative end
    // needs it: 1 + 2 = 3.
    t.Complete();
    EXPECT_EQ(probe.value, 3.f);
}

TEST_F(TweenServiceTest, PauseAndPlay) {
    Tween t = Linear(probe, 1.f, 1.f);
    Step(1, 0.25f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // The paused second is not made up later: after Play the tween goes on from 0.25 to 0.5.
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(probe.value, 0.25f);
    t.Play();
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(probe.value, 0.5f);
}

TEST_F(TweenServiceTest, EmptyHandlesAreSafe) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    // The setters on an empty handle do nothing and still return a handle, so a chain of calls
    // needs no check in between.
    none.SetEase(Ease::OutBack).SetDelay(1).SetLoops(3).OnComplete([] {}).Append(none);
    none.Kill();
    none.Complete();
    none.Pause();
    EXPECT_EQ(none.Duration(), 0.f);

    Tween finished = Linear(probe, 1.f, 0.25f);
    Step(1, 0.25f);
    EXPECT_FALSE(finished.IsActive());
    finished.SetDelay(5).Kill();
    finished.Complete();

    // A handle that outlives its service.
    Tween orphan;
    {
        // The service dies at the end of this block while the handle lives on, and the handle must
        // then read as empty.
        TweenService other;
        orphan = other.To(probe.Get(), probe.Set(), 1.f, 1.f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill();
}

TEST_F(TweenServiceTest, HandleOfAReusedRecordStaysEmpty) {
    // With room for a single tween, the second one has to take over the record of the first.
    TweenService small(1, 1);
    Tween first = small.To(probe.Get(), probe.Set(), 1.f, 0.f);
    small.Advance(0, 0);
    EXPECT_FALSE(first.IsActive());
    Probe other;
    Tween second = small.To(other.Get(), other.Set(), 1.f, 1.f);  // same record, new generation
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // The old handle points at a record that is in use again, so without the generation check this
    // would kill the second tween.
    first.Kill();
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
}

TEST_F(TweenServiceTest, KillingFromItsOwnCallbackStopsAtOnce) {
    // Declared before the tween is made, so that the callback can refer to its own handle.
    Tween t;
    int updates = 0;
    t = Linear(probe, 1.f, 1.f).OnUpdate([&] {
        ++updates;
        t.Kill();
    });
    int completed = 0;
    t.OnComplete([&] { ++completed; });
    Step(3, 0.25f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(probe.writes, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenServiceTest, KillingALaterTweenFromACallbackSkipsItThisFrame) {
    Probe second;
    Tween victim;
    // The victim is assigned only after this line. The capture is by reference, so the callback
    // sees the later handle when it runs.
    Linear(probe, 1.f, 1.f).OnUpdate([&] { victim.Kill(); });
    victim = Linear(second, 1.f, 1.f);
    Step(1, 0.25f);
    // The victim was created second and would have been written later in the same Advance, so no
    // write shows that it was skipped.
    EXPECT_EQ(second.writes, 0);
    EXPECT_FALSE(victim.IsActive());
}

TEST_F(TweenServiceTest, TweenCreatedInACallbackStartsOnTheNextAdvance) {
    Probe later;
    Tween created;
    Linear(probe, 1.f, 0.25f).OnComplete([&] { created = Linear(later, 1.f, 1.f); });
    // The new tween gets nothing of the frame that created it, so its first write, 0.25, comes
    // with the next one.
    Step(1, 0.25f);
    EXPECT_TRUE(created.IsActive());
    EXPECT_EQ(later.writes, 0);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(later.value, 0.25f);
}

TEST_F(TweenServiceTest, ReplacingItselfFromOnCompleteReusesNoLiveRecord) {
    // A self-repeating timer, as periodic checks are written: each call schedules the next.
    TweenService small(2, 1);
    int calls = 0;
    Tween timer;
    // The function captures itself by reference to schedule itself again, so it must stay alive as
    // long as the timer runs.
    std::function<void()> tick = [&] {
        ++calls;
        timer.Kill();  // already finished: a no-op
        timer = small.DelayedCall(0.25f, tick);
    };
    timer = small.DelayedCall(0.25f, tick);
    // 40 * 0.125 = 5 s, and a call every 0.25 s makes 20. The last of them leaves one more
    // waiting, which is the single active tween.
    for (int i = 0; i < 40; ++i) small.Advance(0.125f, 0.125f);
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(small.TweenCapacity(), 2);
    EXPECT_EQ(small.ActiveCount(), 1);
}

TEST_F(TweenServiceTest, LinkedObjectDestroyedMidTweenEndsItQuietly) {
    auto target = std::make_unique<Dummy>();
    int callbacks = 0;
    Tween t = Linear(probe, 1.f, 1.f)
                  .SetLink(*target)
                  .OnUpdate([&] { ++callbacks; })
                  .OnComplete([&] { ++callbacks; })
                  .OnKill([&] { ++callbacks; });
    Tween call = tweens.DelayedCall(0.5f, [&] { ++callbacks; }).SetLink(*target);
    // One OnUpdate is the only callback so far, as the delayed call is due at 0.5 s.
    Step(1, 0.25f);
    EXPECT_EQ(callbacks, 1);
    const int writes = probe.writes;
    target.reset();
    EXPECT_FALSE(t.IsActive()) << "reads empty as soon as it is next looked at";
    Step(8, 0.25f);
    EXPECT_EQ(probe.writes, writes);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(call.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenServiceTest, LinkedObjectDestroyedByTheSetterStopsTheCallbacks) {
    auto target = std::make_unique<Dummy>();
    int callbacks = 0;
    // The very first write destroys the linked object. That frame also spans the whole duration,
    // so both OnUpdate and OnComplete would follow if the link were not looked at again after the
    // setter.
    tweens.To(probe.Get(), [&](float) { target.reset(); }, 1.f, 0.25f)
        .SetLink(*target)
        .OnUpdate([&] { ++callbacks; })
        .OnComplete([&] { ++callbacks; });
    Step(1, 0.25f);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenServiceTest, ExceptionInACallbackIsLoggedAndKillsOnlyThatTween) {
    LogCapture log;
    Probe good;
    int kills = 0;
    Tween bad = Linear(probe, 1.f, 1.f).OnUpdate([] { throw Error("The tween broke."); }).OnKill([&] { ++kills; });
    Tween fine = Linear(good, 1.f, 1.f);
    Tween badSetter = tweens.To(probe.Get(), [](float) { throw std::runtime_error("Setter failed."); }, 1.f, 1.f);
    Step(1, 0.25f);
    // An Error and a standard exception are both logged by their message, in the order the tweens
    // were created.
    EXPECT_EQ(log.Texts("error"), (std::vector<std::string>{"The tween broke.", "Setter failed."}));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FALSE(badSetter.IsActive());
    // A tween that dies by an exception does not get its OnKill call.
    EXPECT_EQ(kills, 0);
    Step(3, 0.25f);
    EXPECT_EQ(good.value, 1.f);
    EXPECT_EQ(log.Texts("error").size(), 2u);
}

TEST_F(TweenServiceTest, ExceptionFromCompleteTravelsToTheCaller) {
    Tween t = Linear(probe, 1.f, 1.f).OnComplete([] { throw Error("Done badly."); });
    // Unlike in Advance, the exception is not swallowed and logged here but reaches whoever called
    // Complete. The tween is over all the same.
    EXPECT_THROW(t.Complete(), Error);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenServiceTest, DelayedCallsOnScaledAndUnscaledTime) {
    int scaled = 0, unscaled = 0, cancelled = 0;
    tweens.DelayedCall(0.5f, [&] { ++scaled; });
    tweens.DelayedCall(0.5f, [&] { ++unscaled; }, true);
    Tween c = tweens.DelayedCall(0.5f, [&] { ++cancelled; }, true);
    // Scaled time stands still for two frames while unscaled time adds up to 0.5 s. That fires one
    // unscaled call, and the other is cancelled half way.
    tweens.Advance(0.f, 0.25f);
    c.Kill();
    tweens.Advance(0.f, 0.25f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    tweens.Advance(0.25f, 0.25f);
    EXPECT_EQ(scaled, 0);
    tweens.Advance(0.25f, 0.25f);
    EXPECT_EQ(scaled, 1);
    Step(4, 0.25f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(cancelled, 0);

    int zero = 0;
    tweens.DelayedCall(0.f, [&] { ++zero; });
    EXPECT_EQ(zero, 0);
    tweens.Advance(0.f, 0.f);
    EXPECT_EQ(zero, 1);
}

// A delayed call skips the work of a tween while it waits: its delay, its start, its loops,
// an OnUpdate and a pause must still come on the frames a tween's would.
TEST_F(TweenServiceTest, DelayedCallsKeepTheirTimingWhileTheyWait) {
    struct Case {
        const char* name;
        float delay;
        int loops;
        bool onUpdate;
        int pausedAt;  // the frame on which it is paused for two frames, 0 for never
        // The expected log as pairs of frame number and event, so one string fixes both the order
        // and the timing.
        const char* events;
    };
    // Frames last 0.25 s, so a call after 0.5 s comes on frame 2. A 0.5 s delay moves its start to
    // frame 2 and the call to frame 4, two loops run the call only once after the second, and a
    // pause over frames 2 and 3 also moves it to frame 4.
    const Case cases[] = {
        {"plain", 0, 1, false, 0, "1 start, 2 step, 2 call, 2 complete, "},
        {"with a delay", 0.5f, 1, false, 0, "2 start, 4 step, 4 call, 4 complete, "},
        {"with two loops", 0, 2, false, 0, "1 start, 2 step, 4 step, 4 call, 4 complete, "},
        {"with an update", 0, 1, true, 0, "1 start, 1 update, 2 update, 2 step, 2 call, 2 complete, "},
        {"paused on its way", 0, 1, false, 2, "1 start, 4 step, 4 call, 4 complete, "},
    };
    for (const Case& c : cases) {
        std::string events;
        int frame = 0;
        auto note = [&](const char* what) { events += std::to_string(frame) + " " + what + ", "; };
        Tween t = tweens.DelayedCall(0.5f, [&] { note("call"); })
                      .SetDelay(c.delay)
                      .SetLoops(c.loops)
                      .OnStart([&] { note("start"); })
                      .OnStepComplete([&] { note("step"); })
                      .OnComplete([&] { note("complete"); });
        // Attached only where asked for, so that the other cases run with no OnUpdate at all.
        if (c.onUpdate) t.OnUpdate([&] { note("update"); });
        // Counts with the variable that note captured, so each event is logged under the frame
        // that is being advanced.
        for (frame = 1; frame <= 6; ++frame) {
            if (c.pausedAt > 0 && frame == c.pausedAt) t.Pause();
            if (c.pausedAt > 0 && frame == c.pausedAt + 2) t.Play();
            tweens.Advance(0.25f, 0.25f);
        }
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(tweens.ActiveCount(), 0) << c.name;
    }
}

TEST_F(TweenServiceTest, KillAllKillByIdAndActiveCount) {
    // Only the addresses serve as ids; the values are not used.
    int keyA = 0, keyB = 0;
    Probe a1, a2, b;
    int killedCallbacks = 0;
    Tween ta1 = Linear(a1, 1.f, 1.f).SetId(&keyA).OnKill([&] { ++killedCallbacks; });
    Tween ta2 = Linear(a2, 1.f, 1.f).SetId(&keyA);
    Tween tb = Linear(b, 1.f, 1.f).SetId(&keyB);
    Tween seq = tweens.Sequence().AppendInterval(1.f);
    EXPECT_EQ(tweens.ActiveCount(), 4);
    // A null id matches nothing, not even the sequence, which was given no id.
    EXPECT_EQ(tweens.Kill(nullptr), 0);
    EXPECT_EQ(tweens.Kill(&keyA), 2);
    EXPECT_EQ(killedCallbacks, 1);
    EXPECT_FALSE(ta1.IsActive());
    EXPECT_TRUE(tb.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 2);
    // With true, the tween is completed before it goes, so b lands on its end value.
    EXPECT_EQ(tweens.Kill(&keyB, true), 1);
    EXPECT_EQ(b.value, 1.f);
    EXPECT_EQ(tweens.KillAll(), 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenServiceTest, CapacitiesHoldInSteadyPlayAndGrowWithAWarning) {
    LogCapture log;
    TweenService pool(8, 2);
    // Sized up front, because the tweens keep pointers into the elements and a growing vector
    // would move them.
    std::vector<Probe> probes(8);
    // Many frames of short tweens and sequences, never more than the capacity at a time.
    for (int frame = 0; frame < 200; ++frame) {
        // A batch starts every 0.5 s and uses exactly 8 tweens, 6 free and 2 in a sequence. The
        // longest lasts 0.375 s, so a batch is over before the next one begins.
        if (frame % 4 == 0) {
            for (int i = 0; i < 6; ++i) pool.To(probes[i].Get(), probes[i].Set(), 1.f, 0.375f);
            pool.Sequence()
                .Append(pool.To(probes[6].Get(), probes[6].Set(), 1.f, 0.25f))
                .AppendCallback([] {})
                .Append(pool.To(probes[7].Get(), probes[7].Set(), 0.f, 0.125f));
        }
        pool.Advance(0.125f, 0.125f);
    }
    EXPECT_EQ(pool.TweenCapacity(), 8);
    EXPECT_EQ(pool.SequenceCapacity(), 2);
    EXPECT_TRUE(log.Texts("warning").empty());

    // The earlier batches have all ended, so eight of these fit and the ninth makes the pool
    // double, with a single warning.
    for (int i = 0; i < 9; ++i) pool.To(probes[0].Get(), probes[0].Set(), 1.f, 1.f);
    EXPECT_EQ(pool.TweenCapacity(), 16);
    EXPECT_EQ(log.Texts("warning"), (std::vector<std::string>{"Tween pool full: grew from 8 to 16 tweens"}));

    // Each capacity is handled on its own: 4 is below the present 16 and is ignored, while 10
    // raises the sequences from 2.
    pool.SetCapacity(4, 10);  // never shrinks
    EXPECT_EQ(pool.TweenCapacity(), 16);
    EXPECT_EQ(pool.SequenceCapacity(), 10);
}

// One test over every value type a tween can animate.
template <class T>
struct Values;
// Each specialization gives a start, an end, the value half way between them and a comparison with
// a small tolerance, so the test body needs to know nothing about the type.
template <>
struct Values<float> {
    static float A() { return 1.f; }
    static float B() { return 3.f; }
    static float Mid() { return 2.f; }
    static bool Near(float a, float b) { return std::abs(a - b) < 1e-5f; }
};
template <>
struct Values<Vec2> {
    static Vec2 A() { return {1, -2}; }
    static Vec2 B() { return {3, 2}; }
    static Vec2 Mid() { return {2, 0}; }
    static bool Near(Vec2 a, Vec2 b) { return glm::length(a - b) < 1e-5f; }
};
template <>
struct Values<Vec3> {
    static Vec3 A() { return {0, 1, 2}; }
    static Vec3 B() { return {4, 1, -2}; }
    static Vec3 Mid() { return {2, 1, 0}; }
    static bool Near(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-5f; }
};
// Alpha runs down while red and green run up, so a channel that is left out or handled differently
// would show.
template <>
struct Values<Color> {
    static Color A() { return {0, 0, 0, 1}; }
    static Color B() { return {1, 0.5f, 0, 0}; }
    static Color Mid() { return {0.5f, 0.25f, 0, 0.5f}; }
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) < 1e-5f;
    }
};
// A quaternion and its negative are the same rotation, so Near takes the absolute value of the dot
// product. For unit quaternions it is 1 when the rotations match.
template <>
struct Values<Quat> {
    static Quat A() { return math::Euler(0, 0, 0); }
    static Quat B() { return math::Euler(0, 90, 0); }
    static Quat Mid() { return math::Euler(0, 45, 0); }
    static bool Near(Quat a, Quat b) { return std::abs(std::abs(glm::dot(a, b)) - 1.f) < 1e-5f; }
};

template <class T>
class TweenValueTypeTest : public ::testing::Test {};
using ValueTypes = ::testing::Types<float, Vec2, Vec3, Color, Quat>;
TYPED_TEST_SUITE(TweenValueTypeTest, ValueTypes);

TYPED_TEST(TweenValueTypeTest, HalfWayAndExactlyAtTheEnd) {
    using V = Values<TypeParam>;
    TweenService tweens;
    TypeParam value = V::A();
    // The lambdas are wrapped in std::function to state the value type outright, since a bare
    // lambda does not have that type itself.
    tweens.To(std::function<TypeParam()>([&] { return value; }), std::function<void(TypeParam)>([&](TypeParam v) { value = v; }),
              V::B(), 1.f)
        .SetEase(Ease::Linear);
    tweens.Advance(0.5f, 0.5f);
    EXPECT_TRUE(V::Near(value, V::Mid()));
    tweens.Advance(0.5f, 0.5f);
    // The end is compared exactly, not with Near: the last write must be the end value itself and
    // not an interpolation that comes close to it.
    EXPECT_TRUE(value == V::B());
}

}  // namespace
}  // namespace engine
