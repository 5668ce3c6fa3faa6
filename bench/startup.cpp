// The whole game's start-up, headless, as the executable runs it: registrations, the engine, the
// application-wide container with every module and the composition root, the boot and loading
// scenes and the start-up steps, until the first level's battle scene "Main" is loaded, and then
// the battle's first frame (where the scene's objects start). The benchmark's time runs through
// that frame; its counters split it, from the same runs: `toMain_ms` up to "Main" loaded,
// `firstFrame_ms` the first battle frame alone and `ratio` the whole over the part up to "Main"
// (the goal: within 2). Beside it, the battle's nav mesh as the first army meets it: the prepared
// mesh loaded against the same mesh built on the spot, as the battle's first frame built it before.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "battle/armies/nav_mesh_service.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/game_session.h"

namespace {

constexpr int kFrameLimit = 600;

bool BattleSceneUp(Bowfolk::GameSession& session) {
    const auto& scenes = session.runtime().loadedScenes();
    return std::find(scenes.begin(), scenes.end(), "Main") != scenes.end();
}

void BM_StartUpThroughTheFirstBattleFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Engine::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "bowfolk-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    int64_t frames = 0;
    double toMain = 0.0, firstFrame = 0.0, whole = 0.0;
    for (auto _ : state) {
        // A fresh data directory each time: a first start, the slowest kind.
        state.PauseTiming();
        std::filesystem::remove_all(pattern);
        std::filesystem::create_directories(pattern);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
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
        const Clock::time_point mainLoaded = Clock::now();
        session->world().Step(1);
        const Clock::time_point firstFrameRun = Clock::now();
        toMain += std::chrono::duration<double, std::milli>(mainLoaded - start).count();
        firstFrame += std::chrono::duration<double, std::milli>(firstFrameRun - mainLoaded).count();
        whole += std::chrono::duration<double, std::milli>(firstFrameRun - start).count();
        frames = session->world().time().frameCount();
        // Shutting down is no part of starting.
        state.PauseTiming();
        session->Shutdown();
        session.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["toMain_ms"] = toMain / runs;
    state.counters["firstFrame_ms"] = firstFrame / runs;
    state.counters["ratio"] = toMain > 0.0 ? whole / toMain : 0.0;
    std::filesystem::remove_all(pattern);
    Engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_StartUpThroughTheFirstBattleFrame)->Unit(benchmark::kMillisecond);

// The battle scene's nav mesh service over its plane (440 x 60 at the origin, as "Main" has it),
// in a scene of that name, so that it finds the shipped prepared mesh.
struct BattleNavMesh {
    Engine::World world;
    Bowfolk::NavMeshService* service = nullptr;
    BattleNavMesh() {
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(BOWFOLK_ASSET_DIR);
        world.SetActiveScene(world.CreateScene("Main", -1));
        service = world.CreateGameObject("NavMeshService")->AddComponent<Bowfolk::NavMeshService>();
        Engine::GameObject* plane = world.CreateGameObject("NavPlane");
        plane->transform().SetLocalScale({440, 1, 60});
        service->SetPlane(&plane->transform());
    }
};

void BM_BattleNavMesh_PreparedLoad(benchmark::State& state) {
    BattleNavMesh field;
    Engine::LogCapture log;
    for (auto _ : state) benchmark::DoNotOptimize(field.service->LoadOrBuildNavMesh());
    if (log.Count(Engine::LogLevel::Warning) > 0)
        state.SkipWithError("the shipped prepared mesh is not the plane's: it was built, not loaded");
}
BENCHMARK(BM_BattleNavMesh_PreparedLoad)->Unit(benchmark::kMicrosecond);

void BM_BattleNavMesh_BuiltOnTheSpot(benchmark::State& state) {
    BattleNavMesh field;
    for (auto _ : state) benchmark::DoNotOptimize(field.service->BuildNavMesh());
}
BENCHMARK(BM_BattleNavMesh_BuiltOnTheSpot)->Unit(benchmark::kMillisecond);

}  // namespace
