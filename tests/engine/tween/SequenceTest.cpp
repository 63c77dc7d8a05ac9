/*
 * Plays sequences by feeding frame times to a TweenService by hand, then checks both the animated
 * floats and the order in which events came. Step builds a tween on one of the fixture's floats
 * and Mark builds a callback, and both append names to the same vector, so one list comparison
 * covers a whole run. The durations and frame times are binary fractions, which lets the playhead
 * land exactly on the boundaries between steps. The tests go from building a timeline through
 * loops and nesting to the ways a sequence can end early: by a kill, an error or the loss of its
 * linked object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenService.h"

namespace engine {
namespace {

struct Dummy : Object {};

// GoogleTest builds a new fixture for each test, so the floats start at 0 and the event list
// starts empty.
class SequenceTest : public ::testing::Test {
protected:
    // A linear float tween on `value` that logs "<name>:start" and "<name>:done".
    Tween Step(float& value, float end, float duration, const std::string& name) {
        // The float is captured by reference and must outlive the tween's playing. The name is
        // captured by copy, because the callbacks run long after the caller's temporary string is
        // gone.
        return tweens
            .To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { events.push_back(name + ":start"); })
            .OnComplete([this, name] { events.push_back(name + ":done"); });
    }
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { events.push_back(name); };
    }
    // Scaled and unscaled time get the same step here, so a test that must tell the two clocks
    // apart calls Advance itself.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) tweens.Advance(dt, dt);
    }

    TweenService tweens;
    std::vector<std::string> events;
    float a = 0, b = 0, c = 0;
};

TEST_F(SequenceTest, AppendsIntervalsCallbacksAndJoinsRunInTimelineOrder) {
    // The timeline is a at 0 to 0.25, "after-a" at 0.25, a gap up to 0.75, then b at 0.75 to 1.
    // Join puts c at b's start, so it runs from 0.75 to 0.875 and adds nothing to the total of 1
    // s.
    Tween seq = tweens.Sequence()
                    .Append(Step(a, 1.f, 0.25f, "a"))
                    .AppendCallback(Mark("after-a"))
                    .AppendInterval(0.5f)
                    .Append(Step(b, 1.f, 0.25f, "b"))
                    .Join(Step(c, 1.f, 0.125f, "c"))
                    .InsertCallback(0.125f, Mark("at-0.125"))
                    .OnComplete(Mark("sequence:done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);

    Frames(1, 0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "at-0.125"}));
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frames(1, 0.125f);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(events.back(), "after-a");
    // Four frames carry the playhead from 0.25 to exactly 0.75, the moment b begins, so b still
    // holds its start value.
    Frames(4, 0.125f);  // the interval: nothing moves
    EXPECT_EQ(b, 0.f);
    // At 0.875 b is half way and the shorter c has reached its end, which is why "c:done" precedes
    // "b:done" in the final list.
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(c, 1.f);
    EXPECT_TRUE(seq.IsActive());
    Frames(1, 0.125f);
    EXPECT_EQ(b, 1.f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "at-0.125", "a:done", "after-a", "b:start", "c:start",
                                                "c:done", "b:done", "sequence:done"}));
}

TEST_F(SequenceTest, OneLongFrameRunsEveryStepInOrder) {
    tweens.Sequence()
        .Append(Step(a, 1.f, 0.25f, "a"))
        .AppendCallback(Mark("cb"))
        .Append(Step(b, 2.f, 0.25f, "b"))
        .OnComplete(Mark("sequence:done"));
    // One frame far longer than the 0.5 s timeline must still fire each start, end and callback
    // separately and in timeline order.
    Frames(1, 5.f);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 2.f);
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:done", "cb", "b:start", "b:done", "sequence:done"}));
}

TEST_F(SequenceTest, EachStepReadsItsStartWhenItBegins) {
    // Shake-like: out to +1, to -1, back to 0, each step from where the previous one ended.
    Tween seq = tweens.Sequence()
                    .Append(Step(a, 1.f, 0.125f, "1"))
                    .Append(Step(a, -1.f, 0.125f, "2"))
                    .Append(Step(a, 0.f, 0.125f, "3"));
    std::vector<float> seen;
    // Each frame is half a step. The second step runs from 1 to -1 and so passes 0; had it read
    // its start while the sequence was being built, when a was 0, its midpoint would be -0.5.
    for (int i = 0; i < 6; ++i) {
        tweens.Advance(0.0625f, 0.0625f);
        seen.push_back(a);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.f, 0.f, -1.f, -0.5f, 0.f}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, InsertAndChildDelaysPlaceStepsOnTheTimeline) {
    // A child's own delay is part of its place: b waits 0.25 s after a has begun.
    Tween seq = tweens.Sequence()
                    .Append(Step(a, 1.f, 0.5f, "a"))
                    .Join(Step(b, 1.f, 0.25f, "b").SetDelay(0.25f))
                    .Insert(1.f, Step(c, 1.f, 0.25f, "c"));
    // a covers 0 to 0.5, b covers 0.25 to 0.5 because of its delay, and c covers 1 to 1.25, which
    // sets the length.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    Frames(2, 0.125f);
    EXPECT_EQ(b, 0.f);
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // Eight frames in all reach 1 s, where c only begins and has not yet moved.
    Frames(5, 0.125f);
    EXPECT_EQ(c, 0.f);
    Frames(2, 0.125f);
    EXPECT_EQ(c, 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "b:start", "a:done", "b:done", "c:start", "c:done"}));
}

TEST_F(SequenceTest, CallbacksOnlySequenceCompletesOnTheNextAdvance) {
    tweens.Sequence().AppendCallback(Mark("x")).AppendCallback(Mark("y")).OnComplete(Mark("done"));
    // Building a sequence runs none of its callbacks. Even a timeline of zero length waits for an
    // Advance, though one of 0 s is enough.
    EXPECT_TRUE(events.empty());
    tweens.Advance(0, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"x", "y", "done"}));
}

TEST_F(SequenceTest, DelayAndUnscaledTime) {
    Tween seq = tweens.Sequence().SetDelay(0.25f).Append(Step(a, 1.f, 0.5f, "a")).SetUpdate(true);
    // Of the 0.5 s of unscaled time, 0.25 goes to the sequence's delay and 0.25 into a's 0.5 s, so
    // a is half way.
    tweens.Advance(0.f, 0.5f);  // time scale 0: an unscaled sequence runs on
    EXPECT_FLOAT_EQ(a, 0.5f);
    tweens.Advance(0.f, 0.25f);
    EXPECT_EQ(a, 1.f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AnEaseShapesTheWholeTimeline) {
    tweens.Sequence().Append(Step(a, 1.f, 0.5f, "a")).Append(Step(b, 1.f, 0.5f, "b")).SetEase(Ease::OutQuad);
    // OutQuad turns half of the 1 s timeline into 1 - 0.5 * 0.5 = 0.75. That is past a's end at
    // 0.5 and half way through b.
    Frames(1, 0.5f);  // the playhead is at 0.75 s
    EXPECT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, PrependGoesBeforeEverything) {
    // Each prepend goes to the very front, so the last one made plays first: "first" at 0, the gap
    // to 0.25, b to 0.5, then "appended" and a to 0.75.
    Tween seq = tweens.Sequence()
                    .AppendCallback(Mark("appended"))
                    .Append(Step(a, 1.f, 0.25f, "a"))
                    .Prepend(Step(b, 1.f, 0.25f, "b"))
                    .PrependInterval(0.25f)
                    .PrependCallback(Mark("first"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Frames(1, 0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    Frames(5, 0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "b:start", "b:done", "appended", "a:start", "a:done"}));
}

TEST_F(SequenceTest, RestartLoopsReplayStepsAndCallbacks) {
    int loops = 0;
    // Float has a fixed start of 0, so each loop has the full way to run. A tween that reads its
    // start from a could find it already at 1.
    Tween seq = tweens.Sequence()
                    .Append(tweens.Float(0.f, 1.f, 0.25f, [&](float v) { a = v; }).SetEase(Ease::Linear))
                    .AppendCallback(Mark("cb"))
                    .SetLoops(3)
                    .OnStepComplete([&] { ++loops; });
    Frames(2, 0.125f);
    EXPECT_EQ(a, 1.f);
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(a, 0.5f) << "second loop starts over";
    Frames(3, 0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"cb", "cb", "cb"}));
    EXPECT_EQ(loops, 3);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayBackToTheStart) {
    Tween seq = tweens.Sequence()
                    .Append(Step(a, 1.f, 0.25f, "a"))
                    .Append(Step(b, 1.f, 0.25f, "b"))
                    .SetLoops(2, LoopType::Yoyo);
    Frames(4, 0.125f);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
    // At 0.625 s the way back has covered 0.125, so the playhead is at 0.375: b is half undone,
    // while a, which ends at 0.25, is not touched yet.
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(a, 1.f);
    // At 0.875 s the playhead is back at 0.125, before b's start and half way through a.
    Frames(2, 0.125f);
    EXPECT_EQ(b, 0.f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frames(1, 0.125f);
    EXPECT_EQ(a, 0.f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, EndlessLoopsKeepGoing) {
    // A looping run and a pause, as a marker that runs along a track forever.
    Tween seq = tweens.Sequence()
                    .Append(tweens.Float(0.f, 10.f, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear))
                    .AppendInterval(0.5f)
                    .SetLoops(-1);
    Frames(20, 0.125f);  // two and a half loops: the third run has just ended
    EXPECT_TRUE(seq.IsActive());
    EXPECT_FLOAT_EQ(a, 10.f);
    EXPECT_EQ(seq.CompletedLoops(), 2);
    // The total is now 3.125 s, so three loops of 1 s are done and the fourth is 0.125 into its
    // 0.5 s run: 10 * 0.25 = 2.5.
    Frames(5, 0.125f);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_EQ(seq.CompletedLoops(), 3);
}

TEST_F(SequenceTest, NestedSequences) {
    // The callback sits at the very end of the inner timeline, at 0.25, the same moment at which b
    // begins in the outer one. The inner sequence must finish first, so "inner" is logged before
    // "b:start".
    Tween inner = tweens.Sequence().Append(Step(a, 1.f, 0.25f, "a")).AppendCallback(Mark("inner"));
    Tween outer = tweens.Sequence().Append(inner).Append(Step(b, 1.f, 0.25f, "b")).OnComplete(Mark("outer"));
    EXPECT_TRUE(inner.IsNested());
    EXPECT_FLOAT_EQ(outer.Duration(), 0.5f);
    Frames(4, 0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:done", "inner", "b:start", "b:done", "outer"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsChildren) {
    int childKills = 0;
    Tween child = Step(a, 1.f, 1.f, "a").OnKill([&] { ++childKills; });
    Tween seq = tweens.Sequence().Append(child).OnKill(Mark("sequence:kill")).OnComplete(Mark("sequence:done"));
    Frames(1, 0.25f);
    // The kill leaves a at 0.25, where the last frame put it, and fires the sequence's OnKill but
    // not its OnComplete.
    seq.Kill();
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(child.IsActive());
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "sequence:kill"}));
    EXPECT_EQ(childKills, 0) << "children die quietly with their sequence";
}

TEST_F(SequenceTest, ACompletedSequenceFiresEveryStep) {
    Tween seq = tweens.Sequence()
                    .Append(Step(a, 1.f, 1.f, "a"))
                    .AppendCallback(Mark("cb"))
                    .Append(Step(b, 2.f, 1.f, "b"))
                    .OnComplete(Mark("sequence:done"));
    Frames(1, 0.25f);
    // The playhead is at 0.25 of 2 s. Completing does not just set the end values: it plays the
    // rest in order, so b still reports its start and its end.
    seq.Complete();
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 2.f);
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:done", "cb", "b:start", "b:done", "sequence:done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AChildIsDrivenOnlyByItsSequence) {
    LogCapture log;
    Tween child = Step(a, 1.f, 1.f, "a");
    Tween seq = tweens.Sequence().Append(child);
    // Pausing has no effect either, as a moves on with the next frame of the sequence.
    child.Pause();
    child.Complete();  // ignored: the sequence drives it
    EXPECT_EQ(a, 0.f);
    EXPECT_TRUE(child.IsActive());
    // The count takes in the sequence but not the tween nested in it.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);

    // Killing a child takes it out of its sequence; the sequence goes on.
    child.Kill();
    // The sequence is now at 0.75 of its 1 s, so it is still active although its only step is
    // gone.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(seq.IsActive());

    // A tween in one sequence cannot join another; a running sequence takes nothing new.
    Tween late = Step(b, 1.f, 1.f, "b");
    // seq has already started, so the append is refused with an error and late stays free to join
    // the next sequence.
    seq.Append(late);
    EXPECT_FALSE(late.IsNested());
    Tween other = tweens.Sequence().Append(late);
    tweens.Sequence().Append(late);
    EXPECT_TRUE(other.IsActive());
    Tween started = Step(c, 1.f, 1.f, "c");
    // This frame starts the free tween, which makes it too late to put it into a sequence.
    Frames(1, 0.125f);
    tweens.Sequence().Append(started);
    EXPECT_FALSE(started.IsNested());
    Tween plain = Step(c, 1.f, 1.f, "plain");
    plain.AppendInterval(1.f);
    // One error for each refused call, in call order. The ignored Pause and Complete on the child
    // logged nothing.
    EXPECT_EQ(log.Texts("error"),
              (std::vector<std::string>{
                  "Append: a sequence can be built only before it starts and while it is in no other sequence",
                  "Append: a tween can go into a sequence only before it starts, and into one sequence only",
                  "Append: a tween can go into a sequence only before it starts, and into one sequence only",
                  "AppendInterval needs a sequence, not a tween"}));
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnStepStopsAtOnce) {
    // The handle is declared first so that the callback can capture it by reference and find it
    // assigned by the time it runs.
    Tween seq;
    seq = tweens.Sequence()
              .Append(Step(a, 1.f, 0.25f, "a"))
              .AppendCallback([&] {
                  events.push_back("cb");
                  seq.Kill();
              })
              .Append(Step(b, 1.f, 0.25f, "b"));
    // The frame is long enough for the whole 0.5 s timeline, so only the kill inside the callback
    // keeps b from starting.
    Frames(1, 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:done", "cb"}));
    EXPECT_EQ(b, 0.f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ErrorInAStepKillsTheSequenceOnly) {
    LogCapture log;
    Tween seq = tweens.Sequence()
                    .AppendCallback([] { throw Error("Step failed."); })
                    .Append(Step(a, 1.f, 0.25f, "a"));
    Tween other = Step(b, 1.f, 0.25f, "b");
    // The throwing callback is due at once, so the step after it never runs. The exception is
    // logged inside Advance, and the unrelated tween finishes in that same frame.
    Frames(1, 0.25f);
    EXPECT_EQ(log.Texts("error"), (std::vector<std::string>{"Step failed."}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(a, 0.f);
    EXPECT_EQ(b, 1.f);
}

TEST_F(SequenceTest, LinkedSequenceDiesQuietlyWithItsObject) {
    auto target = std::make_unique<Dummy>();
    Tween seq = tweens.Sequence()
                    .Append(Step(a, 1.f, 0.5f, "a"))
                    .AppendCallback(Mark("cb"))
                    .OnComplete(Mark("done"))
                    .OnKill(Mark("kill"))
                    .SetLink(*target);
    Frames(1, 0.25f);
    // When the target goes, a stays at 0.25 / 0.5 = 0.5, and not even OnKill is called.
    target.reset();
    Frames(4, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"a:start"}));
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
}  // namespace engine
