// Listing the economy's types in functions the composition root calls keeps them in the
// program when the layer is linked as a static library.
#include "economy/economy_registration.h"

#include "economy/catalogue/bowfolk_shop_installer.h"
#include "economy/catalogue/buy_davizer_manager.h"
#include "economy/chests/chest_component.h"
#include "economy/chests/island_chest_component.h"
#include "economy/chests/loot_card.h"
#include "economy/chests/temp_open_chest.h"
#include "economy/daily_rewards/daily_rewards_controller.h"
#include "economy/free_rewards/free_daily_reward_consumer.h"
#include "economy/free_rewards/free_reward_asset.h"
#include "economy/reward_particles/currency_view_attractor.h"
#include "economy/reward_particles/default_particles_attractor.h"
#include "economy/reward_particles/reward_particles_window.h"
#include "economy/shop/shop_installer.h"
#include "economy/wallet/currencies_installer.h"
#include "economy/wallet/debug/currency_debug_line.h"
#include "economy/wallet/debug/debug_currency_indicator.h"
#include "economy/wallet/debug/wallet_debug.h"
#include "economy/wallet/debug/wallet_debug_toggle.h"
#include "economy/wallet/wallet_installer.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"

namespace Bowfolk {

// Each module is named as a template argument together with its own constant from ModuleOrder. A
// new economy module needs both: a line here and a place among those constants.
void RegisterEconomyModules(Thornvale::Core::ModuleCatalog& catalog) {
    namespace Order = Thornvale::Core::ModuleOrder;
    catalog.Add<Thornvale::Wallet::WalletInstaller>(Order::WalletInstaller);
    catalog.Add<Thornvale::Wallet::CurrenciesInstaller>(Order::CurrenciesInstaller);
    catalog.Add<BowfolkShopInstaller>(Order::BowfolkShopInstaller);
    catalog.Add<Thornvale::Shop::ShopInstaller>(Order::ShopInstaller);
}

// Naming each type as a template argument is what ties its code to the program, so a new component
// needs its own line here as well as its include. Mind the namespaces: unqualified names and those
// starting with Bowfolk:: belong to the global Bowfolk namespace, while the particle types live in
// Thornvale::Bowfolk::UI and have to be spelled from Thornvale.
void RegisterEconomyComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Bowfolk::ChestComponent>();
    registry.Register<Bowfolk::IslandChestComponent>();
    registry.Register<Meta::LootCards::LootCard>();
    registry.Register<BuyDavizerManager>();
    registry.Register<DailyRewardsController>();
    registry.Register<Meta::DailyReward::FreeRewardAsset>();
    registry.Register<Meta::DailyReward::FreeDailyRewardConsumer>();
    registry.Register<Thornvale::Bowfolk::UI::RewardParticlesWindow>();
    registry.Register<Thornvale::Bowfolk::UI::CurrencyViewAttractor>();
    registry.Register<Thornvale::Bowfolk::UI::DefaultParticlesAttractor>();
#if BOWFOLK_DEVELOPMENT
    // The preprocessor takes an undefined macro as 0, so a build that doesn't set
    // BOWFOLK_DEVELOPMENT leaves this block out. Data used by such a build must not rely on these
    // types being registered here. The Debug alias sits inside the block because only the lines
    // below use it.
    registry.Register<Bowfolk::TempOpenChest>();
    namespace Debug = Thornvale::Wallet::Debug;
    registry.Register<Debug::WalletDebug>();
    registry.Register<Debug::CurrencyDebugLine>();
    registry.Register<Debug::DebugCurrencyIndicator>();
    registry.Register<Debug::WalletDebugToggle>();
#endif
}

}  // namespace Bowfolk
