// The slingshot's look and steering in one late update, as the shipped level 1 makes them:
// BM_SlingshotSteerLateUpdate redraws the sling's rope with a pouch that moved, bends the
// butterfly backpack's wing copy and runs one steered physics step of a flight (two sub-steps
// with their sweeps); a flight that ends is launched again outside the timing. Counters: worst_us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "bench/slingshot_area_scene.h"
#include "slingshot/gameplay/slingshot_shot_data.h"
#include "slingshot/gameplay/slingshot_stuntman_cloth.h"
#include "slingshot/tools/backpack_animators.h"
#include "slingshot/world/rope_gate.h"

namespace {

using Clock = std::chrono::steady_clock;

SlingshotGame::SlingshotShotData HighShot() {
    return SlingshotGame::SlingshotShotData({}, Engine::Vector3(22.0f, 18.0f, 0.0f), {}, 28.4f, 39.0f, 1.0f, 1.0f,
                                            Engine::Vector3(0.0f, -9.81f, 0.0f));
}

void BM_SlingshotSteerLateUpdate(benchmark::State& state) {
    SlingshotAreaScene scene;
    scene.BuildAreaOne();
    scene.world.Step(2);
    // The wings' outfit, so its animator has made its copy.
    scene.stuntman->UpgradeCloth()->ApplyCloth(2, false);
    scene.world.Step(1);
    auto* gate = scene.world.FindObjectOfType<SlingshotGame::RopeGate>();
    auto* wings = scene.world.FindObjectOfType<SlingshotGame::ButterflyBackpackWingAnimator>();
    if (!gate || !gate->RopeMesh() || !wings || !wings->RuntimeMesh()) {
        state.SkipWithError("the shipped level lacks its rope or wings");
        return;
    }
    SlingshotGame::SlingshotRopeMesh& rope = *gate->RopeMesh();
    scene.stuntman->Launch(HighShot());
    scene.stuntman->SetFlightControl(1.0f, 1.0f);
    double worst = 0.0;
    int frame = 0;
    for (auto _ : state) {
        if (scene.stuntman->State() != SlingshotGame::SlingshotStuntmanState::Flying) {
            state.PauseTiming();
            scene.stuntman->Launch(HighShot());
            scene.stuntman->SetFlightControl(1.0f, 1.0f);
            state.ResumeTiming();
        }
        ++frame;
        const float u = static_cast<float>(frame % 60) / 60.0f;
        const auto start = Clock::now();
        rope.SetPoints({0.0f, 3.2f, -0.9f}, {-2.0f * u, 1.0f + u, 0.0f}, {0.0f, 3.2f, 0.9f});
        wings->Bend(std::sin(u * 6.2831853f));
        scene.stuntman->TickFlightSteps();
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["worst_us"] = worst * 1e6;
}
BENCHMARK(BM_SlingshotSteerLateUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
