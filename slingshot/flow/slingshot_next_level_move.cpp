/*
 * Wipes the coins and restarts the slingshot mode's state on the next level number, and can finish
 * a move that the loaded save has missed. MoveToNextLevel tries to do the wipe and the reset
 * inside one wallet write, while Recover, reached through the record book's callback, repeats only
 * the reset. Both go through StartOver, which skips any service it does not have. Inject or Use
 * has to come before Initialize, because the callback goes only to a record book that is already
 * held.
 */
#include "slingshot/flow/slingshot_next_level_move.h"

#include <charconv>
#include <string>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/contracts/wallet_transaction.h"
#include "economy/shop/purchase_record_book.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "slingshot/contracts/i_slingshot_level_progress_service.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"
#include "slingshot/world/level_state_saver.h"

namespace SlingshotGame {

void SlingshotNextLevelMove::Inject(Engine::Injector& injector) {
    Services s;
    s.LevelProvider = injector.TryGet<ISlingshotLevelProvider>();
    s.LevelProgress = injector.TryGet<ISlingshotLevelProgressService>();
    s.Upgrades = injector.TryGet<ISlingshotUpgradesService>();
    s.Wallet = injector.TryGet<Thornvale::Wallet::IWallet>();
    s.Records = injector.TryGet<Thornvale::Shop::PurchaseRecordBook>();
    s.LevelState = injector.TryGet<LevelStateSaver>();
    s_ = std::move(s);
}

void SlingshotNextLevelMove::Initialize() {
    // The callback holds a bare this, so this object has to be alive whenever the record book
    // calls it.
    if (s_.Records)
        s_.Records->SetOutsideShopRecovery(std::string(kRecordKind),
                                           [this](std::string_view goods) { return Recover(goods); });
}

void SlingshotNextLevelMove::StartOver(int levelNumber) {
    // The level left behind is the one the provider still holds: its prizes are all there again
    // when that number comes back.
    if (s_.LevelState && s_.LevelProvider) s_.LevelState->ClearLevel(s_.LevelProvider->CurrentLevelNumber());
    if (s_.LevelProgress) s_.LevelProgress->Reset();
    if (s_.Upgrades) s_.Upgrades->Reset();
    // The move comes last because ClearLevel above reads the provider's current number; moving
    // first would clear the new level's states and keep the old ones.
    if (s_.LevelProvider) s_.LevelProvider->MoveTo(levelNumber);
}

void SlingshotNextLevelMove::MoveToNextLevel() {
    // The target is fixed once, before anything is reset, so every path below moves to the same
    // number: from level 4 it is 5, and without a provider it is 1.
    const int next = (s_.LevelProvider ? s_.LevelProvider->CurrentLevelNumber() : 0) + 1;
    using namespace Thornvale::Wallet;
    if (!s_.Wallet) {
        StartOver(next);
        return;
    }
    WalletTransaction wipe(*s_.Wallet);
    wipe.Spend(Money(CurrencyInstance<SlingshotCoin>(), s_.Wallet->GetAmountOf<SlingshotCoin>()));
    // The reset state joins the save in the wipe's write step, with the record of the move.
    const bool wiped = s_.Wallet->ApplyWith(wipe.changes(), [&] {
        StartOver(next);
        // The goods are the bare decimal number, "5" for level 5, which is the form Recover
        // parses.
        if (s_.Records) s_.Records->OpenOutsideShop(kRecordKind, std::to_string(next));
    });
    if (wiped) return;
    Engine::Log::Warning("[SlingshotNextLevelMove] The coins could not be wiped in one step; they are reset");
    s_.Wallet->Reset<SlingshotCoin>();
    StartOver(next);
}

bool SlingshotNextLevelMove::Recover(std::string_view goods) {
    int level = 0;
    const auto [end, error] = std::from_chars(goods.data(), goods.data() + goods.size(), level);
    // The whole text has to be a number: "5" passes, "5x" stops early and an empty text gives an
    // error. Moves start from level 1 at the lowest, so a target below 2 is refused.
    if (error != std::errc() || end != goods.data() + goods.size() || level < 2) return false;
    // True here means that nothing is left to do. With a record for 5 and a save already on 5,
    // starting over would throw away progress made since; a save on 4 goes on to StartOver(5). The
    // coins are not touched, as the recorded move had already wiped them.
    if (!s_.LevelProvider || s_.LevelProvider->CurrentLevelNumber() >= level) return true;
    Engine::Log::Info(
        "[SlingshotNextLevelMove] The move to level {} is finished again: the loaded save had level {}",
        level, s_.LevelProvider->CurrentLevelNumber());
    StartOver(level);
    return true;
}

}  // namespace SlingshotGame
