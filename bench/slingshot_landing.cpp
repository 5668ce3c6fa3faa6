// The slingshot's landing, as the shipped level and stuntman make it with the default tuning.
// BM_SlingshotRagdollSlideStepWithCamera: one physics step while the stuntman's ragdoll slides
// along the ground (the controller's slide control, the physics step with its contacts) plus the
// camera follower's late step; a landing that settles is flown again outside the timing.
// Counters: worst_us (the slowest sliding step), switchOn_us (the slowest first step after a hit,
// which also moves the bodies from the animation to physics; untimed), slidingShare (the share of
// timed steps with the slide running).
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
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/world_template_instantiator.h"
#include "framework/commands/provider.h"
#include "game/program_registration.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/flow/slingshot_global_installer.h"
#include "slingshot/gameplay/slingshot_camera_follower.h"
#include "slingshot/gameplay/slingshot_flight_control_service.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_ragdoll_controller.h"
#include "slingshot/gameplay/slingshot_shot_data.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/world/slingshot_level_area.h"
#include "slingshot/world/slingshot_level_area_collection.h"
#include "slingshot/world/slingshot_level_area_parent.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFixedStep = SlingshotAreaScene::kFixedStep;

struct LandingScene : SlingshotAreaScene {
    SlingshotGame::SlingshotRagdollController* ragdoll = nullptr;
    SlingshotGame::SlingshotCameraFollower* follower = nullptr;

    LandingScene() {
        world.GetOrCreateSystem<Engine::PhysicsWorld>().LoadLayerSettings(std::string(BOWFOLK_ASSET_DIR) +
                                                                           "/Settings/PhysicsLayers.json");
        // The shipped asset holds the fresh asset's ragdoll and slide values.
        settings->UseWorld(&world);
        BuildAreaOne();
        ragdoll = stuntman->Ragdoll();
        ragdoll->Use(settings);
        Engine::GameObject* eye = world.CreateGameObject("Main Camera");
        eye->AddComponent<Engine::Camera>();
        follower = eye->AddComponent<SlingshotGame::SlingshotCameraFollower>();
        follower->Use({parents, nullptr, settings, &container.signalBus()});
        world.Step(2);
    }

    // A low fast shot down the flat start of the track, flown to its landing.
    void FlyToTheLanding() {
        stuntman->ResetStuntman();
        const SlingshotGame::SlingshotShotData shot({0, 1, 0}, Engine::Vector3(26.0f, 6.0f, 0.0f), {}, 26.7f,
                                                    13.0f, 1.0f, 1.0f, Engine::Vector3(0.0f, -9.81f, 0.0f));
        stuntman->Launch(shot);
        follower->BeginFlight(shot);
        for (int i = 0; i < 2000 && stuntman->State() == SlingshotGame::SlingshotStuntmanState::Flying; ++i)
            stuntman->TickFlightSteps();
    }
};

void BM_SlingshotRagdollSlideStepWithCamera(benchmark::State& state) {
    LandingScene scene;
    auto& physics = scene.world.GetOrCreateSystem<Engine::PhysicsWorld>();
    // The first step after a hit also builds the bodies' switch to physics; it is timed apart.
    auto step = [&] {
        scene.ragdoll->TickPhysicsStep(kFixedStep);
        physics.Simulate(kFixedStep);
        physics.DeliverContacts();
        scene.follower->TickLate(1.0f / 60.0f);
    };
    auto land = [&] {
        scene.FlyToTheLanding();
        const auto start = Clock::now();
        step();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double switchOn = land();
    double worst = 0.0;
    int64_t steps = 0;
    int64_t sliding = 0;
    for (auto _ : state) {
        if (scene.ragdoll->State() != SlingshotGame::SlingshotRagdollState::Active ||
            !scene.ragdoll->Sliding()) {
            state.PauseTiming();
            switchOn = std::max(switchOn, land());
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        step();
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
        ++steps;
        sliding += scene.ragdoll->Sliding() ? 1 : 0;
    }
    state.counters["worst_us"] = worst * 1e6;
    state.counters["switchOn_us"] = switchOn * 1e6;
    state.counters["slidingShare"] =
        steps > 0 ? static_cast<double>(sliding) / static_cast<double>(steps) : 0.0;
}
BENCHMARK(BM_SlingshotRagdollSlideStepWithCamera)->Unit(benchmark::kMicrosecond);

}  // namespace
