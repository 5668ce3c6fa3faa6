// One frame of a volley with 30 arrows in flight: every arrow steps its path and casts its
// look-ahead ray, the volley recomputes its camera values and the controller moves the camera
// (the frame body of the volley routine). Budget: 1 % of a 16.7 ms frame (167 us). Also the
// target search of a 30-shooter volley over 30 targets.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/battle_registration.h"
#include "battle/scene/camera_controller.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/i_barrage_targetable.h"
#include "battle/units/projectiles/arrow.h"
#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/barrage_controller.h"
#include "battle/units/projectiles/projectile_path.h"
#include "bench/fixed_shooter.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"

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

using Shooter = BenchSupport::FixedShooter;

// A battlefield: ground, the enemy's 30 targets near x = 80, a camera rig, 30 shooters at the
// player's castle; the aim path climbs high, so arrows stay in the air for seconds.
struct Field {
    Engine::World world;
    std::shared_ptr<Bowfolk::ArrowSettings> settings = std::make_shared<Bowfolk::ArrowSettings>();
    std::vector<std::unique_ptr<Shooter>> shooters;
    Bowfolk::CameraController* camera = nullptr;
    Bowfolk::BarrageController controller;

    Field() {
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
        Bowfolk::RegisterBattleComponents(Engine::ComponentRegistry::Of(world));
        world.time().SetFixedDeltaTime(0.033f);
        world.GetOrCreateSystem<Engine::PhysicsWorld>();
        settings->hitMask = 2369;
        settings->ragdollMask = 1024;
        settings->defenceMask = 2048;
        Engine::GameObject* ground = world.CreateGameObject("Ground");
        ground->SetLayer(8);
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({600, 1, 100});
        for (int i = 0; i < kShooters; ++i) {
            Engine::GameObject* go = world.CreateGameObject("Target");
            go->SetLayer(6);
            go->transform().SetPosition(
                {78.0f + 0.5f * static_cast<float>(i % 10), 10.0f + 2.0f * (i / 10), 0});
            go->AddComponent<Engine::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
            go->AddComponent<Target>();
        }
        Engine::GameObject* rig = world.CreateGameObject("CameraRig");
        Engine::GameObject* cameraObject = world.CreateGameObject("Main Camera", &rig->transform());
        cameraObject->SetTag("MainCamera");
        auto* cam = cameraObject->AddComponent<Engine::Camera>();
        camera = rig->AddComponent<Bowfolk::CameraController>();
        camera->SetCamera(cam);
        controller.Use(
            world, camera, [] { return Engine::Vector3(-80, 10, 0); },
            [] { return Engine::Vector3(120, 40, 0); });
        for (int i = 0; i < kShooters; ++i) {
            shooters.push_back(std::make_unique<Shooter>(
                world, Engine::Vector3(-80.0f + 0.4f * static_cast<float>(i), 12.0f, 0.0f), settings,
                ground->transform()));
        }
    }

    std::unique_ptr<Bowfolk::Barrage> Build() {
        std::vector<Bowfolk::IBarrageShooter*> list;
        for (auto& s : shooters) list.push_back(s.get());
        const Bowfolk::ProjectilePath aim({-80, 12, 0}, {80, 11, 0}, 60.0f);
        return std::make_unique<Bowfolk::Barrage>(world, list, aim, 1.0f, 0.5f, 1 << 6, 1 << 8, 0,
                                                  Engine::Vector2(10.0f, 10.0f));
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
        Frame(field, *barrage);
        inFlight += barrage->projectilesInFlight();
        ++samples;
        ++frames;
    }
    state.counters["arrowsInFlight"] = static_cast<double>(inFlight) / static_cast<double>(samples);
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
