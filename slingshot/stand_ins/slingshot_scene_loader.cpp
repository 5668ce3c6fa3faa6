/*
 * Starts single-mode scene loads between the two scenes and lets only one run at a time. Both
 * public entry points check the shared loading flag, then hand over to one common load, whose
 * completion clears the flag. A world must have been supplied through injection or by hand before
 * any load can start.
 */
#include "slingshot/stand_ins/slingshot_scene_loader.h"

#include "battle/level/level_service.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"

namespace SlingshotGame {

void SlingshotSceneLoader::Inject(Engine::Injector& injector) {
    world_ = injector.container().world();
    FeaturesConfig_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    ProposalsSave_ = injector.TryGet<Thornvale::Bowfolk::Save::ProposalsSave>();
    LevelService_ = injector.TryGet<Bowfolk::LevelService>();
}

// Sets only the world and the feature config. The save and level service keep their values, and
// without both of them entering the mode records nothing.
void SlingshotSceneLoader::Use(Engine::World& world,
                               std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> features) {
    world_ = &world;
    FeaturesConfig_ = std::move(features);
}

void SlingshotSceneLoader::LoadSlingshotScene() {
    if (!FeaturesConfig_ || !FeaturesConfig_->SlingshotModeEnabled) {
        Engine::Log::Warning("[SlingshotSceneLoader] The slingshot mode is switched off; it is not entered");
        return;
    }
    // Checked before the entry is recorded, so a repeated tap during a load does not record a
    // second one.
    if (*isLoading_) return;
    // The main game's proposal timing reads that the player came here.
    if (ProposalsSave_ && LevelService_)
        ProposalsSave_->RegisterSlingshotEntry(LevelService_->CurrentLevel());
    Load(SlingshotSceneName);
}

void SlingshotSceneLoader::LoadMainGameScene() {
    if (*isLoading_) return;
    Load(MainSceneName);
}

void SlingshotSceneLoader::Load(const char* sceneName) {
    // Tested before the flag is raised: with no load there is no completion to lower it, and all
    // later switches would be refused.
    if (!world_) {
        Engine::Log::Error("[SlingshotSceneLoader] No world; the scene \"{}\" cannot be loaded", sceneName);
        return;
    }
    *isLoading_ = true;
    Engine::Log::Info("[SlingshotSceneLoader] Loading scene: {}", sceneName);
    // The completion owns its copies of the flag and the name, so it needs neither this object nor
    // the caller's string. It lowers the flag on failure as well, which lets the player try again.
    world_->GetOrCreateSystem<Engine::SceneManager>()
        .LoadSceneAsync(sceneName, Engine::LoadSceneMode::Single)
        .OnCompleted(
            [loading = isLoading_, name = std::string(sceneName)](const Engine::AsyncOperation& done) {
                *loading = false;
                if (!done.succeeded())
                    Engine::Log::Error("[SlingshotSceneLoader] The scene \"{}\" did not load", name);
            });
}

}  // namespace SlingshotGame
