// The level 1 win replay (tests/scripts/level1_win.json), headless and seeded: the whole run's wall
// time from the boot to the script's end, and over the battle's frames (from the level's readiness
// on; the start-up and the scene load are the level set-up benchmark's) the mean frame and the
// busiest frame. The goals are a mean within 3 % and the busiest frame within 10 % of a 60 fps
// frame (0.50 ms and 1.67 ms); the busiest is reported as the median over the runs of each run's
// busiest frame, and the worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/level/level.h"
#include "bench/headless_session.h"
#include "engine/app/play_script.h"
#include "engine/app/scripted_play.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "game/game_session.h"

namespace {

constexpr int kFrameLimit = 60 * 60 * 5;

bool BattleReady(Bowfolk::GameSession& session) {
    Engine::DiContainer* project = session.project();
    auto provider = project ? project->TryResolve<Thornvale::Core::IProvider<Bowfolk::Level>>() : nullptr;
    const Bowfolk::Level* level = provider ? provider->instance() : nullptr;
    return level && level->readyToStart();
}

void BM_Level1WinReplay(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    std::string error;
    const auto script = Engine::PlayScript::Load(
        std::filesystem::path(BOWFOLK_ASSET_DIR).parent_path() / "tests/scripts/level1_win.json", error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "bowfolk-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::vector<double> busiest;
    int64_t busiestAt = 0;  // the last run's busiest battle frame, counted from the battle's first
    double mean = 0.0;
    int64_t frames = 0;
    bool passed = false;
    for (auto _ : state) {
        std::filesystem::remove_all(pattern);
        std::filesystem::create_directories(pattern);
        const auto start = std::chrono::steady_clock::now();
        auto session = BenchSupport::StartHeadless(pattern);
        if (!session) {
            state.SkipWithError("the game did not start");
            break;
        }
        Engine::World& world = session->world();
        BenchSupport::ScriptOverSession scripted(*session, *script);
        Engine::ScriptedPlay& play = scripted.play;
        double work = 0.0;
        double runBusiest = 0.0;
        int64_t count = 0;
        bool battle = false;
        for (int64_t frame = 0; frame < kFrameLimit && !play.ended(); ++frame) {
            battle = battle || BattleReady(*session);
            const auto begin = std::chrono::steady_clock::now();
            world.Frame();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (!battle) continue;
            ++count;
            work += seconds;
            if (seconds > runBusiest) {
                runBusiest = seconds;
                busiestAt = count;
            }
        }
        passed = play.passed();
        session->Shutdown();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        busiest.push_back(runBusiest);
        frames = count;
        mean = count > 0 ? work / static_cast<double>(count) : 0.0;
    }
    state.counters["battle_frames"] = static_cast<double>(frames);
    state.counters["busiest_frame_at"] = static_cast<double>(busiestAt);
    state.counters["won"] = passed ? 1.0 : 0.0;
    state.counters["mean_frame_ms"] = mean * 1000.0;
    std::sort(busiest.begin(), busiest.end());
    if (!busiest.empty()) {
        state.counters["busiest_frame_ms"] = busiest[busiest.size() / 2] * 1000.0;
        state.counters["busiest_frame_max_ms"] = busiest.back() * 1000.0;
    }
    state.counters["mean_budget_ms"] = 1000.0 / 60.0 * 0.03;
    state.counters["busiest_budget_ms"] = 1000.0 / 60.0 * 0.10;
    std::filesystem::remove_all(pattern);
    Engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_Level1WinReplay)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
