// One frame of a volley with 30 arrows in flight: every arrow steps its path and casts its
// look-ahead ray, the volley recomputes its camera values and the controller moves the camera
// (the frame body of the volley routine). Budget: 1 % of a 16.7 ms frame (167 us). Also the
// target search of a 30-shooter volley over 30 targets.
#include <benchmark/benchmark.h>

#include <chrono>

#include <algorithm>

#include <memory>
#include <vector>

#include "battle/scene/camera_controller.h"
#include "battle/units/i_barrage_targetable.h"
#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/barrage_controller.h"
#include "bench/fixed_shooter.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace {

constexpr int kShooters = 30;

class Target final : public Engine::Component, public Bowfolk::IBarrageTargetable {
public:
    float Height() const override { return 1.8f; }
    float Health() const override { return 10.0f; }
    float HitChance() const override { return 0.7f; }
    int32_t Team() const override { return 1; }
    int32_t Priority() const override { return 1; }
    int32_t MaxProjectiles() const override { return 3; }
    int32_t DeathDoorProjectilesCount() const override { return 100; }
    Engine::Bounds TargetableBounds() const override { return {}; }
};

// The shooting range with a camera rig and the volley controller over it.
struct Field : BenchSupport::ShootingRange {
    Bowfolk::CameraController* camera = nullptr;
    Bowfolk::BarrageController controller;

    Field()
        : ShootingRange(kShooters, BenchSupport::MakeArrow,
                        [](Engine::GameObject& go) { go.AddComponent<Target>(); }) {
        Engine::GameObject* rig = world.CreateGameObject("CameraRig");
        Engine::GameObject* cameraObject = world.CreateGameObject("Main Camera", &rig->transform());
        cameraObject->SetTag("MainCamera");
        auto* cam = cameraObject->AddComponent<Engine::Camera>();
        camera = rig->AddComponent<Bowfolk::CameraController>();
        camera->SetCamera(cam);
        controller.Use(
            world, camera, [] { return Engine::Vector3(-80, 10, 0); },
            [] { return Engine::Vector3(120, 40, 0); });
    }
};

// The volley routine's frame body, as the controller runs it (side 0).
void Frame(Field& field, Bowfolk::Barrage& barrage) {
    barrage.Tick(1.0f / 60.0f);
    if (barrage.T() < 0.6f * barrage.HitTargetMinimalTime() || !barrage.IsGoingToHitTargets()) {
        field.camera->SetCameraZoom(1.2f, barrage.Distance(), 1.0f);
        field.camera->LookAt(field.controller.LockBarrage(barrage.LookPoint(), 0) + Engine::Vector3(0, 5, 0),
                             0.2f, Engine::Bounds());
    } else {
        field.camera->LookAt(field.controller.LockBarrage(barrage.TargetCenter(), 0), 0.2f,
                             barrage.TargetsBounds());
    }
}

void BM_VolleyFrameThirtyArrowsInFlight(benchmark::State& state) {
    Field field;
    std::unique_ptr<Bowfolk::Barrage> barrage;
    int frames = 0;
    size_t inFlight = 0, samples = 0;
    double worst = 0;  // the slowest frame, in microseconds, which scripts/bench holds to its budget
    for (auto _ : state) {
        // A fresh volley, every arrow loosed, every 90 frames (about 1.5 s of a 4 s flight).
        if (frames % 90 == 0) {
            state.PauseTiming();
            if (barrage) barrage->DestroySpawnedProjectiles();
            field.world.Step(1);
            barrage = field.Build();
            barrage->InitializeTargets();
            barrage->Tick(0.001f);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        Frame(field, *barrage);
        worst = std::max(
            worst,
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        inFlight += barrage->projectilesInFlight();
        ++samples;
        ++frames;
    }
    state.counters["arrowsInFlight"] = static_cast<double>(inFlight) / static_cast<double>(samples);
    state.counters["worst_us"] = worst;
}
BENCHMARK(BM_VolleyFrameThirtyArrowsInFlight)->Unit(benchmark::kMicrosecond);

void BM_TargetSearchThirtyShooters(benchmark::State& state) {
    Field field;
    size_t found = 0;
    for (auto _ : state) {
        auto barrage = field.Build();
        barrage->InitializeTargets();
        found = barrage->BarrageTargets().size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["targets"] = static_cast<double>(found);
}
BENCHMARK(BM_TargetSearchThirtyShooters)->Unit(benchmark::kMicrosecond);

}  // namespace
