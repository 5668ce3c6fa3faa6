// The heaviest battle frame so far: two armies of 20 shipped warriors fight a melee on the nav
// mesh (every warrior's proxy chases the nearest enemy, bodies follow on the ground, blows fall,
// the dead drop into ragdolls) while a volley of 30 arrows flies overhead with its look-ahead
// rays, and the battle screen's UI is laid out and its draw list built (headless: no GPU). A
// fight that ends is set up again between frames, off the clock; each run plays the same 1,200
// frames (20 s of battle, three to four fights).
//
// Budget: the mean frame within 5 % (835 us) and the worst within 15 % (2,505 us) of a 16.7 ms
// frame. Counters: worst_us (wall time) and worst_cpu_us (this thread's processor time, which a
// busy machine inflates less: it still slows the core the frame runs on), with the worst frame's
// own processor time, page faults, waits, preemptions and index, which tell a frame's work from
// the machine's (the same frame of the same run is the same work every time); the shares
// of the frame spent in physics (the physics step and its contacts), navigation (the crowd
// update) and UI (layout, events and the draw list); the arrows in flight and the warriors
// fighting on average.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>

#include "bench/armies_battle.h"
#include "bench/frame_usage.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"

namespace {

using namespace ArmiesBench;

void BM_ArmiesFightUnderAVolley(benchmark::State& state) {
    Battle battle;
    if (!battle.nav->HasNavMesh()) {
        state.SkipWithError("the nav plane gave no mesh");
        return;
    }
    PhaseTimer physics, navigation, ui;
    physics.Around(battle.world, Engine::FramePhase::FixedStep, Engine::HookOrder::Physics - 1,
                   Engine::HookOrder::Contacts + 1);
    navigation.Around(battle.world, Engine::FramePhase::Update, Engine::NavMesh::UpdateOrder - 1,
                      Engine::NavMesh::UpdateOrder + 1);
    ui.Around(battle.world, Engine::FramePhase::Input, Engine::InputHookOrder::Layout - 1,
              Engine::InputHookOrder::Events + 1);
    auto& input = battle.world.GetOrCreateSystem<Engine::Input>();
    BenchSupport::WorstFrame worst;
    double total = 0.0, drawing = 0.0;
    size_t frames = 0, arrows = 0, fighters = 0, restarts = 0;
    float y = 0.0f;
    for (auto _ : state) {
        if (!battle.fightRoutine.IsRunning()) {
            battle.StartFight();
            ++restarts;
        }
        if (frames % kVolleyFrames == 0) battle.StartVolley();
        y = y >= 1800.0f ? 0.0f : y + 37.0f;
        input.QueuePointerMove({540.0f, y});
        const BenchSupport::ThreadUsage start = BenchSupport::ThreadUsage::Now();
        battle.world.Frame();
        battle.barrage->Tick(1.0f / 60.0f);
        const auto drawStart = Clock::now();
        benchmark::DoNotOptimize(battle.DrawUi());
        const BenchSupport::ThreadUsage end = BenchSupport::ThreadUsage::Now();
        const BenchSupport::FrameUsage frame = BenchSupport::FrameUsage::Between(start, end);
        const double elapsed = frame.wallSeconds;
        drawing += Seconds(drawStart, end.wall);
        worst.Add(frame, static_cast<int64_t>(frames));
        total += elapsed;
        state.SetIterationTime(elapsed);
        arrows += battle.barrage->projectilesInFlight();
        fighters += static_cast<size_t>(battle.Fighting());
        ++frames;
    }
    const double n = static_cast<double>(std::max<size_t>(frames, 1));
    worst.Report(state);
    state.counters["physics_share"] = total > 0 ? physics.total / total : 0.0;
    state.counters["navigation_share"] = total > 0 ? navigation.total / total : 0.0;
    state.counters["ui_share"] = total > 0 ? (ui.total + drawing) / total : 0.0;
    state.counters["arrowsInFlight"] = static_cast<double>(arrows) / n;
    state.counters["warriorsFighting"] = static_cast<double>(fighters) / n;
    state.counters["fights"] = static_cast<double>(restarts);
}

}  // namespace

BENCHMARK(BM_ArmiesFightUnderAVolley)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200)
    ->Repetitions(3);
