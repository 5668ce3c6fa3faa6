// The slingshot's shot, as the shipped level and stuntman make it. BM_SlingshotFlightPhysicsStep:
// one physics step of a flight at the default flight-time multiplier 2 (two sub-steps, each swept
// with the body's capsule against the ground layers, the trail advanced); a flight that ends is
// launched again outside the timing. BM_SlingshotAimUpdateThirtyPoints: one aiming drag event
// (the shot, the stuntman's aim pose and the 30-point dotted preview). Counters: worst_us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "bench/slingshot_area_scene.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/world_template_instantiator.h"
#include "framework/commands/provider.h"
#include "game/program_registration.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/flow/slingshot_global_installer.h"
#include "slingshot/gameplay/slingshot_flight_control_service.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_input_service.h"
#include "slingshot/gameplay/slingshot_shoot_trajectory.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/gameplay/slingshot_shot_data.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/services/slingshot_upgrades_service.h"
#include "slingshot/world/slingshot_level_area.h"
#include "slingshot/world/slingshot_level_area_collection.h"
#include "slingshot/world/slingshot_level_area_parent.h"

namespace {

using Clock = std::chrono::steady_clock;

// The shipped level 1 with its stuntman, under the game's fixed step.
struct ShotScene : SlingshotAreaScene {
    ShotScene() {
        BuildAreaOne();
        world.Step(2);
    }
};

// A long low shot over the track: most of its steps are swept against the ground close by.
SlingshotGame::SlingshotShotData LowShot() {
    return SlingshotGame::SlingshotShotData({}, Engine::Vector3(30.0f, 8.0f, 0.0f), {}, 31.0f, 15.0f, 1.0f,
                                            1.0f, Engine::Vector3(0.0f, -9.81f, 0.0f));
}

void BM_SlingshotFlightPhysicsStep(benchmark::State& state) {
    ShotScene scene;
    scene.stuntman->Launch(LowShot());
    double worst = 0.0;
    for (auto _ : state) {
        if (scene.stuntman->State() != SlingshotGame::SlingshotStuntmanState::Flying) {
            state.PauseTiming();
            scene.stuntman->Launch(LowShot());
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        scene.stuntman->TickFlightSteps();
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["worst_us"] = worst * 1e6;
}
BENCHMARK(BM_SlingshotFlightPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_SlingshotAimUpdateThirtyPoints(benchmark::State& state) {
    ShotScene scene;
    Engine::GameObject* previewObject = scene.world.CreateGameObject("Preview");
    auto* preview = previewObject->AddComponent<SlingshotGame::SlingshotShootTrajectory>();
    preview->Use(scene.settings);
    scene.world.CreateGameObject("Dot", &previewObject->transform())->AddComponent<Engine::SpriteRenderer>();
    auto input = std::make_shared<SlingshotGame::SlingshotInputService>();
    auto* shooter = scene.world.CreateGameObject("Shooter")->AddComponent<SlingshotGame::SlingshotShooter>();
    SlingshotGame::SlingshotShooter::Services services;
    services.LevelParentProvider = scene.parents;
    services.InputService = input;
    services.Settings = scene.settings;
    services.Upgrades = std::make_shared<SlingshotGame::SlingshotUpgradesService>();
    services.SignalBus = &scene.container.signalBus();
    services.FlightControl = scene.flightControl;
    shooter->Use(services);
    shooter->SetTrajectories(preview, nullptr);
    scene.world.Step(2);
    input->OnBeginDrag(SlingshotGame::SlingshotPointerData(0, {540, 960}));
    double worst = 0.0;
    int i = 0;
    for (auto _ : state) {
        // The finger wanders between two pulls, so every event makes a new shot.
        const float x = (i++ % 2) ? 240.0f : 260.0f;
        const auto start = Clock::now();
        input->OnDrag(SlingshotGame::SlingshotPointerData(0, {x, 660}));
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["worst_us"] = worst * 1e6;
    state.counters["points"] = static_cast<double>(preview->VisibleCount());
}
BENCHMARK(BM_SlingshotAimUpdateThirtyPoints)->Unit(benchmark::kMicrosecond);

}  // namespace
