/*
 * Supplies the gods tests with a rig whose services share one wallet, one gods save and one god
 * list, so an effect made through one service can be read through another. God builds a price
 * table from token counts, and GodsRig puts three such gods into the collection and prepares the
 * saves in its constructor. Tests then use Set for balances, god for the asset to pass in, and
 * Balance or the save for results.
 */
#pragma once
// Three gods paid in the game's own token currencies over a real wallet, with their saves, perks
// made in code and every gods service built by hand.
#include <memory>
#include <string>
#include <vector>

#include "collection/gods/god_cards_offer_service.h"
#include "collection/gods/god_currencies.h"
#include "collection/gods/god_level_access.h"
#include "collection/gods/god_level_reward_service.h"
#include "collection/gods/god_perk_access.h"
#include "collection/gods/god_perk_library.h"
#include "collection/gods/gods_shop.h"
#include "engine/di/signal_bus.h"
#include "engine/random/random.h"
#include "framework/game/progression_signals.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/gods_save.h"
#include "persistence/settings/settings_instance.h"
#include "tests/economy/wallet/wallet_test_support.h"

namespace GodsTesting {

using namespace Thornvale::Bowfolk;

// Returns the same collection at each call, so a list changed with SetGodAssets reaches the
// services built over it without rebuilding them.
struct FixedGods final : Thornvale::Settings::ISettingsInstance<GodAssetsCollection> {
    std::shared_ptr<GodAssetsCollection> collection = std::make_shared<GodAssetsCollection>();
    std::shared_ptr<GodAssetsCollection> S() const override { return collection; }
};

// A god paid in `token` and Gold: tier i costs 100 × i gold and `tokens[i - 1]` tokens.
inline GodAsset God(std::string name, std::string token, std::vector<int32_t> tokens) {
    GodAsset god;
    god.Name = std::move(name);
    god.PerkLevelingTable.emplace();
    god.PerkLevelingTable->Prices->CurrencyType = "Gold";
    god.PerkLevelingTable->Prices->TokenType = std::move(token);
    auto& prices = god.PerkLevelingTable->Prices->Prices.emplace();
    // Tokens {10, 20, 30} give the tiers 100 gold and 10 tokens, 200 and 20, then 300 and 30.
    for (size_t i = 0; i < tokens.size(); ++i)
        prices.push_back(GodPerkPriceSetup{static_cast<int32_t>(100 * (i + 1)), tokens[i]});
    return god;
}

class GodsRig {
public:
    GodsRig() {
        gods->collection->SetGodAssets(
            {God("Zeus", "Zeus", {10, 20, 30}), God("Ares", "Ares", {5, 6}), God("Ymir", "Ymir", {4})});
        // No stored data is passed in, so Zeus starts at saved level 0.
        save->Deserialize(nullptr, {});
        proposals->Deserialize(std::make_shared<Save::ProposalsSaveData>(), {});
        // Declared here so that tests can subscribe as soon as the rig exists.
        signals.DeclareSignal<::Bowfolk::Signals::GodStatueUpgraded>();
        balance->GodsOfferValues = {1.0f};
    }

    // Points into the collection's list. Ask again after SetGodAssets, which replaces that list.
    const GodAsset* god(size_t index) const { return &gods->collection->GodAssets()[index]; }
    int32_t Balance(const Thornvale::Wallet::ICurrencyType& currency) const {
        return wallet.wallet->GetAmountOf(currency).Value();
    }
    const Thornvale::Wallet::ICurrencyType& Currency(const std::string& name) const {
        return wallet.currencies->TypeOf(name);
    }
    void Set(const std::string& currency, int32_t amount) {
        // The reset makes the amount absolute: Add alone would put it on top of what is there.
        wallet.wallet->Reset(Currency(currency));
        wallet.wallet->Add(Thornvale::Wallet::Money(Currency(currency), amount));
    }

    // Members are built in the order written. The wallet, saves, gods and bus come before the
    // services whose initializers read them, so keep that order when adding a member.
    WalletTesting::WalletFixture wallet;
    std::shared_ptr<FixedGods> gods = std::make_shared<FixedGods>();
    std::shared_ptr<Save::GodsSave> save = std::make_shared<Save::GodsSave>();
    std::shared_ptr<Save::ProposalsSave> proposals = std::make_shared<Save::ProposalsSave>();
    std::shared_ptr<BalanceConfig> balance = std::make_shared<BalanceConfig>();
    std::shared_ptr<FeaturesConfig> features = std::make_shared<FeaturesConfig>();
    std::shared_ptr<Engine::SignalBus> signalBusOwner = std::make_shared<Engine::SignalBus>();
    Engine::SignalBus& signals = *signalBusOwner;
    std::shared_ptr<::Bowfolk::GodPerkLibrary> library = std::make_shared<::Bowfolk::GodPerkLibrary>();
    std::shared_ptr<::Bowfolk::GodPerkAccess> perks =
        std::make_shared<::Bowfolk::GodPerkAccess>(save, library);
    std::shared_ptr<::Bowfolk::GodLevelAccess> levels =
        std::make_shared<::Bowfolk::GodLevelAccess>(save, gods);
    std::shared_ptr<::Bowfolk::GodCurrencies> currencies =
        std::make_shared<::Bowfolk::GodCurrencies>(wallet.currencies);
    ::Bowfolk::GodsShop shop{levels, signalBusOwner, wallet.wallet, save, perks, currencies};
    ::Bowfolk::GodCardsOfferService offers{
        balance, perks, proposals, wallet.wallet, gods, currencies, std::make_shared<Engine::Random>(7)};
    ::Bowfolk::GodLevelRewardService rewards{balance, features, perks, gods, currencies};
};

}  // namespace GodsTesting
