/*
 * Runs the flow between battles: it picks the next scene, fetches the content that scene needs and
 * then replaces the current one, while passing the open level's events to the level service.
 * TryLoadLevel refreshes the level position first and then branches to LoadLandMap or
 * NewLevelScene, and both end in LoadScene. Content arrives through callbacks that hold the
 * controller weakly. The need-to-send flag in the service links one battle to the next: a start
 * raises it, an ending lowers it, and SetLevel checks it.
 */
#include "battle/level/level_controller.h"

#include <algorithm>

#include "battle/level/level.h"
#include "battle/level/level_collection.h"
#include "battle/level/level_service.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "framework/ui/content_loader.h"
#include "persistence/game_configs/islands_collection.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

void LevelController::Inject(Engine::Injector& injector) {
    world_ = injector.container().world();
    LevelService_ = injector.TryGet<LevelService>();
    ContentLoader_ = injector.TryGet<Loader::ContentLoader>();
    LevelCollection_ = injector.TryGet<LevelCollection>();
    GameStagesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::GameStagesSave>();
    BalanceSave_ = injector.TryGet<Thornvale::Bowfolk::Save::BalanceSave>();
    IslandsCollection_ = injector.TryGet<Islands::IslandsCollection>();
}

// Leaves BalanceSave_ and IslandsCollection_ as they are; those two have their own setters.
void LevelController::Use(Engine::World& world, std::shared_ptr<LevelService> levelService,
                          std::shared_ptr<Loader::ContentLoader> contentLoader,
                          std::shared_ptr<LevelCollection> collection,
                          std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> gameStagesSave) {
    world_ = &world;
    LevelService_ = std::move(levelService);
    ContentLoader_ = std::move(contentLoader);
    LevelCollection_ = std::move(collection);
    GameStagesSave_ = std::move(gameStagesSave);
}

void LevelController::Setup() {
    if (!LevelService_) {
        Engine::Log::Error("[LevelController] No level service; the level position is not set up");
        return;
    }
    // The service resets its continues and recomputes its position on Setup.
    LevelService_->Setup(LevelCollection_);
}

void LevelController::SetLevel(Level* level) {
    // Dropping the old connections first keeps a former level's late events from being reported as
    // the new one's. The handlers capture a bare this, so the connections must not outlive the
    // controller that stores them.
    levelSubscriptions_.clear();
    level_ = level;
    if (level) {
        levelSubscriptions_.push_back(level->OnLevelCompleted.Subscribe([this] { OnLevelCompleted(); }));
        levelSubscriptions_.push_back(level->OnLevelFailed.Subscribe([this] { OnLevelFailed(); }));
        levelSubscriptions_.push_back(level->OnLevelStarted.Subscribe([this] { OnLevelStarted(); }));
        levelSubscriptions_.push_back(level->OnLevelRestarted.Subscribe(
            [this](const std::string& method) { OnLevelRestarted(method); }));
    }
    // The flag is still set only when a started level never reached completed, failed or
    // restarted. It is lowered before the report so that the same level is not reported as left
    // twice.
    if (LevelService_ && LevelService_->IsNeedToSendEventOnStart()) {
        LevelService_->SetIsNeedToSendEventOnStart(false);
        LevelService_->LevelLeaved();
    }
}

Level* LevelController::level() const {
    return level_.Get();
}

void LevelController::OnLevelStarted() {
    if (!LevelService_) return;
    LevelService_->SetIsNeedToSendEventOnStart(true);
    LevelService_->LevelStarted();
}

void LevelController::OnLevelCompleted() {
    Level* level = level_.Get();
    if (!LevelService_ || !level) return;
    LevelService_->SetLastLevel(level->LevelId());
    LevelService_->SetIsNeedToSendEventOnStart(false);
    // The attempt count is read before it is reset: after two failures the win is reported with 2,
    // and the next level starts from 0.
    LevelService_->LevelFinished(BalanceSave_ ? BalanceSave_->LevelAttempt() : 0);
    if (BalanceSave_) BalanceSave_->SetLevelAttempt(0);
}

void LevelController::OnLevelFailed() {
    Level* level = level_.Get();
    if (!LevelService_ || !level) return;
    LevelService_->SetLastLevel(level->LevelId());
    LevelService_->SetIsNeedToSendEventOnStart(false);
    LevelService_->LevelFailed(level->GetProgress());
    // Only a failure adds an attempt; a restart leaves the count alone. The count goes up after
    // the failure has been reported.
    if (BalanceSave_) BalanceSave_->SetLevelAttempt(BalanceSave_->LevelAttempt() + 1);
}

void LevelController::OnLevelRestarted(const std::string& method) {
    Level* level = level_.Get();
    if (!LevelService_ || !level) return;
    LevelService_->SetLastLevel(level->LevelId());
    LevelService_->SetIsNeedToSendEventOnStart(false);
    LevelService_->LevelRestarted(level->GetProgress(), method);
}

void LevelController::TryLoadLevel() {
    // Has to come first, since the check below reads the position that Setup recomputes.
    Setup();
    if (CheckNewLandUnlocked()) {
        // Marked before the map is tried, so it stays set even when LoadLandMap falls back to the
        // battle.
        if (GameStagesSave_) GameStagesSave_->SetNewLandUnlocked(true);
        LoadLandMap();
        return;
    }
    NewLevelScene();
}

bool LevelController::CheckNewLandUnlocked() const {
    if (!LevelService_) return false;
    const LevelSequenceInfo info = LevelService_->CurrentSequenceInfo();
    // With the last played pack at 2, level 0 of pack 3 counts as a new land, but level 1 of pack
    // 3 does not. Once the last pack is 3, replaying its first level gives false, and pack 0 never
    // counts.
    return info.levelInPack == 0 && info.pack != 0 && info.pack != LevelService_->LastPack();
}

void LevelController::NewLevelScene() {
    const LevelSequenceInfo info = LevelService_ ? LevelService_->CurrentSequenceInfo() : LevelSequenceInfo{};
    std::string castleId;
    if (LevelCollection_ && LevelCollection_->PacksCount() > 0) {
        const auto& castles = LevelCollection_->GetPack(info.pack).enemyCastleCollection.castlePrefabs;
        // GetPack wraps the pack number, but the castle index does not wrap: a pack with 10
        // castles has none for levelInPack 10, and the id stays empty.
        if (info.levelInPack >= 0 && info.levelInPack < static_cast<int>(castles.size()))
            castleId = castles[static_cast<size_t>(info.levelInPack)];
    }
    if (castleId.empty() || !ContentLoader_) {
        Engine::Log::Error(
            "[LevelController] Pack {} has no enemy castle for level {}; the battle opens without it",
            info.pack, info.levelInPack);
        LoadScene(MainSceneName);
        return;
    }
    // weak_from_this gives a usable pointer only when a shared_ptr owns the controller. Otherwise
    // the lock in the callback fails and no scene is loaded.
    std::weak_ptr<LevelController> weak = weak_from_this();
    ContentLoader_->Get<Engine::GameObject>(castleId, [weak, castleId, info](Engine::GameObject* content) {
        auto self = weak.lock();
        if (!self) return;
        if (!content)
            Engine::Log::Error(
                "[LevelController] The enemy castle '{}' of pack {}, level {} did not load; the battle opens "
                "without it",
                castleId, info.pack, info.levelInPack);
        // The content itself is not passed on; the fetch serves to have it loaded before the scene
        // opens, and a null result still leads to the battle.
        self->LoadScene(MainSceneName);
    });
}

void LevelController::LoadLandMap() {
    bool hasMap = false;
    if (world_) {
        const auto& scenes = world_->GetOrCreateSystem<Engine::SceneManager>().buildScenes();
        hasMap = std::find(scenes.begin(), scenes.end(), LocationsSceneName) != scenes.end();
    }
    if (!hasMap) {
        Engine::Log::Warning(
            "[LevelController] The game has no islands map scene \"{}\" yet; opening the battle instead",
            LocationsSceneName);
        // This cannot loop, because NewLevelScene never turns back to the map.
        NewLevelScene();
        return;
    }
    // The map shows the lands pack - 2 to pack in new-land mode; their islands come in first.
    const int pack = LevelService_ ? LevelService_->CurrentSequenceInfo().pack : 0;
    std::vector<std::string> names;
    if (IslandsCollection_ && ContentLoader_) {
        // For pack 5 this asks for islands 3, 4 and 5; for pack 1 it starts at -1. Empty names are
        // skipped and repeated ones are kept once, so each name is fetched a single time.
        for (int p = pack - 2; p <= pack; ++p) {
            std::string name = IslandsCollection_->GetIslandName(p);
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(std::move(name));
        }
    } else {
        Engine::Log::Error("[LevelController] No island names or content loader; the map opens without preloads");
    }
    if (names.empty()) {
        LoadScene(LocationsSceneName);
        return;
    }
    // The counter starts at the full number of names before the first request, so a callback that
    // runs at once cannot bring it to zero early. It is shared because the callbacks may outlive
    // this call. With three names, the third answer opens the map.
    auto remaining = std::make_shared<size_t>(names.size());
    std::weak_ptr<LevelController> weak = weak_from_this();
    for (const std::string& name : names)
        ContentLoader_->Get<const Engine::Json>(name, [weak, remaining, name](const Engine::Json* island) {
            if (!island)
                Engine::Log::Error("[LevelController] The island '{}' did not load; the map shows nothing for it",
                                   name);
            // Failed islands count down too; if they returned earlier, the counter would never
            // reach zero and the map would not open.
            if (--*remaining != 0) return;
            if (auto self = weak.lock()) self->LoadScene(LocationsSceneName);
        });
}

void LevelController::LoadScene(const std::string& name) {
    if (!world_) {
        Engine::Log::Error("[LevelController] No world; the scene \"{}\" cannot be loaded", name);
        return;
    }
    Engine::Log::Info("Loading scene: {}", name);
    // The completion handler copies the name, because the caller's string may be gone by the time
    // the load ends.
    world_->GetOrCreateSystem<Engine::SceneManager>()
        .LoadSceneAsync(name, Engine::LoadSceneMode::Single)
        .OnCompleted([name](const Engine::AsyncOperation& done) {
            if (done.succeeded())
                Engine::Log::Info("Scene loaded successfully: {}", name);
            else
                Engine::Log::Error("Scene load failed: {}", name);
        });
}

}  // namespace Bowfolk
