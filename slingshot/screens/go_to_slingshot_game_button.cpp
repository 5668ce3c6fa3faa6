/*
 * Runs the button that leads into the slingshot mode. On start it subscribes to the click, writes
 * the ticket count, follows the wallet's updates and last decides whether its object is shown.
 * Each injected service may be absent: without the wallet the count is that of a zero amount,
 * without the features config or the level service the button is hidden, and without the loader a
 * press only logs an error.
 */
#include "slingshot/screens/go_to_slingshot_game_button.h"

#include "battle/level/level_service.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "persistence/configs/features_config.h"
#include "slingshot/contracts/i_slingshot_scene_loader.h"

namespace SlingshotGame {

void GoToSlingshotGameButton::Inject(Engine::Injector& injector) {
    SceneLoader_ = injector.TryGet<ISlingshotSceneLoader>();
    Wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    FeaturesConfig_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    LevelService_ = injector.TryGet<Bowfolk::LevelService>();
}

void GoToSlingshotGameButton::Start() {
    if (Engine::Button* button = button_.Get()) clicked_ = button->onClick().Subscribe([this] { Enter(); });
    // The first count is written here, so it does not depend on a wallet update arriving.
    RefreshTickets();
    if (Wallet_) walletUpdated_ = Wallet_->UpdatedEvent().Subscribe([this] { RefreshTickets(); });
    // Decided once: reaching the level while the button exists shows it only on its next start.
    const bool shown = FeaturesConfig_ && FeaturesConfig_->SlingshotModeEnabled && LevelService_ &&
                       LevelService_->CurrentLevel() >= FeaturesConfig_->SlingshotModeUnlockAtLevel;
    // With an unlock level of 10 and the mode enabled, a player at level 9 gets a hidden button
    // and one at level 10 a visible one.
    gameObject().SetActive(shown);
}

void GoToSlingshotGameButton::RefreshTickets() {
    Engine::Text* text = ticketsCount_.Get();
    if (!text) return;
    const Thornvale::Wallet::Amount tickets =
        Wallet_ ? Wallet_->GetAmountOf<Thornvale::Wallet::SlingshotTicket>() : Thornvale::Wallet::Amount(0);
    text->SetText(tickets.ToStringFormatted());
}

void GoToSlingshotGameButton::Enter() {
    if (!SceneLoader_) {
        Engine::Log::Error("[GoToSlingshotGameButton] No scene loader; the slingshot mode is not entered");
        return;
    }
    SceneLoader_->LoadSlingshotScene();
}

void GoToSlingshotGameButton::Visit(Engine::FieldVisitor& v) {
    v.Field("ticketsCount", ticketsCount_);
    v.Field("button", button_);
}

}  // namespace SlingshotGame
