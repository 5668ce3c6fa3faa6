// Firing a signal on the bus: one fire delivered to many subscribers.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/di/signal_bus.h"

namespace {
struct UnitKilled {
    int reward = 1;
};
}  // namespace

static void FireToSubscribers(benchmark::State& state, bool throughChild) {
    Engine::SignalBus project;
    Engine::SignalBus scene(&project);
    project.DeclareSignal<UnitKilled>();
    Engine::SignalBus& firing = throughChild ? scene : project;
    long total = 0;
    std::vector<Engine::Connection> subscriptions;
    for (int i = 0; i < state.range(0); ++i)
        subscriptions.push_back(
            firing.Subscribe<UnitKilled>([&total](const UnitKilled& s) { total += s.reward; }));
    const UnitKilled signal;
    for (auto _ : state) {
        firing.Fire(signal);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

static void BM_SignalFire(benchmark::State& state) {
    FireToSubscribers(state, false);
}
static void BM_SignalFireFromChildBus(benchmark::State& state) {
    FireToSubscribers(state, true);
}
BENCHMARK(BM_SignalFire)->Arg(100)->Arg(1);
BENCHMARK(BM_SignalFireFromChildBus)->Arg(100);
