// One frame of a volley with 30 thrown axes in flight: every axe steps its path and casts its
// look-ahead ray (the volley's tick), and the world's tween update turns the 30 endless spins.
// Budget: 1 % of a 16.7 ms frame (167 us). Counters: worst_us (wall time of the slowest frame)
// and the axes in flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/axe.h"
#include "battle/units/projectiles/barrage.h"
#include "bench/fixed_shooter.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kThrowers = 30;
constexpr float kFrame = 1.0f / 60.0f;

// A fresh axe: its four models (only the spinning one shown) and a trail-less body.
Bowfolk::Projectile* MakeAxe(Engine::World& world,
                             const std::shared_ptr<const Bowfolk::ArrowSettings>& settings) {
    Engine::GameObject* go = world.CreateGameObject("Axe");
    Engine::GameObject* models[4];
    for (auto*& model : models) model = world.CreateGameObject("Model", &go->transform());
    for (int i = 0; i < 3; ++i) models[i]->SetActive(false);
    auto* axe = go->AddComponent<Bowfolk::Axe>();
    axe->SetSettings(settings);
    axe->SetDamage(5.0f);
    axe->SetRotationSpeed(2.5f);
    axe->SetModels(models[0], models[3], models[1], models[2]);
    return axe;
}

// The shooting range with 30 throwers at the player's castle and 30 targets near x = 80.
struct Field : BenchSupport::ShootingRange {
    Field() : ShootingRange(kThrowers, MakeAxe) {}
};

void BM_VolleyFrameThirtyAxesInFlight(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Field field;
    Engine::TweenManager& tweens = Engine::Tweens::ManagerOf(field.world);
    std::unique_ptr<Bowfolk::Barrage> barrage;
    int frames = 0;
    size_t inFlight = 0, samples = 0;
    double worst = 0.0;
    for (auto _ : state) {
        // A fresh volley, every axe thrown, every 90 frames (about 1.5 s of a 4 s flight).
        if (frames % 90 == 0) {
            state.PauseTiming();
            if (barrage) barrage->DestroySpawnedProjectiles();
            field.world.Step(1);
            barrage = field.Build();
            barrage->InitializeTargets();
            barrage->Tick(0.001f);
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        barrage->Tick(kFrame);
        tweens.Update(kFrame, kFrame);
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
        inFlight += barrage->projectilesInFlight();
        ++samples;
        ++frames;
    }
    state.counters["worst_us"] = worst * 1e6;
    state.counters["axesInFlight"] = static_cast<double>(inFlight) / static_cast<double>(samples);
}
BENCHMARK(BM_VolleyFrameThirtyAxesInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
