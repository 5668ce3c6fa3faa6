// One frame of the tween update with 1,000 running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace {
// The sequence benchmark deals these out in tens, so keep this a multiple of 10; otherwise the
// item count would include tweens that were not created.
constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;
namespace Tweens = Engine::Tweens;
}  // namespace

// Float tweens through a getter and a setter, looping back and forth so they never end.
static void BM_TweenUpdate_1000Floats(benchmark::State& state) {
    Engine::World world;
    // Sized once and not resized later, because the getters and setters below hold raw pointers to
    // its elements.
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        // Durations run from 0.5 s to 1.499 s, so the tweens turn round on different frames
        // instead of all at once.
        Tweens::To<float>(
            world, [v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 0.5f + 0.001f * i)
            .SetEase(Engine::Ease::OutQuad)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    Engine::TweenManager& manager = Tweens::ManagerOf(world);
    for (auto _ : state) {
        // Drives the manager directly with a fixed step, so the timing leaves out the rest of a
        // world frame and does not depend on the real clock. The shortest tween needs about 30
        // iterations to reach its end.
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate_1000Floats);

// Transform moves on 1,000 objects, each guarded by its transform.
static void BM_TweenUpdate_1000TransformMoves(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < kTweens; ++i) {
        Engine::Transform& t = world.CreateGameObject("mover")->transform();
        // The same staggered durations as the float tweens, but with no getter or setter passed
        // in.
        Tweens::LocalMove(t, Engine::Vector3(1.0f, 2.0f, 3.0f), 0.5f + 0.001f * i)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    Engine::TweenManager& manager = Tweens::ManagerOf(world);
    for (auto _ : state) manager.Update(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate_1000TransformMoves);

// 100 looping sequences of 10 steps each (1,000 tweens inside sequences).
static void BM_TweenUpdate_100SequencesOf10(benchmark::State& state) {
    Engine::World world;
    std::vector<float> values(kTweens, 0.0f);
    for (int s = 0; s < kTweens / 10; ++s) {
        Engine::Sequence seq = Tweens::CreateSequence(world);
        for (int k = 0; k < 10; ++k) {
            // Gives each step its own value: s = 99 and k = 9 reach index 999, the last one.
            float* v = &values[s * 10 + k];
            Engine::Tween step = Tweens::To<float>(
                world, [v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 0.1f);
            // Even steps are appended and odd ones joined, so ten tweens form five pairs.
            if (k % 2 == 0)
                seq.Append(step);
            else
                seq.Join(step);
        }
        // The endless loop is set on the sequence, not on its steps, which are plain 0.1 s tweens.
        seq.SetLoops(-1);
    }
    Engine::TweenManager& manager = Tweens::ManagerOf(world);
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate_100SequencesOf10);
