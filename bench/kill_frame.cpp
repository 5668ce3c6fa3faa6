// The frame of Meadow 5's first volley as far as the disk is concerned: five kills, each paying
// 5 gold into the wallet and asking for a save (the kill counter lives in the save), then the
// frame's end. The game hands the frame's one commit to the writer and goes on; the baseline, in
// the same run, is what every kill used to cost: a whole preferences write with fsync, on the
// frame thread. Each frame's time is the frame thread's alone; the writer's work overlaps the next
// frames. Reported: mean and worst frame of each, and the share of a 16.7 ms frame (the goal is
// under 15 %). The physics of the same frame is measured in bench_unit_deaths, the document's
// build in bench_saves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/scratch_folder.h"
#include "economy/contracts/currencies.h"
#include "economy/wallet/account_factory.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/wallet.h"
#include "engine/core/world.h"
#include "engine/io/commit_journal.h"
#include "engine/io/file_system.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/routines/worker_pool.h"
#include "persistence/saves/local_save_worker.h"
#include "persistence/saves/save_context.h"
#include "persistence/saves/save_scheduler.h"
#include "persistence/saves/save_worker.h"
#include "persistence/saves/saver.h"

namespace {

using namespace Thornvale;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 5;
constexpr int kGoldPerKill = 5;
constexpr double kFrameMs = 1000.0 / 60.0;
// About what a played game's save.dat holds.
constexpr size_t kSaveBytes = 6 * 1024;

// The document of the frame's save: its build is bench_saves' subject, so an empty one here.
class EmptySaver final : public Saves::ISaver {
public:
    bool LoadFromSaves(const Saves::SaveData&) override { return true; }
    std::shared_ptr<Saves::SaveData> CreateSave() override {
        return std::make_shared<Saves::LocalSaveData>(std::make_shared<Saves::SaveModel>(
            Saves::SerializationHeader(Engine::DateTime(), 1), Saves::SaveModel::Components{}, 1));
    }
};

// A wallet over preferences holding what a played game holds, and the save system's commit path
// over a real folder: the scheduler, the writer on the world's pool, the journal.
struct KillFrameRig {
    BenchSupport::ScratchFolder folder;
    // The window's world: a headless one waits for the pool at each frame, so that its frames do
    // not depend on the machine's speed, and would wait for the writer too.
    Engine::World world{[] {
        Engine::WorldOptions options;
        options.fixedFrameDelta = false;
        return options;
    }()};
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(folder.File());
    std::shared_ptr<Wallet::CurrencyFactory> currencies = std::make_shared<Wallet::CurrencyFactory>();
    std::shared_ptr<Wallet::Wallet> wallet;
    std::shared_ptr<Saves::SaveWorker> worker;
    std::shared_ptr<Saves::SaveScheduler> scheduler;

    double handOverMs = 0;  // the kills and the frame's end, without the rest of the frame

    explicit KillFrameRig(bool commits) {
        for (int i = 0; i < 40; ++i) prefs->SetString("local:setting" + std::to_string(i), "True");
        currencies->Register<Wallet::Gold>();
        currencies->Register<Wallet::Gem>();
        wallet = std::make_shared<Wallet::Wallet>(std::make_shared<Wallet::AccountFactory>(currencies, prefs),
                                                  currencies, std::make_shared<Wallet::WalletConfig>());
        const std::filesystem::path dir = folder.File().parent_path();
        auto& workers = world.GetOrCreateSystem<Engine::WorkerPool>();
        auto io = std::make_shared<Saves::LocalSaveWorker>(dir, workers);
        worker = std::make_shared<Saves::SaveWorker>(
            io, [](const Saves::SaveModel&) { return Saves::PackedSave(Engine::Bytes(kSaveBytes, 0x5a)); },
            &workers, Engine::CommitJournal(dir));
        auto context = std::make_shared<Saves::SaveContext>();
        context->ApplyBehaviour(Saves::SaveBehaviour::SaveEnabled, Saves::SaveBlockingContext::Initial);
        if (commits)
            scheduler = std::make_shared<Saves::SaveScheduler>(context, worker,
                                                               std::make_shared<EmptySaver>(), prefs, &world);
        prefs->WriteNow();
    }

    // One kill frame's work on the frame thread, in ms.
    double Frame() {
        const Wallet::Money gold(currencies->TypeOf<Wallet::Gold>(), kGoldPerKill);
        const auto start = Clock::now();
        for (int kill = 0; kill < kKills; ++kill) {
            wallet->Add(gold);  // the baseline's preferences write and fsync happen here
            if (scheduler) scheduler->ScheduleSave();
        }
        if (scheduler) scheduler->LateTick();
        const auto handed = Clock::now();
        world.Frame();
        handOverMs += std::chrono::duration<double, std::milli>(handed - start).count();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
};

void Report(benchmark::State& state, double total, double worst, int frames) {
    const double mean = total / frames;
    state.counters["mean_ms"] = mean;
    state.counters["worst_ms"] = worst;
    state.counters["worst_us"] = worst * 1e3;
    state.counters["share_of_frame_pct"] = 100.0 * mean / kFrameMs;
    state.counters["worst_share_pct"] = 100.0 * worst / kFrameMs;
}

void KillFrames(benchmark::State& state, bool commits) {
    Engine::Log::SetConsoleEnabled(false);
    KillFrameRig rig(commits);
    double total = 0, worst = 0;
    int frames = 0;
    uint64_t syncs = 0;
    for (auto _ : state) {
        const uint64_t before = Engine::FileSystem::SyncsOnThisThread();
        const double ms = rig.Frame();
        syncs += Engine::FileSystem::SyncsOnThisThread() - before;
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        worst = std::max(worst, ms);
        ++frames;
        // Between kill frames the battle plays on: the writer has a few frames to catch up.
        state.PauseTiming();
        for (int i = 0; i < 3; ++i) rig.world.Frame();
        state.ResumeTiming();
    }
    rig.world.GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
    if (rig.wallet->GetAmountOf(rig.currencies->TypeOf<Wallet::Gold>()).Value() !=
        frames * kKills * kGoldPerKill)
        state.SkipWithError("the kills were not all paid");
    if (commits && Engine::Prefs(rig.folder.File()).GetInt("G_PlayerMoney") != frames * kKills * kGoldPerKill)
        state.SkipWithError("the last commit did not reach the disk");
    Report(state, total, worst, frames);
    state.counters["frame_thread_syncs_per_frame"] = static_cast<double>(syncs) / frames;
    state.counters["kills_and_commit_ms"] = rig.handOverMs / frames;
    Engine::Log::SetConsoleEnabled(true);
}

// The game: one commit at the frame's end, written off the frame thread.
void BM_KillFrameOneCommitOffTheFrameThread(benchmark::State& state) {
    KillFrames(state, true);
}
BENCHMARK(BM_KillFrameOneCommitOffTheFrameThread)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The baseline: a whole preferences write with fsync for each kill, on the frame thread.
void BM_KillFrameFsyncPerKillBaseline(benchmark::State& state) {
    KillFrames(state, false);
}
BENCHMARK(BM_KillFrameFsyncPerKillBaseline)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
