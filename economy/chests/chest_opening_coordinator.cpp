/*
 * Joins the roll, the screen and the wallet for a chest. The StartOpen methods roll and go through
 * Open, which presents and credits; CreditOnIsland and PresentOpened split those two halves. The
 * loot provider must not be null, while the wallet and the bus may be.
 */
#include "economy/chests/chest_opening_coordinator.h"

#include "economy/contracts/wallet_transaction.h"
#include "engine/log/log.h"

namespace Bowfolk {

LootResult ChestOpeningCoordinator::StartOpen(const ChestSetup& chest, ChestOpenSource source) {
    return Open(chest, loot_->CalculateLootResult(chest), source);
}

LootResult ChestOpeningCoordinator::StartOpenOnIsland(const ChestSetup& chest) {
    return Open(chest, loot_->CalculateIslandChestResult(chest), ChestOpenSource::Island);
}

LootResult ChestOpeningCoordinator::CreditOnIsland(const ChestSetup& chest) {
    LootResult loot = loot_->CalculateIslandChestResult(chest);
    Credit(chest, loot, ChestOpenSource::Island);
    return loot;
}

void ChestOpeningCoordinator::PresentOpened(ChestType type, const LootResult& loot, ChestOpenSource source) {
    // Raises the event only, so the caller must pass the loot it kept from CreditOnIsland.
    startOpen_.Invoke(type, loot, source);
}

LootResult ChestOpeningCoordinator::Open(const ChestSetup& chest, LootResult loot, ChestOpenSource source) {
    // The screen starts opening asynchronously; it presents on later frames what is credited now.
    startOpen_.Invoke(chest.chestType, loot, source);
    Credit(chest, loot, source);
    return loot;
}

void ChestOpeningCoordinator::Credit(const ChestSetup& chest, const LootResult& loot,
                                     ChestOpenSource source) {
    // Entries without a currency or with a count of zero or less are not added, and a transaction
    // left empty is not committed, so it logs no error.
    if (wallet_) {
        Thornvale::Wallet::WalletTransaction credit(*wallet_);
        for (const Loot& item : loot.Loots)
            if (item.Currency && item.Count > 0)
                credit.Add(Thornvale::Wallet::Money(*item.Currency, item.Count));
        if (!credit.changes().empty() && !credit.Commit())
            Engine::Log::Error("[ChestOpeningCoordinator] The loot of '{}' could not be credited",
                               chest.name);
    }
    // Fired also when there is no wallet or the commit failed.
    if (bus_) bus_->TryFire(ChestOpened{chest.chestType, source});
}

}  // namespace Bowfolk
