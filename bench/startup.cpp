// The whole game's start-up, headless, as the executable runs it: registrations, the engine, the
// application-wide container with every module and the composition root, the boot and loading
// scenes and the 21 start-up steps, until the sequence has completed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/log/log.h"
#include "game/game_session.h"

namespace {

void BM_StartUpToCompletion(benchmark::State& state) {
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
        if (!session || !session->RunUntilStarted(600)) {
            state.SkipWithError("start-up did not complete");
            break;
        }
        frames = session->world().time().frameCount();
        session->Shutdown();
    }
    state.counters["frames"] = static_cast<double>(frames);
    std::filesystem::remove_all(pattern);
    Engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_StartUpToCompletion)->Unit(benchmark::kMillisecond);

}  // namespace
