// One frame of the player's drag with twenty archers aiming: the aim turns the pointer into an
// angle and power, redraws the aim line (its dots march along the new path) and every archer
// follows the aim (its pose, bow animation and aim sound). Budget: 1 % of a 16.7 ms frame
// (167 us). The counter "worst_us" is the slowest single frame of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "battle/battle_registration.h"
#include "battle/sides/player_shoot_service.h"
#include "battle/sides/shoot_trajectory.h"
#include "battle/units/archer.h"
#include "battle/units/projectiles/trajectory.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "collection/skins/skins_components.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/vector2.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component_registry.h"
#include "framework/framework_registration.h"

namespace {

constexpr int kArchers = 20;

// The player's castle top with twenty archers, the aim with its line of 100 sprite dots, and the
// shoot service relaying the aim to the archers; pressed, so each frame is one drag step.
struct Aiming {
    Engine::World world{[] {
        Engine::WorldOptions options;
        options.frameDelta = 1.0 / 60.0;
        options.seed = 1;
        return options;
    }()};
    Bowfolk::ShootTrajectory* aim = nullptr;
    Bowfolk::PlayerShootService service;
    std::vector<Bowfolk::IBarrageShooter*> shooters;

    Aiming() {
        auto& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterFrameworkComponents(registry);
        Bowfolk::RegisterBattleComponents(registry);
        // The archers nock the shipped arrows, whose trails are the skins' components.
        Bowfolk::RegisterSkinsComponents(registry);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(BOWFOLK_ASSET_DIR);
        world.GetOrCreateSystem<Engine::PhysicsWorld>();
        world.GetOrCreateSystem<Engine::Input>().SetScreenSize(1080, 1920);
        Engine::GameObject* root = world.CreateGameObject("Aim");
        Engine::GameObject* lineObject = world.CreateGameObject("AimLine", &root->transform());
        auto* line = lineObject->AddComponent<Bowfolk::Trajectory>();
        aim = root->AddComponent<Bowfolk::ShootTrajectory>();
        aim->SetLines(line, nullptr, nullptr, nullptr, nullptr);
        aim->SetupController();
        auto archetype = world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/PlayerArcher");
        for (int i = 0; i < kArchers; ++i) {
            auto* archer = dynamic_cast<Bowfolk::Archer*>(archetype->Instantiate(world, nullptr, 0));
            archer->transform().SetPositionAndRotation({static_cast<float>(i) * 1.5f - 15.0f, 10, 0},
                                                       Engine::Quaternion::Euler(0, 90, 0));
            archer->Setup(0, archetype->UnitType);
            shooters.push_back(archer);
        }
        service.Use(world, nullptr, nullptr, nullptr, nullptr);
        service.StartTurn(aim, shooters, {10, 10});
        aim->OnBeginDrag(Engine::Vector2(540, 960));
        world.Step(10);
    }
};

void BM_DragFrameWithTwentyArchers(benchmark::State& state) {
    Aiming aiming;
    double worst = 0.0;
    int i = 0;
    for (auto _ : state) {
        // The pointer sweeps up and down a quarter circle, so the angle changes every frame.
        const float t = static_cast<float>(i++ % 60) / 60.0f;
        const Engine::Vector2 at(540.0f + 400.0f * (1.0f - t), 960.0f + 400.0f * t);
        const auto start = std::chrono::steady_clock::now();
        aiming.service.OnDrag(at);
        aiming.world.Frame();
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, elapsed);
        state.SetIterationTime(elapsed);
    }
    state.counters["worst_us"] = worst * 1e6;
}

}  // namespace

BENCHMARK(BM_DragFrameWithTwentyArchers)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(3);
