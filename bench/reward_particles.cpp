// A menu frame while five reward effects of 20 icons each fly to a counter: the emitters move
// their icons, the service ticks, and the canvas is laid out. When the five have landed, five
// more are requested between frames; their first frame (taking pooled emitters, making the
// icon images) is on the clock like the rest.
//
// Counters: worst_us (the slowest frame) and effects (effects playing, on average).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "economy/economy_registration.h"
#include "economy/reward_particles/default_particles_attractor.h"
#include "economy/reward_particles/particles_attractors.h"
#include "economy/reward_particles/reward_particles.h"
#include "economy/reward_particles/reward_particles_settings.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/boot/world_template_instantiator.h"
#include "framework/commands/provider.h"

namespace {

using namespace Thornvale::Bowfolk::UI;
using Clock = std::chrono::steady_clock;

// S() hands out the same shared object on each call, so the image pairs that Rig writes into it
// are seen by whoever asks through the interface afterwards.
class FixedSettings final : public Thornvale::Settings::ISettingsInstance<RewardParticlesSettings> {
public:
    std::shared_ptr<RewardParticlesSettings> S() const override { return settings; }
    std::shared_ptr<RewardParticlesSettings> settings = std::make_shared<RewardParticlesSettings>();
};

// The constructor's order matters: component registration, asset root and bindings come before the
// service is resolved, and the canvas exists before the window template is instantiated under it.
struct Rig {
    Rig() {
        // Console output written during a frame would be timed along with it.
        Engine::Log::SetConsoleEnabled(false);
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(BOWFOLK_ASSET_DIR);
        // The outer settings is Rig's holder, the inner one the object that S() returns. The
        // assignment replaces the whole list, leaving one pair.
        settings->settings->ParticleImagePairs = {{ParticleImagePreset::Default, "UI/RewardParticles/CurrencyIcons"}};
        container.SetWorld(world);
        container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(world));
        container.Bind<Thornvale::Settings::ISettingsInstance<RewardParticlesSettings>>().FromInstance(settings);
        container.Bind<ParticlesAttractors>().AsSingle();
        Thornvale::Core::BindProvider<RewardParticlesWindow>(container);
        container.Bind<RewardParticles>().AsSingle();
        service = container.Resolve<RewardParticles>();
        service->Initialize();

        Engine::GameObjectOptions options;
        options.transform = std::make_unique<Engine::RectTransform>();
        Engine::GameObject* canvas = world.CreateGameObject("Canvas", std::move(options));
        canvas->AddComponent<Engine::Canvas>();
        container.InstantiateTemplate("UI/RewardParticlesWindow", &canvas->transform());
        Engine::GameObjectOptions counterOptions;
        counterOptions.parent = &canvas->transform();
        counterOptions.transform = std::make_unique<Engine::RectTransform>();
        Engine::GameObject* counter = world.CreateGameObject("Counter", std::move(counterOptions));
        counter->transform().SetPosition({100.0f, 1800.0f, 0.0f});
        attractor = counter->AddComponent<DefaultParticlesAttractor>();
    }

    // Asks for 5 x 20 = 100 icons, starting at x = 200, 350, 500, 650 and 800, all at y 700. It
    // needs the attractor, which the constructor sets last.
    void RequestFive() {
        for (int i = 0; i < 5; ++i)
            service->Play().OfCount(20).ToAttractor(attractor).From({200.0f + 150.0f * i, 700.0f, 0.0f});
    }

    // Members are destroyed in reverse order, so the world, declared first, outlives the container
    // and the service that were set up on it.
    Engine::World world;
    Engine::DiContainer container;
    std::shared_ptr<FixedSettings> settings = std::make_shared<FixedSettings>();
    std::shared_ptr<RewardParticles> service;
    // Not owned here: the component belongs to the Counter object in the world.
    DefaultParticlesAttractor* attractor = nullptr;
};

void BM_FiveRewardEffectsOfTwentyIcons(benchmark::State& state) {
    Rig rig;
    double worst = 0.0;
    size_t frames = 0, effects = 0;
    rig.RequestFive();
    for (auto _ : state) {
        // The first five were requested before the loop, so the frames > 0 test keeps the first
        // iteration from requesting a second set while the count may still be zero.
        if (rig.service->PlayingCount() == 0 && frames > 0) rig.RequestFive();
        // The clock starts after the request, so the call to RequestFive itself is left out of the
        // figure.
        const auto start = Clock::now();
        rig.world.Frame();
        rig.service->Tick();
        // A duration<double> counts in seconds, the unit SetIterationTime expects.
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
        worst = std::max(worst, elapsed);
        // Sampled after the tick: counts of 5, 5, 4 and 0 over four frames would give an average
        // of 3.5.
        effects += rig.service->PlayingCount();
        ++frames;
    }
    state.counters["worst_us"] = worst * 1e6;
    state.counters["effects"] = frames ? static_cast<double>(effects) / static_cast<double>(frames) : 0.0;
}
// UseManualTime makes the benchmark report the times passed to SetIterationTime. The fixed count
// gives worst_us the same number of frames in every run.
BENCHMARK(BM_FiveRewardEffectsOfTwentyIcons)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
