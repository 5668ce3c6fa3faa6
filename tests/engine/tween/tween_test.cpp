/*
 * Checks the life of a single tween: where it starts, how loops, delay, ease and rounding shape
 * its value, which callbacks fire in what order, and what a handle does once its tween is dead.
 * Most tests animate the fixture's value and advance the world in 0.1 s frames, so expected
 * numbers can be worked out by counting steps. Where order matters, Record writes each callback
 * into events, and the test compares the whole list.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween/tween_test_helpers.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;
using Engine::World;
namespace Tweens = Engine::Tweens;

// The tweens read and write value through this, so a test can change it between steps to act as
// outside code. Two live tweens made by Linear would write to the same float.
class TweenTestBase : public ::testing::Test {
protected:
    World world{TweenTest::TenthSecondFrames()};
    float value = 0.0f;
    std::vector<std::string> events;

    Tween Linear(float end, float duration) {
        return Tweens::To<float>(
                   world, [this] { return value; }, [this](const float& v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Hooks must be added before the steps or calls under test, since events holds only what fires
    // after this point.
    void Record(Tween& t) {
        t.OnStart([this] { events.push_back("start"); })
            .OnStepComplete([this] { events.push_back("step"); })
            .OnComplete([this] { events.push_back("complete"); })
            .OnKill([this] { events.push_back("kill"); });
    }
};

using TweenHandle = TweenTestBase;

TEST_F(TweenHandle, PlaysFromTheValueFoundAtTheFirstUpdate) {
    Tween t = Linear(10.0f, 1.0f);
    value = 2.0f;  // changed before the tween starts: it starts from here
    EXPECT_FLOAT_EQ(value, 2.0f);
    // Halfway from 2 to 10 is 2 + 0.5 x 8 = 6. Had the start been read when the tween was made,
    // this would be 5.
    world.Step(5);
    EXPECT_NEAR(value, 6.0f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
    world.Step(5);
    EXPECT_FLOAT_EQ(value, 10.0f);  // lands exactly on the end
    EXPECT_FALSE(t.IsActive());     // completed and killed
}

TEST_F(TweenHandle, DefaultEaseIsOutQuad) {
    Tween t = Tweens::To<float>(
        world, [this] { return value; }, [this](const float& v) { value = v; }, 1.0f, 1.0f);
    world.Step(5);
    // Out-quad at half time is 1 - (1 - 0.5)^2 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

// Holds one way to stop a tween and what it should leave behind. The lambdas capture nothing, so
// they convert to a plain function pointer.
struct StopCase {
    const char* name;
    void (*stop)(Tween&);
    float expectedValue;
    std::vector<std::string> expectedEvents;
};

// Stopped at 0.4 s, Kill leaves value at 4, while Kill(true) and Complete jump to 10. A forced end
// fires complete and then kill, but no step event, unlike a loop that runs out by itself.
TEST_F(TweenHandle, KillAndCompleteSemantics) {
    const StopCase cases[] = {
        {"Kill", [](Tween& t) { t.Kill(); }, 4.0f, {"start", "kill"}},
        {"Kill(complete)", [](Tween& t) { t.Kill(true); }, 10.0f, {"start", "complete", "kill"}},
        {"Complete", [](Tween& t) { t.Complete(); }, 10.0f, {"start", "complete", "kill"}},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        events.clear();
        Tween t = Linear(10.0f, 1.0f);
        Record(t);
        world.Step(4);
        c.stop(t);
        EXPECT_NEAR(value, c.expectedValue, 1e-4f);
        EXPECT_EQ(events, c.expectedEvents);
        EXPECT_FALSE(t.IsActive());
        // A dead handle ignores everything.
        t.Restart();
        t.Complete();
        world.Step(3);
        EXPECT_NEAR(value, c.expectedValue, 1e-4f);
        EXPECT_EQ(events, c.expectedEvents);
    }
}

TEST_F(TweenHandle, CompleteBeforeTheFirstUpdateReadsTheStartAndJumps) {
    value = 3.0f;
    Tween t = Linear(5.0f, 2.0f).SetRelative().SetDelay(1.0f);
    Record(t);
    // No step has run and the delay is still whole, yet Complete reads the start, 3, adds the
    // relative 5 and lands on 8. Start still fires, and comes before complete.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(TweenHandle, EndlessLoopsCannotBeCompleted) {
    Tween t = Linear(1.0f, 1.0f).SetLoops(-1);
    world.Step(3);
    // With -1 loops there is no last value, so the call is ignored: the tween stays active at 0.3.
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(value, 0.3f, 1e-4f);
    t.Kill(true);  // kills without an end to jump to
    EXPECT_FALSE(t.IsActive());
}

// The frames are counted from the previous sample, not from the start of the tween.
struct LoopSample {
    int frames;
    float value;
    int completedLoops;
};

TEST_F(TweenHandle, YoyoLoopsPlayBackAndForth) {
    Tween t = Linear(1.0f, 1.0f).SetLoops(3, LoopType::Yoyo);
    Record(t);
    // In total time: 0.5 s gives 0.5, 1.0 s gives 1 with one loop done, 1.3 s is 0.3 into the way
    // back and gives 0.7, 2.0 s gives 0, and 2.5 s is halfway out again. An odd number of loops
    // therefore ends on the far value.
    const LoopSample samples[] = {{5, 0.5f, 0}, {5, 1.0f, 1}, {3, 0.7f, 1}, {7, 0.0f, 2}, {5, 0.5f, 2}};
    for (const LoopSample& s : samples) {
        world.Step(s.frames);
        EXPECT_NEAR(value, s.value, 1e-4f);
        EXPECT_EQ(t.CompletedLoops(), s.completedLoops);
    }
    world.Step(5);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "step", "step", "step", "complete", "kill"}));
}

TEST_F(TweenHandle, YoyoMirrorsTheEaseInTime) {
    Tween t = Linear(1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    world.Step(13);  // 0.3 s into the way back: at 0.7 of the way in the ease's time
    // 0.7 squared is 0.49. Easing the way back as a new movement would give 1 - 0.3^2 = 0.91
    // instead.
    EXPECT_NEAR(value, 0.49f, 1e-4f);
}

TEST_F(TweenHandle, IncrementalLoopsAddTheChangeAgain) {
    value = 1.0f;
    Tween t = Linear(3.0f, 1.0f).SetLoops(3, LoopType::Incremental);
    // Each loop starts where the last one ended and adds the same change, 3 - 1 = 2. After 1.5 s
    // that is 3 + 1 = 4, after 2.5 s it is 5 + 1 = 6, and the end is 1 + 3 x 2 = 7, well past the
    // 3 asked for.
    const LoopSample samples[] = {{5, 2.0f, 0}, {10, 4.0f, 1}, {10, 6.0f, 2}};
    for (const LoopSample& s : samples) {
        world.Step(s.frames);
        EXPECT_NEAR(value, s.value, 1e-4f);
        EXPECT_EQ(t.CompletedLoops(), s.completedLoops);
    }
    world.Step(5);
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenHandle, RestartLoopsForEverJumpBack) {
    Tween t = Linear(1.0f, 0.5f).SetLoops(-1);
    int steps = 0;
    t.OnStepComplete([&] { ++steps; });
    // 1.2 s holds two whole loops of 0.5 s and 0.2 s of a third, and 0.2 / 0.5 = 0.4.
    world.Step(12);
    EXPECT_NEAR(value, 0.4f, 1e-4f);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_TRUE(std::isinf(t.Duration()));
}

TEST_F(TweenHandle, DelayHoldsTheStartBack) {
    Tween t = Linear(1.0f, 1.0f).SetDelay(0.5f);
    Record(t);
    // During the delay the tween counts as playing, but it writes nothing and holds start back.
    world.Step(4);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(t.ElapsedDelay(), 0.4f, 1e-5f);
    // 0.8 s less the 0.5 s delay leaves 0.3 s of movement.
    world.Step(4);
    EXPECT_NEAR(value, 0.3f, 1e-4f);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
}

TEST_F(TweenHandle, RelativeAndFrom) {
    value = 5.0f;
    Linear(2.0f, 1.0f).SetRelative();
    world.Step(10);
    EXPECT_FLOAT_EQ(value, 7.0f);

    // From: jumps to the given value now and plays back to where it was.
    Tween from = Linear(0.0f, 1.0f).From();
    EXPECT_FLOAT_EQ(value, 0.0f);
    world.Step(5);
    EXPECT_NEAR(value, 3.5f, 1e-4f);
    world.Step(5);
    EXPECT_FLOAT_EQ(value, 7.0f);

    Linear(-2.0f, 1.0f).From(true);  // from 7 - 2
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenHandle, PauseAndPlay) {
    Tween t = Linear(1.0f, 1.0f);
    world.Step(3);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Paused frames are lost, not saved up: 3 + 2 played frames give 0.5.
    world.Step(5);
    EXPECT_NEAR(value, 0.3f, 1e-4f);
    t.TogglePause();
    world.Step(2);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenHandle, ReusableTweenRestartsAndRewinds) {
    // Without auto kill a finished tween stays active and stops playing, so the same handle can be
    // run again.
    Tween t = Linear(1.0f, 1.0f).SetAutoKill(false);
    Record(t);
    world.Step(10);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    world.Step(4);
    EXPECT_NEAR(value, 0.4f, 1e-4f);
    // Rewind goes back to the start and stays paused, unlike Restart, which plays on. The three
    // steps below must therefore change nothing.
    t.Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    world.Step(3);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // The true makes it play on from 0.25 s. Without that it would stay paused after the Rewind,
    // and the ten steps would not bring it to 1.
    t.Goto(0.25f, true);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    world.Step(10);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // Start fires once; complete once per finished play.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "step", "complete", "step", "complete"}));
}

TEST_F(TweenHandle, KillingFromInsideCallbacksIsSafe) {
    Tween self = Linear(1.0f, 1.0f);
    int updates = 0;
    // The tween kills itself in the middle of its own update, so exactly one call is expected over
    // four frames.
    self.OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    float other = 0.0f;
    Tween victim = Tweens::To<float>(
        world, [&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f);
    // Completes on the second frame and kills another tween while the manager is still updating.
    Tween killer = Linear(1.0f, 0.2f).OnComplete([&] { victim.Kill(); });
    world.Step(4);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(killer.IsActive());
    const float frozen = other;
    world.Step(3);
    EXPECT_FLOAT_EQ(other, frozen);
}

TEST_F(TweenHandle, HandlesAreGenerational) {
    Tween first = Linear(1.0f, 1.0f);
    Tween copy = first;
    first.Kill();
    EXPECT_FALSE(copy.IsActive());
    Tween second = Linear(2.0f, 1.0f);  // may take the freed slot
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first.IsActive());
    // Even if the second tween takes over the first one's slot, the old handle must not compare
    // equal to the new one, nor act on it.
    EXPECT_FALSE(first == second);
    first.Complete();  // must not reach the new tween
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

TEST(TweenLifetime, HandlesOutliveTheirWorld) {
    Tween t;
    {
        World world;
        float v = 0.0f;
        t = Tweens::To<float>(
            world, [&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f);
        EXPECT_TRUE(t.IsActive());
    }
    // The world is gone, so the handle must find that out without touching it. Calls then do
    // nothing and Elapsed answers 0.
    EXPECT_FALSE(t.IsActive());
    t.Kill();
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
}

TEST_F(TweenHandle, WholeNumbersRoundHalfToEven) {
    int count = 0;
    Tween t = Tweens::To<int>(
                  world, [&] { return count; }, [&](const int& v) { count = v; }, 4, 1.0f)
                  .SetEase(Ease::Linear);
    // Going from 0 to 4 in one second, the first four times land exactly on halves: 0.5 to 0, 1.5
    // to 2, 2.5 to 2, 3.5 to 4. Rounding halves up would give 1 and 3 for the first and third.
    // Eighths are exact in binary, so the ties are real ones.
    const std::pair<float, int> samples[] = {{0.125f, 0}, {0.375f, 2}, {0.625f, 2}, {0.875f, 4}, {0.3f, 1}};
    for (auto [time, expected] : samples) {
        t.Goto(time);
        EXPECT_EQ(count, expected) << time;
    }
}

TEST_F(TweenHandle, QuaternionsTurnTheShortWay) {
    Engine::Quaternion q = Engine::Quaternion::identity();
    Tweens::To<Engine::Quaternion>(
        world, [&] { return q; }, [&](const Engine::Quaternion& v) { q = v; },
        Engine::Quaternion::Euler(0, 90, 0), 1.0f)
        .SetEase(Ease::Linear);
    // Half of the 90 degree turn is 45. The long way round would have passed through -135.
    world.Step(5);
    EXPECT_NEAR(Engine::Quaternion::Angle(q, Engine::Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
}

TEST_F(TweenHandle, SnappingRoundsEachStep) {
    Tween t = Linear(10.0f, 1.0f).SetSnapping();
    world.Step(3);  // 3.0
    EXPECT_FLOAT_EQ(value, 3.0f);
    world.Step(2);
    EXPECT_FLOAT_EQ(value, 5.0f);
    t.Kill();
    // Reset before the next step, because the new tween reads its start at its first update.
    value = 0.0f;
    Linear(1.0f, 1.0f).SetSnapping();
    world.Step(4);
    EXPECT_FLOAT_EQ(value, 0.0f);  // 0.4 rounds down
}

}  // namespace
