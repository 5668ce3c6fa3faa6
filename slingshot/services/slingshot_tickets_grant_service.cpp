/*
 * Decides how many slingshot tickets a won main-game level pays, adds them to the wallet and
 * returns the amount. With the mode off, the unlock not reached, or the features config or level
 * service absent, the result is zero tickets and the wallet is not touched.
 */
#include "slingshot/services/slingshot_tickets_grant_service.h"

#include <algorithm>

#include "battle/level/level_service.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/di/injector.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/slingshot_game_config.h"

namespace SlingshotGame {

void SlingshotTicketsGrantService::Inject(Engine::Injector& injector) {
    Services s;
    s.Config = injector.TryGet<SlingshotGameConfig>();
    s.Wallet = injector.TryGet<Thornvale::Wallet::IWallet>();
    s.FeaturesConfig = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    s.LevelService = injector.TryGet<Bowfolk::LevelService>();
    s_ = std::move(s);
}

Thornvale::Wallet::Money SlingshotTicketsGrantService::OnLevelWon() {
    using namespace Thornvale::Wallet;
    const ICurrencyType& ticket = CurrencyInstance<SlingshotTicket>();
    const Thornvale::Bowfolk::FeaturesConfig* features = s_.FeaturesConfig.get();
    if (!features || !features->SlingshotModeEnabled || !s_.LevelService) return Money(ticket, 0);
    // The index of the level just won, 0-based; the unlock counts levels from 1.
    const int64_t levelNumber = int64_t{s_.LevelService->CurrentLevel()} + 1;
    // With the unlock at level 10, index 9 is level 10 and pays, while index 8 is level 9 and does
    // not.
    if (levelNumber < features->SlingshotModeUnlockAtLevel) return Money(ticket, 0);
    // Without a bound config, the default-constructed one supplies the number.
    const int32_t perWin = s_.Config ? s_.Config->TicketsPerWin : SlingshotGameConfig().TicketsPerWin;
    const Money tickets(ticket, std::max(0, perWin));
    if (s_.Wallet) s_.Wallet->Add(tickets);
    return tickets;
}

}  // namespace SlingshotGame
