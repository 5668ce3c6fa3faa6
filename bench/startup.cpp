// The whole game's start-up, headless, as the executable runs it: registrations, the engine, the
// application-wide container with every module and the composition root, the boot and loading
// scenes and the start-up steps, until the first level's battle scene "Main" is loaded: where a
// headless run of the game ends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/log/log.h"
#include "game/game_session.h"

namespace {

constexpr int kFrameLimit = 600;

bool BattleSceneUp(Bowfolk::GameSession& session) {
    const auto& scenes = session.runtime().loadedScenes();
    return std::find(scenes.begin(), scenes.end(), "Main") != scenes.end();
}

void BM_StartUpToTheBattleScene(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "bowfolk-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        // A fresh data directory each time: a first start, the slowest kind.
        state.PauseTiming();
        std::filesystem::remove_all(pattern);
        std::filesystem::create_directories(pattern);
        state.ResumeTiming();
        Bowfolk::GameSessionOptions options;
        options.runtime.dataDirOverride = pattern;
        options.runtime.assetsDir = BOWFOLK_ASSET_DIR;
        options.runtime.logToFile = false;
        auto session = Bowfolk::GameSession::Start(std::move(options));
        if (!session || !session->RunUntilStarted(kFrameLimit)) {
            state.SkipWithError("start-up did not complete");
            break;
        }
        if (!session->world().RunUntil(
                [&] { return session->runtime().sceneLoadFailed() || BattleSceneUp(*session); },
                kFrameLimit) ||
            !BattleSceneUp(*session)) {
            state.SkipWithError("the battle scene did not load");
            break;
        }
        frames = session->world().time().frameCount();
        session->Shutdown();
    }
    state.counters["frames"] = static_cast<double>(frames);
    std::filesystem::remove_all(pattern);
    Engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_StartUpToTheBattleScene)->Unit(benchmark::kMillisecond);

}  // namespace
