// What a volley of 50 kills costs the frames it falls in: each UnitKilled sends the tracker's two
// increments through GooglePlaySocialService to the stand-in games service, which queues them;
// the next frame's late tick answers all 100, logs their lines, hands their trace in one go to
// a worker that appends it (and rotates the file past its size) and keeps the progress in
// achievements.json, also on a worker. One iteration is both frames. Counters: worst_us
// (the slowest of those frames, with its processor time, page faults, waits and preemptions) and
// calls per volley.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/frame_usage.h"
#include "bench/scratch_folder.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/game/neighbour_signals.h"
#include "platform/games_services/games_service_stand_in.h"
#include "services/consent_social_profile/social/google_play_social_service.h"
#include "services/consent_social_profile/social/social_achievements_tracker.h"

namespace {

constexpr int kKills = 50;

void BM_GamesServiceVolleyOfFiftyKills(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    BenchSupport::ScratchFolder folder;
    // As in the game's own headless run, a frame does not wait for the store's disk writes.
    Engine::WorldOptions options;
    options.settleBackgroundJobs = false;
    Engine::World world(options);
    // Kill counts that never reach their totals, so every volley moves them and the store is written.
    Platform::GamesServiceCatalogue catalogue;
    catalogue.entries = {{"UnitKillsA", "Skirmisher", "", "", 1'000'000, false},
                         {"UnitKillsB", "Warlord", "", "", 1'000'000, false}};
    auto standIn = std::make_shared<Platform::GamesServiceStandIn>(
        world, Platform::GamesServiceStandInSettings{}, catalogue, folder.File().parent_path());
    auto social = std::make_shared<Ombrel::Social::GooglePlaySocialService>(standIn);
    auto bus = std::make_shared<Engine::SignalBus>();
    bus->DeclareSignal<Bowfolk::UnitKilled>();
    Ombrel::Social::SocialAchievementsTracker tracker(bus, social, nullptr, nullptr, nullptr);
    tracker.Initialize();
    Engine::Task<bool> signIn = social->SignInAsync();
    for (int frame = 0; frame < 3 && !signIn.IsCompleted(); ++frame) {
        world.Frame();
        standIn->LateTick();
    }
    if (!social->IsAuthenticated()) {
        state.SkipWithError("the stand-in did not sign in");
        return;
    }
    // One volley before the measured ones: the first store write starts the worker threads.
    for (int kill = 0; kill < kKills; ++kill) bus->Fire(Bowfolk::UnitKilled(5));
    for (int frame = 0; frame < 2; ++frame) {
        world.Frame();
        standIn->LateTick();
    }
    BenchSupport::WorstFrame worst;
    int64_t volleys = 0;
    for (auto _ : state) {
        // The frame the volley lands in, then the frame that answers it: the worst frame is the
        // slower of the two, each timed on its own.
        const BenchSupport::ThreadUsage start = BenchSupport::ThreadUsage::Now();
        for (int kill = 0; kill < kKills; ++kill) bus->Fire(Bowfolk::UnitKilled(5));
        standIn->LateTick();
        const BenchSupport::ThreadUsage landed = BenchSupport::ThreadUsage::Now();
        world.Frame();
        standIn->LateTick();
        const BenchSupport::ThreadUsage answered = BenchSupport::ThreadUsage::Now();
        worst.Add(BenchSupport::FrameUsage::Between(start, landed), 2 * volleys);
        worst.Add(BenchSupport::FrameUsage::Between(landed, answered), 2 * volleys + 1);
        ++volleys;
    }
    tracker.Dispose();
    Engine::Log::SetConsoleEnabled(true);
    worst.Report(state);
    state.counters["calls_per_volley"] = 2.0 * kKills;
    state.counters["steps_kept"] = standIn->ProgressOf("UnitKillsA").steps;
    benchmark::DoNotOptimize(volleys);
}
BENCHMARK(BM_GamesServiceVolleyOfFiftyKills)->Unit(benchmark::kMicrosecond);

}  // namespace
