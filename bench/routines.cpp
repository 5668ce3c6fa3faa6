// Resuming many routines in one frame: each waits for the next frame in a loop.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/routines/coroutine_host.h"
#include "engine/routines/routine_scheduler.h"

namespace {
Engine::Routine EveryFrame(int* counter) {
    for (;;) {
        co_await Engine::NextFrame{};
        ++*counter;
    }
}
}  // namespace

static void BM_RoutinesResumedPerFrame(benchmark::State& state) {
    Engine::World world;
    // Spread over hosts the way a battle spreads them over units.
    const int count = static_cast<int>(state.range(0));
    const int perHost = 10;
    int counter = 0;
    for (int h = 0; h < count / perHost; ++h) {
        auto* host = world.CreateGameObject("unit")->AddComponent<Engine::CoroutineHost>();
        for (int i = 0; i < perHost; ++i) (void)host->StartCoroutine(EveryFrame(&counter));
    }
    world.Frame();
    for (auto _ : state) world.Frame();
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutinesResumedPerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same frame without routines, for the cost of the frame loop itself.
static void BM_EmptyFrameWithHosts(benchmark::State& state) {
    Engine::World world;
    for (int h = 0; h < 1000; ++h) world.CreateGameObject("unit")->AddComponent<Engine::CoroutineHost>();
    world.GetOrCreateSystem<Engine::RoutineScheduler>();
    world.Frame();
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_EmptyFrameWithHosts)->Unit(benchmark::kMicrosecond);
