/*
 * Pays out one calendar day. CanApply tests a day without paying it, and ApplyRewards pays by a
 * switch on the reward type, into the wallet, the economy save or the chest coordinator. Both
 * reach chests through ChestOf, which picks the asset name from the settings and loads it anew on
 * each call, so no chest is kept between the two. Services may be null: gold, gems and bombs are
 * then skipped silently, while a chest logs an error.
 */
#include "meta/daily_rewards/daily_rewards_applicator.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "battle/level/level_service.h"
#include "economy/chests/chest_opening_coordinator.h"
#include "economy/chests/chest_setup_loader.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/wallet/currency_factory.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Bowfolk::Meta::DailyRewards {

namespace {

// Clamps while still in 64 bits, so a sum of 3000000000 becomes 2147483647 instead of wrapping to
// a negative amount in the cast.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

DailyRewardsApplicator::DailyRewardsApplicator(Services services) : services_(std::move(services)) {}

DailyRewardsApplicator::DailyRewardsApplicator(Engine::Injector& injector) {
    services_.Wallet = injector.TryGet<Thornvale::Wallet::IWallet>();
    services_.LevelService = injector.TryGet<::Bowfolk::LevelService>();
    services_.EconomySave = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    services_.ChestOpeningCoordinator = injector.TryGet<::Bowfolk::ChestOpeningCoordinator>();
    services_.Settings = injector.TryGet<Thornvale::Settings::ISettingsInstance<DailyRewardsSettings>>();
    auto currencies = injector.TryGet<Thornvale::Wallet::CurrencyFactory>();
    Engine::World* world = injector.container().world();
    // Without a world or a currency factory LoadChest stays empty, and CanApply then refuses both
    // chest types.
    if (world && currencies) {
        Engine::AssetStore* store = &world->GetOrCreateSystem<Engine::AssetStore>();
        // The loader shares ownership of the currency factory but holds the store by plain
        // pointer, so it must not be called once the store is gone.
        services_.LoadChest = [store, currencies](std::string_view name) {
            return ::Bowfolk::LoadChestSetup(*store, name, *currencies);
        };
    }
}

// Every type but ChestT1 gets the T2 asset, so callers must have established that `type` is a
// chest.
std::optional<::Bowfolk::ChestSetup> DailyRewardsApplicator::ChestOf(RewardType type) const {
    const std::shared_ptr<DailyRewardsSettings> settings =
        services_.Settings ? services_.Settings->S() : nullptr;
    // Calling an empty std::function would throw, hence the test before the load.
    if (!settings || !services_.LoadChest) return std::nullopt;
    return services_.LoadChest(type == RewardType::ChestT1 ? settings->ChestSetupT1 : settings->ChestSetupT2);
}

bool DailyRewardsApplicator::CanApply(const DailyRewardsSettings::DayNode& node) const {
    const RewardType type = node.Reward.Type;
    if (!IsKnown(type)) {
        Engine::Log::Error("[DailyRewardsApplicator] The reward type {} is not one the calendar grants",
                           static_cast<int32_t>(type));
        return false;
    }
    // The type test comes first, so gold, gem and bomb days never load an asset here.
    if (RewardTypeExtension::IsChest(type) && !ChestOf(type)) {
        Engine::Log::Error("[DailyRewardsApplicator] The chest of {} does not load; it cannot be granted",
                           RewardTypeName(type));
        return false;
    }
    return true;
}

void DailyRewardsApplicator::ApplyRewards(const DailyRewardsSettings::DayNode& node) {
    using Thornvale::Wallet::CurrencyInstance;
    using Thornvale::Wallet::Money;
    const int32_t quantity = node.Reward.Quantity;
    switch (node.Reward.Type) {
        case RewardType::Gold: {
            const int64_t pack =
                services_.LevelService ? services_.LevelService->CurrentSequenceInfo().pack : 0;
            // Each pack adds the base quantity once more: 100 gold at pack 3 gives 100 + 300 =
            // 400, and at pack 0 stays 100. The operands are widened before multiplying, so the
            // product cannot overflow 32 bits.
            const int32_t gold = Saturate(int64_t{quantity} + int64_t{quantity} * pack);
            if (services_.Wallet)
                services_.Wallet->Add(Money(CurrencyInstance<Thornvale::Wallet::Gold>(), gold));
            return;
        }
        case RewardType::Gems:
            if (services_.Wallet)
                services_.Wallet->Add(Money(CurrencyInstance<Thornvale::Wallet::Gem>(), quantity));
            return;
        case RewardType::BoosterBomb:
            if (services_.EconomySave)
                services_.EconomySave->AddAbilityCount(Thornvale::Bowfolk::AbilityType::Bomb, quantity);
            return;
        case RewardType::ChestT1:
        case RewardType::ChestT2: {
            const std::optional<::Bowfolk::ChestSetup> chest = ChestOf(node.Reward.Type);
            if (!chest || !services_.ChestOpeningCoordinator) {
                Engine::Log::Error("[DailyRewardsApplicator] The chest of {} cannot be opened",
                                   RewardTypeName(node.Reward.Type));
                return;
            }
            services_.ChestOpeningCoordinator->StartOpen(*chest, ::Bowfolk::ChestOpenSource::DailyRewards);
            return;
        }
    }
    // Every case above returns, so this is reached only by a number outside the enum, which the
    // message shows as digits.
    throw std::out_of_range("The reward type " + RewardTypeName(node.Reward.Type) + " is out of range");
}

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
