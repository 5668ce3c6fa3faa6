// One frame of the skins look's still trail: the preview redraws its waving 12-point line, pulses
// its opacity and scrolls its texture, and the trail's sparks system runs its 256 particles (the
// initial fill's cap; the system holds no more, so the frame stays at 256). Counters: worst_us
// (wall time of the slowest frame) and the particles alive.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "collection/skins/skins_components.h"
#include "collection/skins/trails/projectile_trail.h"
#include "collection/skins/trails/projectile_trail_static_preview.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"

namespace {

constexpr int kParticles = Bowfolk::ProjectileTrailStaticPreview::StaticPreviewMaxParticlesPerSystem;

void BM_StaticTrailPreviewFrame256Particles(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Engine::World world;
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
    Bowfolk::RegisterSkinsComponents(Engine::ComponentRegistry::Of(world));

    // A trail template as the skins ship them: the trail on the root, the renderer and its sparks
    // beneath.
    Engine::GameObject* root = world.CreateGameObject("Trail");
    Engine::GameObject* line = world.CreateGameObject("Line", &root->transform());
    line->AddComponent<Engine::TrailRenderer>()->SetEmitting(false);
    Engine::GameObject* sparksObject = world.CreateGameObject("Sparks", &line->transform());
    auto* sparks = sparksObject->AddComponent<Engine::ParticleSystem>();
    sparks->main().maxParticles = kParticles;
    sparks->main().startLifetime = 1.0e6f;
    sparks->main().playOnAwake = false;
    sparks->emission().rateOverTime = 0.0f;
    // ceil(rate x length 4 x multiplier 3) well above the cap.
    sparks->emission().rateOverDistance = 40.0f;
    auto* trail = root->AddComponent<Bowfolk::ProjectileTrail>();
    trail->ShowStaticPreview({1, 0, 0}, 4.0f, 12);
    world.Frame();

    double worst = 0.0;
    size_t particles = 0, samples = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        world.Frame();
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
        particles += static_cast<size_t>(sparks->particleCount());
        ++samples;
    }
    state.counters["worst_us"] = worst * 1e6;
    state.counters["particles"] = static_cast<double>(particles) / static_cast<double>(samples);
}
BENCHMARK(BM_StaticTrailPreviewFrame256Particles)->Unit(benchmark::kMicrosecond);

}  // namespace
