/*
 * Carries the player from one land to the next: it preloads the land's content, holds the claimed
 * reward and resets progress. Initialize picks the pack and starts the loading. RewardClaimed only
 * stores the amounts, and LeaveMap later credits them and asks for the new level scene, so it has
 * to come after the claim. ClearPrefs is a wider reset that also updates the land and castle flags
 * and the last pack, then saves.
 */
#include "meta/islands/switch_islands_service.h"

#include "battle/level/level_collection.h"
#include "battle/level/level_controller.h"
#include "battle/level/level_service.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/contracts/money.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "framework/ui/content_loader.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

using namespace Thornvale::Bowfolk::Save;

// Each dependency is optional: TryGet may leave any of them null, so the methods below check a
// pointer before using it.
SwitchIslandsService::SwitchIslandsService(Engine::Injector& injector)
    : LevelService_(injector.TryGet<LevelService>()),
      LevelController_(injector.TryGet<LevelController>()),
      ContentLoader_(injector.TryGet<Loader::ContentLoader>()),
      Wallet_(injector.TryGet<Thornvale::Wallet::IWallet>()),
      EconomySave_(injector.TryGet<EconomySave>()),
      BalanceSave_(injector.TryGet<BalanceSave>()),
      GameStagesSave_(injector.TryGet<GameStagesSave>()),
      GameProgressSave_(injector.TryGet<GameProgressSave>()),
      prefs_(injector.TryGet<Engine::Prefs>()) {}

SwitchIslandsService::SwitchIslandsService(
    std::shared_ptr<LevelService> levelService, std::shared_ptr<LevelController> levelController,
    std::shared_ptr<Loader::ContentLoader> contentLoader, std::shared_ptr<Thornvale::Wallet::IWallet> wallet,
    std::shared_ptr<EconomySave> economySave, std::shared_ptr<BalanceSave> balanceSave,
    std::shared_ptr<GameStagesSave> gameStagesSave, std::shared_ptr<GameProgressSave> gameProgressSave,
    std::shared_ptr<Engine::Prefs> prefs)
    : LevelService_(std::move(levelService)),
      LevelController_(std::move(levelController)),
      ContentLoader_(std::move(contentLoader)),
      Wallet_(std::move(wallet)),
      EconomySave_(std::move(economySave)),
      BalanceSave_(std::move(balanceSave)),
      GameStagesSave_(std::move(gameStagesSave)),
      GameProgressSave_(std::move(gameProgressSave)),
      prefs_(std::move(prefs)) {}

void SwitchIslandsService::Initialize() {
    // Set before LoadData, which reads pack_ to choose what to load; without a level service the
    // first pack, 0, is used.
    pack_ = LevelService_ ? LevelService_->CurrentSequenceInfo().pack : 0;
    LoadData();
}

void SwitchIslandsService::LoadData() {
    auto collection = LevelController_ ? LevelController_->levelCollection() : nullptr;
    if (!collection || collection->PacksCount() == 0 || !ContentLoader_) {
        Engine::Log::Error(
            "[SwitchIslandsService] No level packs or content loader; land {} is not preloaded", pack_);
        return;
    }
    const LevelPack& levelPack = collection->GetPack(pack_);
    const auto& castles = levelPack.playerCastleCollection.castlePrefabs;
    // Only the first castle of the pack is preloaded. A missing one is logged but does not stop
    // the theme below from loading.
    if (castles.empty() || castles.front().empty())
        Engine::Log::Error(
            "[SwitchIslandsService] Pack {} lists no player castle; its castle is not preloaded", pack_);
    else
        ContentLoader_->Load(castles.front());
    if (!levelPack.theme.empty()) ContentLoader_->Load(levelPack.theme);
}

void SwitchIslandsService::RewardClaimed(int32_t money, int32_t tokens) {
    Engine::Log::Info("RewardClaimed");
    money_ = money;
    // The amounts replace those of an earlier claim instead of adding to them. They are stored and
    // the levels reset before the event fires, so listeners already see the new state.
    tokens_ = tokens;
    ResetArmyLevels();
    rewardClaimed_.Invoke();
}

void SwitchIslandsService::ResetArmyLevels() {
    // Each save is checked on its own, so a missing one does not keep the other from being reset.
    // Nothing is written to prefs here, unlike in ClearPrefs.
    if (EconomySave_) {
        EconomySave_->SetArmyLevel(0);
        EconomySave_->SetGearLevel(0);
        EconomySave_->SetCastleLevel(0);
    }
    if (BalanceSave_) BalanceSave_->SetWinsUntilDifficultyUps(0);
    if (EconomySave_) {
        EconomySave_->SetKillRewardLevel(0);
        EconomySave_->SetGearBarLevel(0);
        EconomySave_->SetGearBarProgress(0);
    }
}

void SwitchIslandsService::ClearPrefs() {
    if (EconomySave_) {
        EconomySave_->SetArmyLevel(0);
        EconomySave_->SetGearLevel(0);
        EconomySave_->SetCastleLevel(0);
        EconomySave_->SetKillRewardLevel(0);
        EconomySave_->SetGearBarLevel(0);
        EconomySave_->SetGearBarProgress(0);
    }
    if (GameStagesSave_) GameStagesSave_->SetNewLandUnlocked(false);
    if (GameProgressSave_) GameProgressSave_->SetNeedBuildCastle(true);
    if (BalanceSave_) BalanceSave_->SetWinsUntilDifficultyUps(0);
    // The pack is asked for again instead of taken from pack_, which still holds the value read in
    // Initialize.
    if (LevelService_) LevelService_->SetLastPack(LevelService_->CurrentSequenceInfo().pack);
    // Saving comes last so that it follows all the changes above.
    if (prefs_) prefs_->Save();
}

void SwitchIslandsService::AddCurrencies(int32_t money, int32_t tokens) {
    if (!Wallet_) {
        // Without a wallet, an empty reward passes silently and the error is kept for amounts that
        // would really be lost. With one, money of 100 and tokens of 5 become 100 Gold and 5 Gem.
        if (money != 0 || tokens != 0)
            Engine::Log::Error("[SwitchIslandsService] No wallet; {} gold and {} gems are not credited",
                               money, tokens);
        return;
    }
    using namespace Thornvale::Wallet;
    Wallet_->Add(Money(CurrencyInstance<Gold>(), money));
    Wallet_->Add(Money(CurrencyInstance<Gem>(), tokens));
}

void SwitchIslandsService::LeaveMap() {
    // The reward is credited before the scene changes, and also when there is no level controller
    // and the map stays open.
    AddCurrencies(money_, tokens_);
    if (!LevelController_) {
        Engine::Log::Error("[SwitchIslandsService] No level controller; the map cannot be left");
        return;
    }
    LevelController_->NewLevelScene();
}

}  // namespace Bowfolk
