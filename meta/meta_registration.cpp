// Listing the meta flow's types in functions the composition root calls keeps them in the
// program when the layer is linked as a static library.
#include "meta/meta_registration.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "framework/commands/binder_extensions.h"
#include "meta/contracts/i_feature_unlock_service.h"
#include "meta/daily_rewards/ui/daily_rewards_button.h"
#include "meta/daily_rewards/ui/daily_rewards_window.h"
#include "meta/daily_rewards/ui/day_node_view.h"
#include "meta/daily_rewards/ui/reward_box_view.h"
#include "meta/features/feature_unlock_service.h"
#include "meta/features/features_unlock_settings.h"
#include "meta/features/features_unlock_status.h"
#include "meta/features/screen_access/hero_screen_access.h"
#include "meta/features/screen_access/screen_access.h"
#include "meta/force_update/force_update_installer.h"
#include "meta/force_update/view/force_update_reward_window.h"
#include "meta/force_update/view/force_update_window.h"
#include "meta/force_update/view/reward_item_view.h"
#include "meta/game_timers/game_timers_manager.h"
#include "meta/islands/island.h"
#include "meta/islands/island_location.h"
#include "meta/islands/islands_clouds.h"
#include "meta/islands/islands_map.h"
#include "meta/islands/islands_traveler.h"
#include "meta/islands/location_unit.h"
#include "meta/islands/path_controller.h"
#include "meta/islands/ship.h"
#include "meta/islands/switch_islands_service.h"
#include "meta/islands/trail_ship.h"
#include "meta/islands/ui/ui_map_button.h"
#include "meta/notifications/android/android_notifications_installer.h"
#include "meta/notifications/ui/ui_notifications_permission_popup.h"
#include "meta/proposals/proposal_controller.h"
#include "persistence/saves/saveable.h"

namespace Bowfolk {

// Views that sit inside a window, such as DayNodeView or RewardItemView, are components in their
// own right and so have their own lines beside the window's.
void RegisterMetaComponents(Engine::ComponentRegistry& registry) {
    registry.Register<ProposalController>();
    registry.Register<ProposalUI>();
    registry.Register<Island>();
    registry.Register<IslandLocation>();
    registry.Register<IslandsClouds>();
    registry.Register<IslandsMap>();
    registry.Register<IslandsTraveler>();
    registry.Register<LocationUnit>();
    registry.Register<PathController>();
    registry.Register<Ship>();
    registry.Register<TrailShip>();
    registry.Register<UIMapButton>();
    registry.Register<Thornvale::Bowfolk::Meta::DailyRewards::DailyRewardsWindow>();
    registry.Register<Thornvale::Bowfolk::Meta::DailyRewards::DayNodeView>();
    registry.Register<Thornvale::Bowfolk::Meta::DailyRewards::RewardBoxView>();
    registry.Register<Thornvale::Bowfolk::Meta::DailyRewards::DailyRewardsButton>();
    registry.Register<Thornvale::Bowfolk::Notifications::UI::UINotificationsPermissionPopup>();
    registry.Register<Bowfolk::ForceUpdate::View::ForceUpdateWindow>();
    registry.Register<Bowfolk::ForceUpdate::View::ForceUpdateRewardWindow>();
    registry.Register<Bowfolk::ForceUpdate::View::RewardItemView>();
    // The main menu's guarded panel buttons.
    registry.Register<Thornvale::Bowfolk::UI::BattleScreenAccess>();
    registry.Register<Thornvale::Bowfolk::UI::ShopScreenAccess>();
    registry.Register<Thornvale::Bowfolk::UI::HeroScreenAccess>();
    registry.Register<Thornvale::Bowfolk::UI::GodsScreenAccess>();
    registry.Register<Thornvale::Bowfolk::UI::SkinsScreenAccess>();
}

// Only installer types and their ModuleOrder values are listed here. The bindings are made by the
// installers themselves, for the Android one in InstallNotificationsProvider.
void RegisterMetaModules(Thornvale::Core::ModuleCatalog& catalog) {
    // The type is scoped in ForceUpdateInstaller, while its order entry goes by the last part of
    // the name alone; keep the two paired.
    catalog.Add<Thornvale::ForceUpdate::ForceUpdateInstaller::BattlePassSceneInstaller>(
        Thornvale::Core::ModuleOrder::BattlePassSceneInstaller);
    catalog.Add<Thornvale::Notifications::Android::AndroidNotificationsInstaller>(
        Thornvale::Core::ModuleOrder::AndroidNotificationsInstaller);
}

void BindFeaturesUnlock(Engine::DiContainer& container) {
    using namespace Thornvale::Bowfolk::Meta::FeaturesUnlock;
    // One object answers to all three contracts, so a change made through the class is seen
    // through IFeaturesUnlockStatus as well.
    container.Bind<FeaturesUnlockStatus, IFeaturesUnlockStatus, Engine::IInitializable>()
        .To<FeaturesUnlockStatus>()
        .AsSingle();
    // The settings are loaded as a resource and not constructed, so this binding goes through
    // FromResourceSettings and has no To or AsSingle here.
    Thornvale::Core::FromResourceSettings(container.Bind<FeaturesUnlockSettings>());
    // Unlike the status above, the service is not bound as IInitializable, so this binding asks
    // for no Initialize call.
    container.Bind<FeatureUnlockService, IFeatureUnlockService>().To<FeatureUnlockService>().AsSingle();
}

// The Data alias ties the typed save contract to the manager's own SaveData, so the two cannot
// drift apart.
void BindGameTimersManager(Engine::DiContainer& container) {
    using Data = GameTimersManager::SaveData;
    // All four contracts must lead to one instance. If the save contracts were served by a second
    // one, the countdowns written out would not be those the game is running.
    container
        .Bind<GameTimersManager, Engine::IInitializable, Thornvale::Saves::ISaveable,
              Thornvale::Saves::ISaveableOf<Data>>()
        .To<GameTimersManager>()
        .AsSingle();
}

// The service keeps the pack, money and tokens in its own fields, so it has to be a single
// instance: a reward kept by RewardClaimed is credited only if LeaveMap is called on the same
// object, and IslandsScreen gets its pointer from the injector. The container builds it through
// the Injector constructor, not the one that takes nine pointers.
void BindSwitchIslandsService(Engine::DiContainer& container) {
    container.Bind<SwitchIslandsService, Engine::IInitializable>().To<SwitchIslandsService>().AsSingle();
}

}  // namespace Bowfolk
