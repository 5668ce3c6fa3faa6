#pragma once
#include <memory>

#include "economy/chests/chest_loot_provider.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/event.h"
#include "engine/di/signal_bus.h"

namespace Bowfolk {

// The one way to open a chest: rolls it, tells the screen what to present, credits the loot
// in one wallet transaction and announces ChestOpened, all within one call, so the screen only
// presents what was already given and a kill never pays half a chest.
class ChestOpeningCoordinator {
public:
    ChestOpeningCoordinator(std::shared_ptr<IChestLootProvider> loot,
                            std::shared_ptr<Thornvale::Wallet::IWallet> wallet,
                            std::shared_ptr<Engine::SignalBus> bus)
        : loot_(std::move(loot)), wallet_(std::move(wallet)), bus_(std::move(bus)) {}

    LootResult StartOpen(const ChestSetup& chest, ChestOpenSource source);
    LootResult StartOpenOnIsland(const ChestSetup& chest);
    // The island chest in two steps, for a chest paid in the step of something else it belongs
    // with (the claim of a new land): CreditOnIsland rolls, credits and announces ChestOpened
    // without a screen; PresentOpened later hands that loot to the screen, crediting nothing.
    LootResult CreditOnIsland(const ChestSetup& chest);
    void PresentOpened(ChestType type, const LootResult& loot, ChestOpenSource source);

    Engine::Event<ChestType, const LootResult&, ChestOpenSource>& StartOpenEvent() { return startOpen_; }

private:
    LootResult Open(const ChestSetup& chest, LootResult loot, ChestOpenSource source);
    void Credit(const ChestSetup& chest, const LootResult& loot, ChestOpenSource source);

    std::shared_ptr<IChestLootProvider> loot_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Engine::SignalBus> bus_;
    Engine::Event<ChestType, const LootResult&, ChestOpenSource> startOpen_;
};

}  // namespace Bowfolk
