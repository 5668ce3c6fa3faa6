#include "economy/catalogue/bowfolk_item.h"

#include "economy/daily_rewards/daily_reward_count.h"

#include <exception>

#include "battle/level/level_service.h"
#include "collection/contracts/i_god_cards_shop.h"
#include "economy/chests/chest_opening_coordinator.h"
#include "economy/chests/chest_setup_loader.h"
#include "economy/contracts/i_wallet.h"
#include "economy/shop/i_shop.h"
#include "economy/wallet/currency_factory.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "framework/services/i_time_service.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/heroes_save.h"
#include "platform/device/i_reachability.h"
#include "services/ads_analytics/contracts/i_ad_disabler.h"

namespace Bowfolk::Catalogue {

int32_t DailyRewardCount(const DailyRewardSettings& settings, int dayOfYear) {
    return DailyRewards::DrawDailyCount(settings.rewardRange.x, settings.rewardRange.y,
                                        settings.rewardMultiplicity, dayOfYear);
}

std::shared_ptr<BowfolkItemServices> BowfolkItemServices::From(Engine::Injector& injector) {
    auto services = std::make_shared<BowfolkItemServices>();
    services->shop = injector.TryGet<Thornvale::Shop::IShop>();
    services->wallet = injector.TryGet<Thornvale::Wallet::IWallet>();
    services->economy = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    services->ads = injector.TryGet<Thornvale::Bowfolk::Save::AdsSave>();
    services->starterPacks = injector.TryGet<Thornvale::Bowfolk::Save::StarterPackSave>();
    services->heroes = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    services->levels = injector.TryGet<LevelService>();
    services->signals = injector.TryGet<Engine::SignalBus>();
    services->adDisabler = injector.TryGet<IAdDisabler>();
    services->chests = injector.TryGet<Chests::ChestOpeningCoordinator>();
    services->godCards = injector.TryGet<IGodCardsShop>();
    services->reachability = injector.TryGet<Platform::IReachability>();
    auto currencies = injector.TryGet<Thornvale::Wallet::CurrencyFactory>();
    Engine::World* world = injector.container().world();
    if (world && currencies) {
        Engine::AssetStore* store = &world->GetOrCreateSystem<Engine::AssetStore>();
        services->loadChest = [store, currencies](std::string_view name) {
            return Chests::LoadChestSetup(*store, name, *currencies);
        };
    }
    if (world) services->random = std::shared_ptr<Engine::Random>(&world->random(), [](Engine::Random*) {});
    return services;
}

int32_t BowfolkItem::GetRewardCount() const {
    return DailyCount();
}

int32_t BowfolkItem::DailyCount() const {
    if (dailyRewardSettings.rewardRange.x > dailyRewardSettings.rewardRange.y && !reportedRange_) {
        reportedRange_ = true;
        Engine::Log::Error(
            "[BowfolkItem] The daily item '{}' has a reversed range ({}, {}); it gives its lower bound", Id(),
            dailyRewardSettings.rewardRange.x, dailyRewardSettings.rewardRange.y);
    }
    if (!TimeService) {
        ReportMissing("time service");
        return 0;
    }
    return DailyRewardCount(dailyRewardSettings, TimeService->GetUtcTime().DayOfYear());
}

void BowfolkItem::BoughtSucceeded() {
    try {
        Grant();
    } catch (const ItemEffectFailed&) {
        throw;
    } catch (const std::exception& error) {
        throw ItemEffectFailed(error.what());
    }
}

const BowfolkItemServices& BowfolkItem::services() const {
    static const BowfolkItemServices kNone;
    if (!services_) {
        ReportMissing("services");
        return kNone;
    }
    return *services_;
}

void BowfolkItem::ReportMissing(std::string_view service) const {
    Engine::Log::Error("[BowfolkItem] The item '{}' has no {}; it grants nothing", Id(), service);
}

void BowfolkItem::Visit(Engine::FieldVisitor& v) {
    ShopItem::Visit(v);
    v.Field("IsDailyReward", IsDailyReward);
    v.Field("DailyRewardSettings", dailyRewardSettings);
}

}  // namespace Bowfolk::Catalogue
