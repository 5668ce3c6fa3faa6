// The end of a battle: the win payout and its screen, the loss and its screen, the restart, the
// booster chest report, the kill money and the play time kept when the app is paused.
#include <algorithm>
#include <cctype>

#include "battle/level/level.h"
#include "battle/level/level_controller.h"
#include "battle/level/level_service.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "collection/contracts/i_god_level_reward_service.h"
#include "collection/contracts/i_hero_cage_service.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_backpack.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/routines/routine_waits.h"
#include "framework/game/battle_signals.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/contracts/result_screen_keys.h"
#include "slingshot/contracts/i_slingshot_tickets_grant_service.h"

namespace Bowfolk {

namespace {

// A value missing from the name table gives an empty string. The lambda takes an unsigned char
// because std::tolower is undefined for negative values other than EOF.
std::string LowerCaseName(AbilityType type) {
    std::string name;
    for (const Engine::EnumEntry& entry : Thornvale::Bowfolk::kAbilityTypeNames)
        if (entry.value == static_cast<int64_t>(type)) name = entry.name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace

void Level::AIController_OnLose() {
    // The first report decides the battle; later ones, or any during a restart, are ignored.
    if (gameEnded_ || restarting_) return;
    state_ = LevelState::Win;
    // Set now rather than after the delay, so a player loss reported while the win is waiting
    // cannot turn the result around.
    gameEnded_ = true;
    if (PlayerController* player = player_.Get()) player->EndGame();
    if (AIController* ai = ai_.Get()) ai->EndGame();
    // Both sides stop at once, but the payout and the win screen wait for kWinDelay seconds.
    Engine::StartCoroutine(*this, EnemyLose(kWinDelay));
    enemyLose_.Disconnect();
}

Engine::Routine Level::EnemyLose(float waitTime) {
    co_await Engine::WaitForSeconds{waitTime};
    EnemyLose();
}

void Level::EnemyLose() {
    state_ = LevelState::Win;
    // Skipped when coming from AIController_OnLose, which has already ended the game; a direct
    // call ends it here. The payout below is not covered by this check, so each call pays again
    // and a battle must make just one.
    if (!gameEnded_) {
        gameEnded_ = true;
        if (PlayerController* player = player_.Get()) player->EndGame();
        if (AIController* ai = ai_.Get()) ai->EndGame();
    }
    using namespace Thornvale::Wallet;
    if (levelTemplate_.withGems) {
        // Without a balance config the reward is 5 gems. The same amount goes to both the backpack
        // and the wallet.
        const Money gems(CurrencyInstance<Gem>(), balance_ ? balance_->GemsForLevel : 5);
        if (backpack_) backpack_->Add(gems, "");
        if (wallet_) wallet_->Add(gems);
    }
    // Assigned on every win, so a level without a god reward clears the member instead of keeping
    // an older value.
    godTokenReward_ = godLevelRewardService_ ? godLevelRewardService_->GetReward(levelId_) : std::nullopt;
    if (godTokenReward_ && wallet_) wallet_->Add(*godTokenReward_);
    if (heroCageService_) heroCageService_->OnLevelWon(levelId_);
    // The tickets service pays its tickets into the wallet itself; none is zero tickets.
    ticketsReward_ = slingshotTicketsGrantService_ ? slingshotTicketsGrantService_->OnLevelWon()
                                                   : Money(CurrencyInstance<SlingshotTicket>(), 0);
    if (signalBus_) {
        Signals::LevelBoosterChestResult result;
        // Level ids count from zero while the report counts from one: id 0 is sent as level 1.
        // AbilityName is filled in only for an opened chest.
        result.LevelNumber = levelId_ + 1;
        result.HadChest = levelTemplate_.withChest;
        result.WasOpened = boosterChestOpened_;
        if (boosterChestOpened_) result.AbilityName = LowerCaseName(boosterChestAbilityType_);
        signalBus_->Fire(result);
    }
    AddGameTime();
    if (balanceSave_) balanceSave_->SetWinsUntilDifficultyUps(balanceSave_->WinsUntilDifficultyUps() - 1);
    if (gameStagesSave_) gameStagesSave_->SetChestDestroyed(false);
    PlaySound(winSFX_);
    // LevelController answers this by reporting the attempt count and resetting it to 0.
    OnLevelCompleted.Invoke();
    ShowResultScreen(std::string(kWinScreenKey)).Forget();
}

void Level::PlayerController_OnLose() {
    // Shares gameEnded_ with the win path, so when both sides fall, the first report decides.
    // Unlike the win, the loss has no delay and pays nothing.
    if (gameEnded_ || restarting_) return;
    state_ = LevelState::Lose;
    gameEnded_ = true;
    if (PlayerController* player = player_.Get()) player->EndGame();
    if (AIController* ai = ai_.Get()) ai->EndGame();
    AddGameTime();
    PlaySound(loseSFX_);
    ShowResultScreen(std::string(kLoseScreenKey)).Forget();
    OnLevelFailed.Invoke();
    playerLose_.Disconnect();
}

void Level::LevelRestarted(const std::string& restartMethod) {
    // Looks only at restarting_, not at gameEnded_, so a battle that is already decided can still
    // be restarted. Once set, the flag also makes both lose handlers ignore what they receive.
    if (restarting_) return;
    restarting_ = true;
    if (PlayerController* player = player_.Get()) player->EndGame();
    if (AIController* ai = ai_.Get()) ai->EndGame();
    AddGameTime();
    if (levelService_) {
        levelService_->SetLastLevel(levelId_);
        levelService_->SetRestartLevel(true);
        levelService_->SetIsNeedToSendEventOnStart(false);
    }
    if (gameProgressSave_) gameProgressSave_->SetLastGameWin(false);
    FlushPrefs();
    OnLevelRestarted.Invoke(restartMethod);
    // Goes straight to the battle instead of through TryLoadLevel, so a restart neither runs Setup
    // again nor opens the islands map.
    if (levelController_) levelController_->NewLevelScene();
}

void Level::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (levelService_) {
        levelService_->SetSavedProgress(GetProgress());
        // Holds the whole time since the level started and is overwritten at each pause, whereas
        // the game time below accumulates.
        levelService_->SetSavedLevelTime(world().time().time() - levelStartTime_);
    }
    AddGameTime();
    FlushPrefs();
}

void Level::AddGameTime() {
    // Each stretch of the scene's time is added once: a pause followed by the win adds the time
    // since the pause, not the whole time since the scene loaded again.
    const float now = world().time().time();
    // With the marker at 0, a pause at 40 seconds adds 40 and a win at 100 adds 60, giving 100 in
    // total rather than 140. The lower bound of zero keeps a clock behind the marker from
    // subtracting time.
    const float added = std::max(0.0f, now - gameTimeAddedUntil_);
    gameTimeAddedUntil_ = std::max(gameTimeAddedUntil_, now);
    if (levelService_) levelService_->SetSavedGameTime(levelService_->SavedGameTime() + added);
}

// The key is taken by value because the coroutine keeps its own copy while suspended; callers pass
// temporaries, to which a reference would dangle.
Engine::Owned<void> Level::ShowResultScreen(std::string key) {
    Thornvale::UI::UIController* ui = ui_.Get();
    if (!ui) co_return;
    Engine::Task<Thornvale::UI::UIScreen*> opening = ui->SwitchScreenToAsync(std::move(key));
    Thornvale::UI::UIScreen* screen = co_await opening;
    // The reference is read again because the UI controller may have been destroyed during the
    // wait.
    if ((ui = ui_.Get())) ui->ShowScreen(screen);
}

void Level::OnUnitKilled(int moneyReward) {
    const Thornvale::Wallet::Money gold(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>(),
                                        moneyReward);
    if (backpack_) backpack_->Add(gold, "");
    if (wallet_) wallet_->Add(gold);
    // Raised after both balances are updated, so listeners that read them find the kill money
    // included.
    OnMoneyForKillAdded.Invoke(moneyReward);
}

}  // namespace Bowfolk
