// Twenty enemy archers killed in one physics step, as one volley can do: the frame of the
// deaths, the frame that switches their ragdolls on, and the step that first moves the pushed
// ragdolls (twenty figures of seven jointed limbs). Each should stay well inside a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "battle/battle_registration.h"
#include "battle/units/archer.h"
#include "battle/units/ragdoll_contoller.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "battle/units/unit_death_tracker.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component_registry.h"
#include "framework/framework_registration.h"
#include "framework/game/neighbour_signals.h"

namespace {

constexpr int kArchers = 20;

// A castle top with twenty enemy archers on it, settled; one frame is one 0.033 s physics step.
struct Volley {
    Engine::World world{[] {
        Engine::WorldOptions options;
        options.frameDelta = 0.033;
        options.seed = 1;
        return options;
    }()};
    std::vector<Bowfolk::Archer*> archers;
    int switchedOn = 0;
    int gold = 0;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::vector<Engine::Connection> connections;

    Volley() {
        auto& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterFrameworkComponents(registry);
        Bowfolk::RegisterBattleComponents(registry);
        world.time().SetFixedDeltaTime(0.033f);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(BOWFOLK_ASSET_DIR);
        world.GetOrCreateSystem<Engine::PhysicsWorld>();
        Engine::GameObject* top = world.CreateGameObject("CastleTop");
        top->transform().SetPosition({0, -0.5f, 0});
        top->AddComponent<Engine::BoxCollider>()->SetSize({80, 1, 20});
        bus->DeclareSignal<Bowfolk::UnitKilled>();
        connections.push_back(bus->Subscribe<Bowfolk::UnitKilled>(
            [this](const Bowfolk::UnitKilled& k) { gold += k.MoneyReward(); }));
        auto archetype = world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/EnemyArcher");
        for (int i = 0; i < kArchers; ++i) {
            auto* archer = dynamic_cast<Bowfolk::Archer*>(archetype->Instantiate(world, nullptr, 0));
            archer->transform().SetPositionAndRotation({static_cast<float>(i) * 1.5f - 15.0f, 0, 0},
                                                       Engine::Quaternion::Euler(0, -90, 0));
            archer->gameObject().GetComponent<Bowfolk::UnitDeathTracker>()->SetSignalBus(bus);
            archer->Setup(1, archetype->UnitType);
            archer->ScaleByLevel(0);
            archer->EnableCollider(true);
            connections.push_back(archer->ragdollController()->Enabled().Subscribe([this] { ++switchedOn; }));
            archers.push_back(archer);
        }
        world.Step(10);
    }
};

double Seconds(const std::chrono::steady_clock::time_point& since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

enum class Measured { DeathFrame, SwitchOnFrame, FirstRagdollStep };

void RunVolley(benchmark::State& state, Measured measured) {
    double worst = 0;  // the slowest measured frame, which scripts/bench holds to its budget
    for (auto _ : state) {
        state.PauseTiming();
        auto volley = std::make_unique<Volley>();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        double elapsed = 0.0;
        // The volley's hits all land in one step: each archer takes an arrow's push.
        for (Bowfolk::Archer* archer : volley->archers) {
            const Engine::Vector3 at = archer->transform().position() + Engine::Vector3(0, 1.4f, 0);
            Bowfolk::DamageInfo hit;
            hit.damage = 100;
            hit.force = {-12, 4, 0};
            hit.point = at;
            archer->Damage(hit);
        }
        volley->world.Frame();
        if (measured == Measured::DeathFrame) elapsed = Seconds(start);
        // The frame whose routines switch the ragdolls on, then the step that moves them pushed.
        while (volley->switchedOn < kArchers) {
            const auto frame = std::chrono::steady_clock::now();
            volley->world.Frame();
            if (measured == Measured::SwitchOnFrame && volley->switchedOn == kArchers)
                elapsed = Seconds(frame);
        }
        const auto pushFrame = std::chrono::steady_clock::now();
        volley->world.Frame();  // pushes after its physics step
        const auto stepFrame = std::chrono::steady_clock::now();
        volley->world.Frame();  // the first step of twenty pushed ragdolls
        if (measured == Measured::FirstRagdollStep) elapsed = Seconds(stepFrame);
        (void)pushFrame;
        if (volley->gold != 5 * kArchers) state.SkipWithError("the kills were not all paid");
        state.SetIterationTime(elapsed);
        worst = std::max(worst, elapsed);
        state.PauseTiming();
        volley.reset();
        state.ResumeTiming();
    }
    state.counters["worst_us"] = worst * 1e6;
}

void BM_TwentyArchersDie_DeathFrame(benchmark::State& state) {
    RunVolley(state, Measured::DeathFrame);
}
void BM_TwentyArchersDie_RagdollSwitchOnFrame(benchmark::State& state) {
    RunVolley(state, Measured::SwitchOnFrame);
}
void BM_TwentyArchersDie_FirstRagdollStep(benchmark::State& state) {
    RunVolley(state, Measured::FirstRagdollStep);
}

}  // namespace

BENCHMARK(BM_TwentyArchersDie_DeathFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_TwentyArchersDie_RagdollSwitchOnFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK(BM_TwentyArchersDie_FirstRagdollStep)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
