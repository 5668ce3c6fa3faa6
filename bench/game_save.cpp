// What a save request costs the frame thread in the real game: the whole game started headless on
// a fresh data directory as the executable starts it, played to the menu of the first level's
// battle scene, and then `ISaver::CreateSave()` timed over the game's own registered components,
// the document of every record that the scheduler's late tick hands to the save worker. Only the
// call is timed; the document is let go outside the figure, as the worker lets it go in the game.
// Once in a row, and once after each frame of the menu, as the game asks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/headless_session.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "game/game_session.h"
#include "persistence/saves/saveable_registry.h"
#include "persistence/saves/saver.h"

namespace {

constexpr int kFrameLimit = 600;
// The menu's arrival settles (its popups come, the first saves are written) within two seconds.
constexpr int kSettleFrames = 120;

bool BattleSceneUp(Bowfolk::GameSession& session) {
    const auto& scenes = session.runtime().loadedScenes();
    return std::find(scenes.begin(), scenes.end(), "Main") != scenes.end();
}

// Boots the game to the menu on a fresh data directory and runs `measure` with the session and
// its saver; skips with the reason when the boot does not get there.
template <typename Measure>
void AtTheMenu(benchmark::State& state, Measure measure) {
    Engine::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "bowfolk-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    {
        auto session = BenchSupport::StartHeadless(pattern);
        if (!session || !session->RunUntilStarted(kFrameLimit) ||
            !session->world().RunUntil(
                [&] { return session->runtime().sceneLoadFailed() || BattleSceneUp(*session); },
                kFrameLimit) ||
            !BattleSceneUp(*session)) {
            state.SkipWithError("start-up to the menu did not complete");
        } else {
            for (int i = 0; i < kSettleFrames; ++i) session->world().Frame();
            Engine::DiContainer* project = session->project();
            auto saver = project ? project->TryResolve<Thornvale::Saves::ISaver>() : nullptr;
            auto registry = project ? project->TryResolve<Thornvale::Saves::ISaveableRegistry>() : nullptr;
            if (!saver || !registry) {
                state.SkipWithError("the project container has no saver");
            } else {
                measure(*session, *saver);
                state.counters["components"] = static_cast<double>(registry->Saveables().size());
            }
        }
        if (session) session->Shutdown();
    }
    std::filesystem::remove_all(pattern);
    Engine::Log::SetConsoleEnabled(true);
}

// Times CreateSave once per iteration, with `between` run untimed before each; the mean is the
// benchmark's time, the worst a counter.
template <typename Between>
void TimeCreateSave(benchmark::State& state, Between between) {
    AtTheMenu(state, [&](Bowfolk::GameSession& session, Thornvale::Saves::ISaver& saver) {
        double worstUs = 0.0;
        std::shared_ptr<Thornvale::Saves::SaveData> document;
        for (auto _ : state) {
            between(session);
            const auto start = std::chrono::steady_clock::now();
            auto next = saver.CreateSave();
            const auto end = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(end - start).count();
            state.SetIterationTime(seconds);
            worstUs = std::max(worstUs, seconds * 1e6);
            // The previous document goes now, untimed: the worker drops it in the game.
            document = std::move(next);
        }
        state.counters["worst_us"] = worstUs;
    });
}

// Requests one after another: the components' records and the document warm in the caches.
void BM_GameSaveRequest(benchmark::State& state) {
    TimeCreateSave(state, [](Bowfolk::GameSession&) {});
}
BENCHMARK(BM_GameSaveRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One request after each frame of the menu, as the scheduler's late tick makes it: the frame has
// used the caches for everything else in between.
void BM_GameSaveRequestAfterAFrame(benchmark::State& state) {
    TimeCreateSave(state, [](Bowfolk::GameSession& session) { session.world().Frame(); });
}
BENCHMARK(BM_GameSaveRequestAfterAFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
