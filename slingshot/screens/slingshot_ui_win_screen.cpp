/*
 * Supplies what the result screen needs for a win: a ticket reward with its label, a sound on
 * showing, and the completion step. The reward and the label take their count from the same
 * method, so they cannot name different numbers.
 */
#include "slingshot/screens/slingshot_ui_win_screen.h"

#include <fmt/format.h>

#include "battle/units/settings_assets.h"
#include "economy/contracts/currencies.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_manager.h"
#include "persistence/game_configs/slingshot_game_config.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/services/slingshot_prizes_service.h"

namespace SlingshotGame {

void SlingshotUIWinScreen::Inject(Engine::Injector& injector) {
    SlingshotUIResultScreen::Inject(injector);
    SignalBus_ = injector.TryGet<Engine::SignalBus>();
    Config_ = injector.TryGet<SlingshotGameConfig>();
}

void SlingshotUIWinScreen::Visit(Engine::FieldVisitor& v) {
    SlingshotUIResultScreen::Visit(v);
    v.Field("winSfx", winSfx_);
}

int SlingshotUIWinScreen::RewardedTickets() const {
    // Without an injected config, a default-constructed one supplies the count, so the offer still
    // has a number.
    return Config_ ? Config_->RewardedTicketsPerWin : SlingshotGameConfig().RewardedTicketsPerWin;
}

Thornvale::Wallet::Money SlingshotUIWinScreen::RewardedReward() const {
    return Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::SlingshotTicket>(),
                                    Thornvale::Wallet::Amount(RewardedTickets()));
}

std::string SlingshotUIWinScreen::RewardedRewardLabel() const {
    return fmt::format("GET {}", RewardedTickets());
}

void SlingshotUIWinScreen::OnStartShow() {
    SlingshotUIResultScreen::OnStartShow();
    // An empty name turns the sound off; a sound that fails to load or a missing manager also
    // leaves the screen silent.
    if (winSfx_.empty()) return;
    if (auto sound = Bowfolk::LoadSettingsSound(world(), winSfx_))
        if (Bowfolk::SoundManager* sounds = Bowfolk::SoundManager::Instance(world())) sounds->PlaySound(sound);
}

void SlingshotUIWinScreen::Complete() {
    // The prizes are resolved before the signal goes out, so its listeners run after that attempt.
    // The result is dropped on purpose: the level counts as completed whatever it was.
    if (SlingshotPrizesService* prizes = Prizes()) (void)prizes->TryResolve(attemptId());
    if (SignalBus_) SignalBus_->Fire<SlingshotLevelCompleted>();
}

}  // namespace SlingshotGame
