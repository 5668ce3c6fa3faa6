// The main menu in the whole game, headless and seeded: tests/scripts/menu.json on a copy of
// tests/fixtures/menu/ (level 16, 2000 gold), from the menu's first frame to Play. Reported: the
// frame the menu opens in (its template, the tab bar's first show, the level bar's markers) and the
// steady menu frames after it (the power count-up and pulse, the upgrade buttons' bounce, the tab
// sequences, the badges' tweens), as mean and worst, and apart from them the worst frame in which a
// screen opens or closes over the menu (the settings popup, the shop and back). The goals
// are a steady mean within 3 % and a worst within 6 % of a 60 fps frame (0.50 ms and 1.00 ms), and
// the opening frame within 15 % (2.50 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/headless_session.h"
#include "engine/app/play_script.h"
#include "engine/app/scripted_play.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "game/game_session.h"

namespace {

constexpr int kFrameLimit = 60 * 60 * 2;

const Thornvale::UI::UIController* Controller(Bowfolk::GameSession& session) {
    Engine::DiContainer* project = session.project();
    auto provider =
        project ? project->TryResolve<Thornvale::Core::IProvider<Thornvale::UI::UIController>>() : nullptr;
    return provider ? provider->instance() : nullptr;
}

void BM_MainMenuFrames(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(std::getenv("BENCH_LOG") != nullptr);
    const std::filesystem::path source = std::filesystem::path(BOWFOLK_ASSET_DIR).parent_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "bowfolk-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    // Nothing is drawn headless: the script's picture step goes.
    nlohmann::json document = nlohmann::json::parse(std::ifstream(source / "tests/scripts/menu.json"));
    auto& steps = document["steps"];
    steps.erase(std::remove_if(steps.begin(), steps.end(),
                               [](const nlohmann::json& s) { return s.value("step", "") == "screenshot"; }),
                steps.end());
    const std::filesystem::path scriptCopy = pattern + ".json";
    std::ofstream(scriptCopy) << document.dump();
    std::string error;
    const auto script = Engine::PlayScript::Load(scriptCopy, error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> worsts, openings, switches;
    double mean = 0.0;
    int64_t frames = 0;
    bool passed = false;
    for (auto _ : state) {
        std::filesystem::remove_all(pattern);
        std::filesystem::copy(source / "tests/fixtures/menu", pattern,
                              std::filesystem::copy_options::recursive);
        const auto start = std::chrono::steady_clock::now();
        auto session = BenchSupport::StartHeadless(pattern);
        if (!session) {
            state.SkipWithError("the game did not start");
            break;
        }
        Engine::World& world = session->world();
        BenchSupport::ScriptOverSession scripted(*session, *script);
        Engine::ScriptedPlay& play = scripted.play;
        double work = 0.0, worst = 0.0, opening = 0.0, switching = 0.0;
        int64_t count = 0;
        bool wasOpen = false, opened = false;
        int screens = 0;
        for (int64_t frame = 0; frame < kFrameLimit && !play.ended(); ++frame) {
            const auto begin = std::chrono::steady_clock::now();
            world.Frame();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            const Thornvale::UI::UIController* ui = Controller(*session);
            const bool open = ui && ui->HasActiveScreen<Thornvale::UI::UIMenuScreen>();
            const int nowScreens = ui ? ui->ActiveScreensCount() : 0;
            // A frame in which a screen opens or closes over the menu is a switch, not a menu frame.
            const bool switched = nowScreens != screens;
            screens = nowScreens;
            if (open && !wasOpen && !opened) {
                opened = true;
                opening = seconds;
            } else if (open && wasOpen && switched) {
                switching = std::max(switching, seconds);
            } else if (open && wasOpen) {
                ++count;
                work += seconds;
                worst = std::max(worst, seconds);
            }
            wasOpen = open;
        }
        passed = play.passed();
        session->Shutdown();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        worsts.push_back(worst);
        switches.push_back(switching);
        openings.push_back(opening);
        frames = count;
        mean = count > 0 ? work / static_cast<double>(count) : 0.0;
    }
    state.counters["menu_frames"] = static_cast<double>(frames);
    state.counters["played"] = passed ? 1.0 : 0.0;
    state.counters["mean_frame_ms"] = mean * 1000.0;
    if (!worsts.empty()) {
        state.counters["worst_frame_ms"] = *std::max_element(worsts.begin(), worsts.end()) * 1000.0;
        state.counters["opening_frame_ms"] = *std::max_element(openings.begin(), openings.end()) * 1000.0;
        state.counters["switch_frame_ms"] = *std::max_element(switches.begin(), switches.end()) * 1000.0;
    }
    state.counters["mean_budget_ms"] = 1000.0 / 60.0 * 0.03;
    state.counters["worst_budget_ms"] = 1000.0 / 60.0 * 0.06;
    state.counters["opening_budget_ms"] = 1000.0 / 60.0 * 0.15;
    std::filesystem::remove_all(pattern);
    std::filesystem::remove(scriptCopy);
    Engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_MainMenuFrames)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
