/*
 * Plays tween sequences frame by frame and checks the values their steps reach and the frames on
 * which callbacks fire. The fixture makes named tweens that write into one shared map and named
 * callbacks that log into one shared list, and its world advances 0.1 s a frame. A test lays out
 * its timeline before playing frames, because a tween that has already started is refused by a
 * sequence. From there the tests cover layout, loops, nesting, killing, completing, rewinding and
 * delayed calls.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween/tween_test_helpers.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;
using Engine::World;
namespace Tweens = Engine::Tweens;

class SequenceTest : public ::testing::Test {
protected:
    World world{TweenTest::TenthSecondFrames()};
    std::map<std::string, float> values;
    std::vector<std::pair<std::string, int64_t>> calls;  // callback name, frame

    // Makes a linear tween of values[name] from 0 to 1; world.Step, by contrast, plays frames. The
    // lambdas hold a copy of the name and look the entry up at each read and write. Using a name
    // again sets its value back to 0.
    Tween Step(const std::string& name, float duration) {
        values[name] = 0.0f;
        return Tweens::To<float>(
                   world, [this, name] { return values[name]; },
                   [this, name](const float& v) { values[name] = v; }, 1.0f, duration)
            .SetEase(Ease::Linear);
    }
    // The frame number is read when the callback fires, not when it is made, so the log shows both
    // the order and the moment of each call.
    std::function<void()> Call(const std::string& name) {
        return [this, name] { calls.emplace_back(name, world.time().frameCount()); };
    }
};

// One moment of the timeline. The frame counts from the start of the test, not from the sample
// before.
struct TimelineSample {
    int frame;  // frames played in all
    std::map<std::string, float> expected;
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsLayOutTheTimeline) {
    Sequence s = Tweens::CreateSequence(world);
    s.Append(Step("A", 1.0f))           // A 0..1
        .Join(Step("B", 0.5f))          // B 0..0.5, with A
        .AppendInterval(0.5f)           // empty until 1.5
        .Append(Step("C", 1.0f))        // C 1.5..2.5
        .Insert(0.2f, Step("D", 0.4f))  // D 0.2..0.6
        .PrependInterval(0.5f)          // everything half a second later: A 0.5, B 0.5, D 0.7, C 2.0
        .Join(Step("E", 0.5f))          // E with D, the last tween added: 0.7..1.2
        .AppendCallback(Call("end"))    // 3.0
        .InsertCallback(1.0f, Call("one"))
        .PrependCallback(Call("zero"))
        .OnComplete(Call("complete"));
    // A ends at 1.0, the gap at 1.5 and C at 2.5; the interval put in front adds 0.5. B, D and E
    // lie inside that span and callbacks take no time, so none of them makes it longer.
    EXPECT_NEAR(s.Duration(), 3.0f, 1e-6f);

    // At frame 10, 1.0 s in, A has played 0.5 of 1 s, D 0.3 of 0.4 s (0.75) and E 0.3 of 0.5 s
    // (0.6).
    const TimelineSample samples[] = {
        {4, {{"A", 0.0f}, {"B", 0.0f}, {"C", 0.0f}, {"D", 0.0f}, {"E", 0.0f}}},
        {7, {{"A", 0.2f}, {"B", 0.4f}, {"C", 0.0f}, {"D", 0.0f}, {"E", 0.0f}}},
        {10, {{"A", 0.5f}, {"B", 1.0f}, {"C", 0.0f}, {"D", 0.75f}, {"E", 0.6f}}},
        {15, {{"A", 1.0f}, {"B", 1.0f}, {"C", 0.0f}, {"D", 1.0f}, {"E", 1.0f}}},
        {23, {{"A", 1.0f}, {"B", 1.0f}, {"C", 0.3f}, {"D", 1.0f}, {"E", 1.0f}}},
        {30, {{"A", 1.0f}, {"B", 1.0f}, {"C", 1.0f}, {"D", 1.0f}, {"E", 1.0f}}},
    };
    int played = 0;
    for (const TimelineSample& sample : samples) {
        // Plays just the frames since the last sample, so the table has to be in rising frame
        // order.
        world.Step(sample.frame - played);
        played = sample.frame;
        for (const auto& [name, expected] : sample.expected)
            EXPECT_NEAR(values[name], expected, 1e-4f) << name << " at frame " << sample.frame;
    }
    EXPECT_FALSE(s.IsActive());
    // Each callback once, in timeline order, the sequence's own completion last.
    const std::vector<std::pair<std::string, int64_t>> expectedCalls = {
        {"zero", 1}, {"one", 10}, {"end", 30}, {"complete", 30}};
    // The callback at time 0 fires in the first update, hence frame 1. The one at 1.0 was inserted
    // after the interval was prepended, so it is not shifted and falls on frame 10.
    EXPECT_EQ(calls, expectedCalls);
}

TEST_F(SequenceTest, PrependAndInnerDelays) {
    Sequence s = Tweens::CreateSequence(world);
    // Prepending B pushes A back by half a second, and C's own delay becomes a gap of 0.3 s in the
    // timeline.
    s.Append(Step("A", 1.0f)).Prepend(Step("B", 0.5f)).Append(Step("C", 0.5f).SetDelay(0.3f));
    EXPECT_NEAR(s.Duration(), 2.3f, 1e-5f);  // B 0..0.5, A 0.5..1.5, C 1.8..2.3
    world.Step(10);
    EXPECT_NEAR(values["B"], 1.0f, 1e-4f);
    EXPECT_NEAR(values["A"], 0.5f, 1e-4f);
    world.Step(10);
    // Frame 20 is 2.0 s; C began at 1.8, so it has played 0.2 of its 0.5 s.
    EXPECT_NEAR(values["C"], 0.4f, 1e-4f);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnTheNextUpdateNotAtOnce) {
    world.time().SetTimeScale(0.0f);  // even with the game stopped
    Sequence s = Tweens::CreateSequence(world).OnComplete(Call("complete"));
    EXPECT_TRUE(s.IsActive());
    EXPECT_TRUE(calls.empty());
    world.Step(1);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EmptySequenceMadeDuringTheTweenUpdateWaitsForTheNext) {
    Sequence inner;
    // A ends on the first frame, so the empty sequence is born in the middle of that frame's tween
    // update. It must not complete in the same pass, which is why its callback is logged on frame
    // 2.
    Step("A", 0.1f).OnComplete([&] { inner = Tweens::CreateSequence(world).OnComplete(Call("inner")); });
    world.Step(1);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(calls.empty());
    world.Step(1);
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int64_t>>{{"inner", 2}}));
}

TEST_F(SequenceTest, RestartLoopsRewindTheStepsAndRepeatTheCallbacks) {
    int ends = 0;
    Sequence s = Tweens::CreateSequence(world);
    s.Append(Step("A", 0.5f)).AppendCallback([&] { ++ends; }).SetLoops(3);
    world.Step(7);  // second loop, 0.2 in
    // Seven frames are one loop of 0.5 s and 0.2 s of the next. A has gone back to 0 and climbed
    // to 0.2 / 0.5 = 0.4.
    EXPECT_NEAR(values["A"], 0.4f, 1e-4f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(s.CompletedLoops(), 1);
    world.Step(8);
    EXPECT_FLOAT_EQ(values["A"], 1.0f);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
    int ends = 0;
    Sequence s = Tweens::CreateSequence(world);
    s.Append(Step("A", 0.5f)).AppendCallback([&] { ++ends; }).SetLoops(2, LoopType::Yoyo);
    world.Step(7);
    // The second loop runs backwards: 0.2 s into it A has come down from 1 by 0.4.
    EXPECT_NEAR(values["A"], 0.6f, 1e-4f);
    world.Step(3);
    EXPECT_NEAR(values["A"], 0.0f, 1e-4f);
    EXPECT_EQ(ends, 1);  // callbacks fire going forwards only
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequenceLoopsWithItsParent) {
    int innerEnds = 0;
    Sequence inner = Tweens::CreateSequence(world);
    inner.Append(Step("A", 0.5f)).AppendCallback([&] { ++innerEnds; });
    Sequence outer = Tweens::CreateSequence(world);
    // One outer loop lasts 1 s, A in its first half and B in its second. At frame 12 the second
    // loop is 0.2 s old, so A is at 0.4 again and B is back at 0.
    outer.Append(inner).Append(Step("B", 0.5f)).SetLoops(2);
    EXPECT_TRUE(inner.IsInSequence());
    inner.Kill();  // driven by the outer one: ignored
    EXPECT_TRUE(inner.IsActive());
    world.Step(12);
    EXPECT_NEAR(values["A"], 0.4f, 1e-4f);
    EXPECT_NEAR(values["B"], 0.0f, 1e-4f);
    EXPECT_EQ(innerEnds, 1);
    world.Step(8);
    EXPECT_EQ(innerEnds, 2);
    EXPECT_FLOAT_EQ(values["B"], 1.0f);
    EXPECT_FALSE(outer.IsActive());
    // The inner sequence ends together with the outer one that drives it.
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillInsideACallbackStopsTheRestOfTheTimeline) {
    Sequence s = Tweens::CreateSequence(world);
    s.AppendCallback(Call("a"))
        .AppendInterval(0.2f)
        .AppendCallback([&] {
            // "c" stands at the same time as this callback, 0.2 s, yet must not fire: the kill
            // takes effect within the pass that is running. The kill callback is called and the
            // completion callback is not.
            calls.emplace_back("b", world.time().frameCount());
            s.Kill();
        })
        .AppendCallback(Call("c"))
        .Append(Step("A", 0.2f))
        .AppendCallback(Call("d"))
        .OnComplete(Call("complete"))
        .OnKill(Call("killed"));
    world.Step(10);
    const std::vector<std::pair<std::string, int64_t>> expected = {{"a", 1}, {"b", 2}, {"killed", 2}};
    EXPECT_EQ(calls, expected);
    EXPECT_FLOAT_EQ(values["A"], 0.0f);
}

TEST_F(SequenceTest, CompleteRunsTheRemainingCallbacksAndKillDoesNot) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        // The log is shared by both rounds, so it is emptied first; Step sets A back to 0 by
        // itself.
        calls.clear();
        Sequence s = Tweens::CreateSequence(world);
        s.Append(Step("A", 1.0f)).AppendCallback(Call("end")).OnComplete(Call("complete"));
        world.Step(2);
        // With true the sequence jumps to its end and fires "end" and "complete". With false A
        // stays at the 0.2 it had reached and nothing fires.
        s.Kill(complete);
        // One more frame shows that the ended sequence neither moves A nor calls anything again.
        world.Step(1);
        if (complete) {
            EXPECT_FLOAT_EQ(values["A"], 1.0f);
            EXPECT_EQ(calls.size(), 2u);
        } else {
            EXPECT_NEAR(values["A"], 0.2f, 1e-4f);
            EXPECT_TRUE(calls.empty());
        }
    }
}

TEST_F(SequenceTest, TheSequenceEaseBendsItsWholeTimeline) {
    Tweens::CreateSequence(world).Append(Step("A", 1.0f)).SetEase(Ease::OutQuad);
    world.Step(5);
    // OutQuad turns half the time into 0.75 of the timeline, and A, being linear, shows that
    // figure directly.
    EXPECT_NEAR(values["A"], 0.75f, 1e-4f);
}

TEST_F(SequenceTest, InnerTweensReadTheirStartWhenReached) {
    values["x"] = 0.0f;
    // Both steps drive the same value, so the second has to start from where the first left it.
    auto to = [this](float end) {
        return Tweens::To<float>(
                   world, [this] { return values["x"]; }, [this](const float& v) { values["x"] = v; }, end,
                   0.5f)
            .SetEase(Ease::Linear);
    };
    Sequence s = Tweens::CreateSequence(world);
    s.Append(to(10.0f)).Append(to(20.0f)).SetAutoKill(false);
    world.Step(7);
    // The second step is 0.2 s in and started from 10: 10 + 10 * 0.4 = 14. Had it read its start
    // when it was made, the value would be 20 * 0.4 = 8.
    EXPECT_NEAR(values["x"], 14.0f, 1e-3f);
    // A rewind takes every step back to where it started, latest first.
    s.Rewind();
    // Undoing the second step gives 10 and then the first gives 0; in the other order the value
    // would be left at 10.
    EXPECT_FLOAT_EQ(values["x"], 0.0f);
    s.Restart();
    world.Step(10);
    EXPECT_FLOAT_EQ(values["x"], 20.0f);
}

TEST_F(SequenceTest, StepsThatCannotJoinAreRefusedWithAWarning) {
    Engine::LogCapture capture;
    Sequence s = Tweens::CreateSequence(world);
    s.Pause();  // an empty sequence would complete on the first frame
    Tween dead = Step("dead", 1.0f);
    dead.Kill();
    s.Append(dead);
    s.Append(s);
    Tween started = Step("started", 1.0f);
    // This frame starts the free tween, which is what makes the next append fail.
    world.Step(1);
    s.Append(started);
    Sequence other = Tweens::CreateSequence(world);
    Tween shared = Step("shared", 1.0f);
    other.Append(shared);
    s.Append(shared);
    const auto warnings = capture.Lines(Engine::LogLevel::Warning);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"[Tween] A sequence cannot take a tween that is no longer active",
                                        "[Tween] A sequence cannot contain itself",
                                        "[Tween] A tween that has already started cannot go into a sequence",
                                        "[Tween] The tween is already inside a sequence"}));
    // Refused steps leave the timeline as it was, so its length is still zero.
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
}

TEST_F(SequenceTest, DelayedCallRunsOnUnscaledTimeUnlessKilled) {
    world.time().SetTimeScale(0.0f);
    Tween call = Tweens::DelayedCall(world, 0.5f, Call("later"));
    Tween cancelled = Tweens::DelayedCall(world, 0.5f, Call("never"));
    // The time scale is 0, yet these frames count as 0.1 s each for a delayed call. After four of
    // them, at 0.4 s, neither call is due.
    world.Step(4);
    cancelled.Kill();
    EXPECT_TRUE(calls.empty());
    world.Step(1);
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int64_t>>{{"later", 5}}));
    EXPECT_FALSE(call.IsActive());
}

}  // namespace
