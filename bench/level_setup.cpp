// The battle scene's set-up, headless: from the frame the scene "Main" has loaded until the level
// fires LevelReadyToStart, frame by frame. The first level takes the direct start (with the first
// castle building); a returning player's level opens the main menu. Reported: the set-up's work
// (the time spent inside its frames), its frame count and its busiest frame, which should stay
// within a tenth of a 60 fps frame (1.67 ms): the median over the runs of each run's busiest
// frame, and the worst of them (other processes on the machine show there).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/level/level.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "game/game_session.h"

namespace {

constexpr int kFrameLimit = 900;

bool BattleSceneUp(Bowfolk::GameSession& session) {
    const auto& scenes = session.runtime().loadedScenes();
    return std::find(scenes.begin(), scenes.end(), "Main") != scenes.end();
}

Bowfolk::Level* LevelOf(Bowfolk::GameSession& session) {
    Engine::DiContainer* project = session.project();
    auto provider = project ? project->TryResolve<Thornvale::Core::IProvider<Bowfolk::Level>>() : nullptr;
    return provider ? provider->instance() : nullptr;
}

// currentLevel 0 is a first start; any other is progress kept under the old preference keys.
void BM_LevelSetUp(benchmark::State& state) {
    const int currentLevel = static_cast<int>(state.range(0));
    Engine::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "bowfolk-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::vector<double> busiest;
    int64_t frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(pattern);
        std::filesystem::create_directories(pattern);
        if (currentLevel > 0) {
            std::ofstream prefs(std::filesystem::path(pattern) / "prefs.json");
            prefs << R"({"entries": {"G_CurrentLevel": {"type": "int", "value": )" << currentLevel
                  << R"(}, "G_LevelsPlayed": {"type": "int", "value": )" << currentLevel
                  << R"(}}, "format": 1})";
        }
        Bowfolk::GameSessionOptions options;
        options.runtime.dataDirOverride = pattern;
        options.runtime.assetsDir = BOWFOLK_ASSET_DIR;
        options.runtime.logToFile = false;
        options.runtime.seed = 1;
        auto session = Bowfolk::GameSession::Start(std::move(options));
        Engine::World& world = session->world();
        if (!session->RunUntilStarted(kFrameLimit) ||
            !world.RunUntil([&] { return BattleSceneUp(*session); }, kFrameLimit)) {
            state.SkipWithError("the battle scene did not load");
            break;
        }
        double work = 0.0;
        double runBusiest = 0.0;
        int64_t count = 0;
        for (; count < kFrameLimit; ++count) {
            const Bowfolk::Level* level = LevelOf(*session);
            if (level && (level->readyToStart() || level->setupStopped())) break;
            const auto begin = std::chrono::steady_clock::now();
            world.Frame();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            work += seconds;
            runBusiest = std::max(runBusiest, seconds);
        }
        const Bowfolk::Level* level = LevelOf(*session);
        if (!level || !level->readyToStart()) {
            state.SkipWithError("the level did not become ready to start");
            break;
        }
        state.SetIterationTime(work);
        busiest.push_back(runBusiest);
        frames = count;
        session->Shutdown();
    }
    state.counters["frames"] = static_cast<double>(frames);
    std::sort(busiest.begin(), busiest.end());
    if (!busiest.empty()) {
        state.counters["busiest_frame_ms"] = busiest[busiest.size() / 2] * 1000.0;
        state.counters["busiest_frame_max_ms"] = busiest.back() * 1000.0;
    }
    state.counters["budget_ms"] = 1000.0 / 60.0 / 10.0;
    std::filesystem::remove_all(pattern);
    Engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_LevelSetUp)->Arg(0)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
