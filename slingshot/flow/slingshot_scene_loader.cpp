/*
 * Loads the slingshot scene or the main scene, one load at a time, and fires the mode's signals
 * from load results, application events and scene unloading. The loading flag and the bus pointer
 * sit in a State object that the callbacks share, so they never need this service itself and may
 * run after it is gone. Inject or Use sets the world and the bus, Initialize subscribes, and
 * Dispose drops the subscriptions and clears the bus, after which late callbacks find no bus and
 * fire nothing.
 */
#include "slingshot/flow/slingshot_scene_loader.h"

#include "battle/level/level_service.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "framework/services/i_application_events_tracker.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "slingshot/contracts/slingshot_signals.h"

namespace SlingshotGame {

void SlingshotSceneLoader::Inject(Engine::Injector& injector) {
    world_ = injector.container().world();
    state_->bus = &injector.container().signalBus();
    FeaturesConfig_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    ProposalsSave_ = injector.TryGet<Thornvale::Bowfolk::Save::ProposalsSave>();
    LevelService_ = injector.TryGet<Bowfolk::LevelService>();
    ApplicationEventsTracker_ = injector.TryGet<Thornvale::Utils::IApplicationEventsTracker>();
}

// This leaves the proposals save and the level service as they were, so unless Inject has set
// them, entering the slingshot scene registers no entry.
void SlingshotSceneLoader::Use(Engine::World& world, Engine::SignalBus* bus,
                               std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> features,
                               std::shared_ptr<Thornvale::Utils::IApplicationEventsTracker> events) {
    world_ = &world;
    state_->bus = bus;
    FeaturesConfig_ = std::move(features);
    ApplicationEventsTracker_ = std::move(events);
}

void SlingshotSceneLoader::Initialize() {
    if (ApplicationEventsTracker_) {
        paused_ = ApplicationEventsTracker_->SubscribeApplicationPause([state = state_](bool paused) {
            if (state->bus) state->bus->Fire(SlingshotApplicationPauseChanged(paused));
        });
        quitting_ = ApplicationEventsTracker_->SubscribeApplicationQuitting([state = state_] {
            if (state->bus) state->bus->Fire<SlingshotExited>();
        });
    }
    // Unloading is watched even without an events tracker; only the pause and quit signals depend
    // on that service.
    if (world_)
        unloaded_ = world_->GetOrCreateSystem<Engine::SceneManager>().sceneUnloaded.Subscribe(
            [state = state_](Engine::Scene& scene) {
                // The name check keeps the main scene's unloading from counting as an exit. A
                // leave through LoadMainGameScene also fires this signal from its completion, so
                // listeners may hear it more than once for one visit.
                if (scene.name() == SlingshotSceneName && state->bus) state->bus->Fire<SlingshotExited>();
            });
}

void SlingshotSceneLoader::Dispose() {
    paused_ = {};
    quitting_ = {};
    unloaded_ = {};
    // Completions still under way read the bus through the shared state, so clearing it here
    // silences them too.
    state_->bus = nullptr;
}

void SlingshotSceneLoader::LoadSlingshotScene() {
    if (!FeaturesConfig_ || !FeaturesConfig_->SlingshotModeEnabled) {
        Engine::Log::Warning("[SlingshotSceneLoader] The slingshot mode is switched off; it is not entered");
        return;
    }
    // A request made during a load is dropped, not queued. Both directions share the flag, so a
    // running load of the main scene blocks this one as well.
    if (state_->isLoading || !world_) return;
    state_->isLoading = true;
    Engine::Log::Info("[SlingshotSceneLoader] Loading scene: {}", SlingshotSceneName);
    const Engine::AsyncOperation load = world_->GetOrCreateSystem<Engine::SceneManager>().LoadSceneAsync(
        SlingshotSceneName, Engine::LoadSceneMode::Single);
    // No completion is registered for an invalid operation, so the flag has to be cleared here;
    // left set, it would refuse every later load in both directions.
    if (!load.IsValid()) {
        state_->isLoading = false;
        Engine::Log::Error("[SlingshotSceneLoader] The scene \"{}\" could not be loaded", SlingshotSceneName);
        return;
    }
    load.OnCompleted([state = state_, proposals = ProposalsSave_,
                      levels = LevelService_](const Engine::AsyncOperation& done) {
        if (!done.succeeded()) {
            // A failed entry records nothing and announces nothing; the next tap tries again.
            state->isLoading = false;
            Engine::Log::Error("[SlingshotSceneLoader] The scene \"{}\" did not load: {}", SlingshotSceneName,
                               done.error());
            return;
        }
        // The main game's proposal timing reads that the player came here, and from which level.
        if (proposals && levels) proposals->RegisterSlingshotEntry(levels->CurrentLevel());
        // The flag falls before the signal, so a listener that runs inside Fire can already start
        // another load.
        state->isLoading = false;
        if (state->bus) state->bus->Fire<SlingshotSceneLoaded>();
    });
}

void SlingshotSceneLoader::LoadMainGameScene() {
    // Leaving does not ask the mode's switch: the player can always leave.
    if (state_->isLoading || !world_) return;
    state_->isLoading = true;
    // This goes out before the load is requested, and no signal takes it back if the load then
    // fails.
    if (state_->bus) state_->bus->Fire<SlingshotAttemptLeaving>();
    Engine::Log::Info("[SlingshotSceneLoader] Loading scene: {}", MainSceneName);
    const Engine::AsyncOperation load = world_->GetOrCreateSystem<Engine::SceneManager>().LoadSceneAsync(
        MainSceneName, Engine::LoadSceneMode::Single);
    if (!load.IsValid()) {
        state_->isLoading = false;
        Engine::Log::Error("[SlingshotSceneLoader] The scene \"{}\" could not be loaded", MainSceneName);
        return;
    }
    load.OnCompleted([state = state_](const Engine::AsyncOperation& done) {
        if (!done.succeeded()) {
            state->isLoading = false;
            Engine::Log::Error("[SlingshotSceneLoader] The scene \"{}\" did not load: {}", MainSceneName,
                               done.error());
            return;
        }
        // Here the flag is still up during the signal, unlike on entry: a listener that asks for a
        // load from inside Fire is turned away.
        if (state->bus) state->bus->Fire<SlingshotExited>();
        state->isLoading = false;
    });
}

}  // namespace SlingshotGame
