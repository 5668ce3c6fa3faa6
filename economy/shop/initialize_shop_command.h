#pragma once
#include <memory>
#include <vector>

#include "economy/shop/i_buyer.h"
#include "economy/shop/i_scriptable_object_searcher.h"
#include "economy/shop/i_shop_pricing_resolver.h"
#include "economy/shop/shop_currencies_storage.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"

namespace Engine {
class Prefs;
}
namespace Thornvale::Time {
class ITimeService;
}

namespace Thornvale::Shop {

// Start-up step: holds the sequence while the catalogue's items and currencies load, fills the
// two registries and hands every buyer its currency. Each asset is taken alone: one that is
// not of the path's kind is an error line naming it and is skipped, so a damaged asset never
// stops the start-up; the command always unlocks and logs what it loaded.
class InitializeShopCommand final : public Core::LockableCommand {
public:
    static constexpr std::string_view kCommandName = "InitializeShopCommand";

    void Inject(Engine::Injector& injector);

    std::shared_ptr<IScriptableObjectSearcher> ScriptableObjectSearcher;
    std::shared_ptr<ShopCurrenciesStorage> CurrenciesStorage;
    std::shared_ptr<ShopItemsStorage> ItemsStorage;
    std::vector<std::shared_ptr<IBuyer>> Buyers;
    // What each loaded item receives.
    std::shared_ptr<const Time::ITimeService> TimeService;
    std::shared_ptr<Engine::Prefs> Preferences;
    std::shared_ptr<const IShopPricingResolver> PricingResolver;

protected:
    void Execute() override;

private:
    static Engine::Task<void> Load(std::shared_ptr<InitializeShopCommand> self);
    Engine::Task<void> LoadItems();

    Engine::DiContainer* container_ = nullptr;
};

}  // namespace Thornvale::Shop
