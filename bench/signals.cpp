// Firing a signal on the bus: one fire delivered to many subscribers, and one that also reaches
// the subscribers of the marker it names.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/di/signal_bus.h"

namespace {
struct UnitKilled {
    // With a reward of 1, total simply counts deliveries.
    int reward = 1;
};
class ILevelEnding {
public:
    virtual ~ILevelEnding() = default;
    int reward = 1;
};
// Inherits reward from its marker, so a subscriber of either type adds the same 1.
struct LevelFailing final : ILevelEnding {
    using Markers = Engine::SignalMarkers<ILevelEnding>;
};
}  // namespace

// Subscribes and fires on the same bus. The signal is declared on the parent alone, so with
// throughChild the child bus has to work from its parent's declaration.
static void FireToSubscribers(benchmark::State& state, bool throughChild) {
    Engine::SignalBus project;
    Engine::SignalBus scene(&project);
    project.DeclareSignal<UnitKilled>();
    Engine::SignalBus& firing = throughChild ? scene : project;
    long total = 0;
    // Declared after total and the buses, so the connections are destroyed before the things their
    // callbacks and signals rely on.
    std::vector<Engine::Connection> subscriptions;
    for (int i = 0; i < state.range(0); ++i)
        subscriptions.push_back(
            firing.Subscribe<UnitKilled>([&total](const UnitKilled& s) { total += s.reward; }));
    const UnitKilled signal;
    for (auto _ : state) {
        firing.Fire(signal);
        benchmark::DoNotOptimize(total);
    }
    // Counts deliveries, not fires: with 100 subscribers one fire is 100 items, which makes the
    // runs with 100 and 1 comparable per subscriber.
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

// Half the subscribers hear the signal itself, half its marker.
static void BM_SignalFireWithMarker(benchmark::State& state) {
    Engine::SignalBus bus;
    bus.DeclareSignal<LevelFailing>();
    bus.DeclareSignal<ILevelEnding>();
    long total = 0;
    std::vector<Engine::Connection> subscriptions;
    // Each round adds one subscriber of either kind, so 100 gives 50 and 50, and 2 gives 1 and 1.
    // Keep the arguments even: the division rounds down, while the item count below uses the full
    // argument.
    for (int i = 0; i < state.range(0) / 2; ++i) {
        subscriptions.push_back(bus.Subscribe<LevelFailing>([&total](const LevelFailing& s) { total += s.reward; }));
        subscriptions.push_back(bus.Subscribe<ILevelEnding>([&total](const ILevelEnding& s) { total += s.reward; }));
    }
    const LevelFailing signal;
    for (auto _ : state) {
        bus.Fire(signal);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SignalFireWithMarker)->Arg(100)->Arg(2);
