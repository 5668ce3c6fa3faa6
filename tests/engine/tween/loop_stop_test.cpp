// Stopping a loop at its end: an endless or long loop asked to stop plays out the loop it is in
// and completes there, whichever loop that is and whether it is a tween or a sequence; a tween
// ending sooner, or one that is gone, is left alone.
#include "engine/tween/loop_stop.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/tween/tweens.h"
#include "tests/engine/tween/tween_test_helpers.h"

namespace {

using Engine::Ease;
using Engine::World;
namespace Tweens = Engine::Tweens;

struct StopCase {
    const char* name;
    bool sequence;
    int loops;         // -1 for ever
    int framesBefore;  // 0.1 s frames played before the stop is asked
    int framesToEnd;   // frames from the stop to the completion
    int loopsPlayed;   // loops completed at the end
};

TEST(LoopStopTest, ALoopAskedToStopEndsAtTheEndOfTheLoopItIsIn) {
    const StopCase cases[] = {
        // A 1 s loop: stopped 0.3 s into the first loop it plays 0.7 s more.
        {"endless tween, first loop", false, -1, 3, 7, 1},
        {"endless tween, third loop", false, -1, 24, 6, 3},
        {"endless sequence, second loop", true, -1, 15, 5, 2},
        {"five loops, stopped in the second", false, 5, 12, 8, 2},
        // Already in its last loop: it ends when it would have.
        {"two loops, stopped in the last", true, 2, 14, 6, 2},
    };
    for (const StopCase& k : cases) {
        SCOPED_TRACE(k.name);
        World world{TweenTest::TenthSecondFrames()};
        float value = 0.0f;
        int completes = 0;
        int loopEnds = 0;
        auto step = [&] {
            return Tweens::To<float>(
                       world, [&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
                .SetEase(Ease::Linear);
        };
        Engine::Tween tween;
        Engine::Sequence sequence;
        if (k.sequence) {
            sequence = Tweens::CreateSequence(world);
            sequence.Append(step()).SetLoops(k.loops).OnComplete([&] { ++completes; });
            sequence.OnStepComplete([&] { ++loopEnds; });
        } else {
            tween =
                step().SetLoops(k.loops).OnComplete([&] { ++completes; }).OnStepComplete([&] { ++loopEnds; });
        }
        world.Step(k.framesBefore);
        if (k.sequence)
            Tweens::StopAtLoopEnd(sequence);
        else
            Tweens::StopAtLoopEnd(tween);
        world.Step(k.framesToEnd - 1);
        EXPECT_EQ(completes, 0) << "one frame before the loop's end";
        world.Step(1);
        EXPECT_EQ(completes, 1);
        EXPECT_FLOAT_EQ(value, 1.0f) << "it ends on the loop's end value";
        EXPECT_FALSE(k.sequence ? sequence.IsActive() : tween.IsActive());
        EXPECT_EQ(loopEnds, k.loopsPlayed);
    }
}

TEST(LoopStopTest, AKilledOrPlainHandleIsLeftAlone) {
    World world{TweenTest::TenthSecondFrames()};
    Engine::Tween none;
    Tweens::StopAtLoopEnd(none);
    float value = 0.0f;
    Engine::Tween tween = Tweens::To<float>(
        world, [&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f);
    tween.Kill();
    Tweens::StopAtLoopEnd(tween);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
