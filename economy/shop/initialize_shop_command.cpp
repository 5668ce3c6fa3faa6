/*
 * Loads the shop's catalogue while the command sequence is locked. Execute starts Load without
 * waiting for it; Load runs LoadItems, turns an exception into an error line and then unlocks.
 * LoadItems fills the item registry, then the currency registry, links prices to currencies by
 * name and lastly initializes the buyers, and the later steps depend on the earlier ones.
 */
#include "economy/shop/initialize_shop_command.h"

#include <exception>
#include <map>
#include <string>

#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"
#include "framework/services/i_time_service.h"

namespace Thornvale::Shop {

namespace {

// "Shop/Currencies/Gem" gives "Gem". Without a slash rfind returns npos, which wraps to 0 when 1
// is added, so the whole name is kept.
std::string LastSegment(const std::string& name) {
    return name.substr(name.rfind('/') + 1);
}

}  // namespace

void InitializeShopCommand::Inject(Engine::Injector& injector) {
    container_ = &injector.container();
    ScriptableObjectSearcher = injector.TryGet<IScriptableObjectSearcher>();
    CurrenciesStorage = injector.TryGet<ShopCurrenciesStorage>();
    ItemsStorage = injector.TryGet<ShopItemsStorage>();
    Buyers = injector.GetAll<IBuyer>();
    TimeService = injector.TryGet<Time::ITimeService>();
    Preferences = injector.TryGet<Engine::Prefs>();
    PricingResolver = injector.TryGet<IShopPricingResolver>();
}

void InitializeShopCommand::Execute() {
    Lock();
    Load(std::static_pointer_cast<InitializeShopCommand>(shared_from_this())).Forget();
}

// Static with a shared pointer by value: the coroutine frame owns the command, which therefore
// stays alive while the load is suspended.
Engine::Task<void> InitializeShopCommand::Load(std::shared_ptr<InitializeShopCommand> self) {
    std::exception_ptr failure;
    try {
        Engine::Task<void> loading = self->LoadItems();
        co_await loading;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Engine::Log::Error(
            "[InitializeShopCommand] The catalogue did not load: {}; the game goes on without it",
            Engine::DescribeException(failure));
    // Reached after success, after an exception and after the early return in LoadItems, so the
    // sequence goes on in each case.
    self->Unlock();
}

Engine::Task<void> InitializeShopCommand::LoadItems() {
    if (!ScriptableObjectSearcher || !ItemsStorage || !CurrenciesStorage) {
        Engine::Log::Error(
            "[InitializeShopCommand] The shop module is not installed; no catalogue is loaded");
        co_return;
    }
    std::vector<std::shared_ptr<ShopItem>> items;
    Engine::Task<std::vector<ShopAsset>> findingItems = ScriptableObjectSearcher->Find(ShopPath::Items);
    for (ShopAsset& asset : co_await findingItems) {
        if (!asset.item) {
            Engine::Log::Error(
                "[InitializeShopCommand] '{}' (class {}) in {} is not a shop item and is skipped", asset.name,
                asset.typeName, ShopPath::Items);
            continue;
        }
        // The clock and the preferences are handed over as raw pointers, so their owners must
        // outlive the items.
        asset.item->TimeService = TimeService.get();
        asset.item->Preferences = Preferences.get();
        asset.item->SetPricingResolver(PricingResolver);
        if (container_) {
            Engine::Injector injector(*container_);
            asset.item->Inject(injector);
        }
        items.push_back(std::move(asset.item));
    }
    ItemsStorage->Init(items);

    std::vector<std::shared_ptr<Currency>> currencies;
    std::map<std::string, std::shared_ptr<Currency>> byName;
    Engine::Task<std::vector<ShopAsset>> findingCurrencies =
        ScriptableObjectSearcher->Find(ShopPath::Currencies);
    for (ShopAsset& asset : co_await findingCurrencies) {
        if (!asset.currency) {
            Engine::Log::Error(
                "[InitializeShopCommand] '{}' (class {}) in {} is not a currency and is skipped", asset.name,
                asset.typeName, ShopPath::Currencies);
            continue;
        }
        // The first asset with a given last segment keeps the name; emplace ignores later ones.
        // The pointer is copied here and moved on the next line, so this order matters. Map and
        // registry share one object, which buyers rely on because they compare currencies by
        // address.
        byName.emplace(LastSegment(asset.name), asset.currency);
        currencies.push_back(std::move(asset.currency));
    }
    CurrenciesStorage->Init(currencies);

    // A price names its currency asset; the registry holds the one asset of each class.
    for (const auto& [id, item] : ItemsStorage->ShopItems())
        for (Pricing& pricing : item->Pricings) {
            // A price that already has its currency, or names none, is left as it is.
            if (pricing.Currency || pricing.CurrencyAsset.empty()) continue;
            auto at = byName.find(LastSegment(pricing.CurrencyAsset));
            if (at != byName.end())
                pricing.Currency = at->second;
            else
                Engine::Log::Error("[InitializeShopCommand] The item '{}' names the unknown currency '{}'",
                                   id, pricing.CurrencyAsset);
        }

    // Must follow the currency registry's Init, since a buyer derived from Buyer looks up its
    // currency there.
    for (const auto& buyer : Buyers)
        if (buyer) buyer->InitExternal();

    Engine::Log::Info("[InitializeShopCommand] Loaded {} shop items and {} currencies; {} buyers ready",
                      ItemsStorage->ShopItems().size(), CurrenciesStorage->Currencies().size(),
                      Buyers.size());
}

}  // namespace Thornvale::Shop
