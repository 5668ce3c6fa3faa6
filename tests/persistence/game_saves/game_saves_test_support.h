#pragma once
// Shared pieces of the game save components' tests: a world whose application container holds
// the game's save components with a counting save scheduler and a hero and god roster.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/installer.h"
#include "engine/di/project_context.h"
#include "engine/di/signal_bus.h"
#include "framework/boot/initialization_completed.h"
#include "framework/services/i_application_events_tracker.h"
#include "persistence/game_saves/game_saves_installer.h"
#include "persistence/game_saves/hero_roster.h"
#include "persistence/game_saves/player_profiler.h"
#include "persistence/saves/save_scheduler.h"
#include "persistence/saves/saveable_registry.h"

namespace GameSaveTests {

// Counts save requests.
class CountingScheduler final : public Thornvale::Saves::ISaveScheduler {
public:
    void ScheduleSave() override { ++requests; }
    int requests = 0;
};

// The heroes' settings as the save records see them.
class FakeHeroes final : public Thornvale::Bowfolk::Save::IHeroArchetypes {
public:
    std::vector<Thornvale::Bowfolk::Save::HeroArchetype> archetypes;
    std::vector<Thornvale::Bowfolk::Save::HeroArchetype> AllHeroesArchetypes() const override { return archetypes; }
};

// The gods' collection as the save records see it.
class FakeGods final : public Thornvale::Bowfolk::Save::IGodAssets {
public:
    std::vector<Thornvale::Bowfolk::Save::GodAsset> gods;
    std::vector<Thornvale::Bowfolk::Save::GodAsset> GodAssets() const override { return gods; }
};

// The app's pause, focus and quit notifications, raised by the test.
class FakeApplicationEvents final : public Thornvale::Utils::IApplicationEventsTracker {
public:
    Thornvale::Utils::EventSubscription SubscribeApplicationPause(std::function<void(bool)> h) override {
        return pause.Subscribe(std::move(h));
    }
    Thornvale::Utils::EventSubscription SubscribeApplicationQuitting(std::function<void()> h) override {
        return quitting.Subscribe(std::move(h));
    }
    Thornvale::Utils::EventSubscription SubscribeApplicationFocus(std::function<void(bool)> h) override {
        return focus.Subscribe(std::move(h));
    }
    Thornvale::Utils::Event<bool> pause;
    Thornvale::Utils::Event<> quitting;
    Thornvale::Utils::Event<bool> focus;
};

// Runs a function as an installer.
class LambdaInstaller final : public Engine::Installer {
public:
    explicit LambdaInstaller(std::function<void(Engine::DiContainer&)> install) : install_(std::move(install)) {}
    void InstallBindings(Engine::DiContainer& container) override { install_(container); }

private:
    std::function<void(Engine::DiContainer&)> install_;
};

// A world with the game's save components, started.
class GameSavesRig {
public:
    explicit GameSavesRig(std::vector<std::string> heroNames = {}, double frameDelta = 1.0 / 60.0) {
        for (auto& name : heroNames) heroes->archetypes.push_back({name});
        Engine::WorldOptions options;
        options.frameDelta = frameDelta;
        world = std::make_unique<Engine::World>(options);
        context = std::make_unique<Engine::ProjectContext>(*world);
        auto s = scheduler;
        auto h = heroes;
        auto g = gods;
        auto e = applicationEvents;
        context->AddInstaller<LambdaInstaller>([s, h, g, e](Engine::DiContainer& c) {
            c.Bind<Thornvale::Utils::IApplicationEventsTracker>().FromInstance(e);
            c.signalBus().DeclareSignal<Bowfolk::InitializationCompleted>();
            c.signalBus().DeclareSignal<Bowfolk::PlayerProfiler::PurchaseSucceeded>();
            c.Bind<Thornvale::Saves::ISaveScheduler>().FromInstance(s);
            c.Bind<Thornvale::Saves::ISaveableRegistry>().To<Thornvale::Saves::SaveableRegistry>().AsSingle();
            c.Bind<Thornvale::Bowfolk::Save::IHeroArchetypes>().FromInstance(h);
            c.Bind<Thornvale::Bowfolk::Save::IGodAssets>().FromInstance(g);
        });
        context->AddInstaller<Thornvale::Bowfolk::Save::GameSavesInstaller>();
        context->Run();
    }
    ~GameSavesRig() {
        context.reset();
        world.reset();
    }

    template <typename T>
    std::shared_ptr<T> Get() {
        return context->container().Resolve<T>();
    }
    Engine::SignalBus& signalBus() { return context->container().signalBus(); }

    std::shared_ptr<CountingScheduler> scheduler = std::make_shared<CountingScheduler>();
    std::shared_ptr<FakeHeroes> heroes = std::make_shared<FakeHeroes>();
    std::shared_ptr<FakeGods> gods = std::make_shared<FakeGods>();
    std::shared_ptr<FakeApplicationEvents> applicationEvents = std::make_shared<FakeApplicationEvents>();
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::ProjectContext> context;
};

}  // namespace GameSaveTests
