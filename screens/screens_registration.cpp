/*
 * Makes the screens layer's components known to the component registry and binds the reward
 * screens in the dependency container. The two functions work on different objects and neither
 * calls the other, so the caller has to run both. The first is a flat list without conditions, one
 * call for each type, and it hands some families over to helper functions that fill the same
 * registry. A component that is left out still compiles, so the compiler does not catch a
 * forgotten line.
 */
#include "screens/screens_registration.h"

#include "collection/gods/ui/gods_ui_registration.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "screens/battle/icon_in_world_pos.h"
#include "screens/battle/loading_screen.h"
#include "screens/battle/spotlight_popup.h"
#include "screens/battle/ui_abilities.h"
#include "screens/battle/ui_ability.h"
#include "screens/battle/ui_ability_popup.h"
#include "screens/battle/ui_boss_screen.h"
#include "screens/battle/ui_distance_panel.h"
#include "screens/battle/ui_game_screen.h"
#include "screens/battle/ui_health_bar.h"
#include "screens/battle/ui_health_bar_controller.h"
#include "screens/battle/ui_input_panel.h"
#include "screens/battle/ui_lettering_killed.h"
#include "screens/battle/ui_letterings.h"
#include "screens/battle/ui_trajectory_widget.h"
#include "screens/battle/ui_tutorial.h"
#include "screens/collection/collection_screens_registration.h"
#include "screens/menu/a_counter_requester.h"
#include "screens/menu/counter.h"
#include "screens/menu/counter_requesters_controller.h"
#include "screens/menu/reward_object_ui.h"
#include "screens/menu/settings_button.h"
#include "screens/menu/ui_ad_reward.h"
#include "screens/menu/ui_army_button.h"
#include "screens/menu/ui_castle_button.h"
#include "screens/menu/ui_gear_button.h"
#include "screens/menu/ui_gold_reward_button.h"
#include "screens/menu/ui_level_bar.h"
#include "screens/menu/ui_main_panel.h"
#include "screens/menu/ui_main_panel_button.h"
#include "screens/menu/ui_menu_press_button.h"
#include "screens/menu/ui_menu_screen.h"
#include "screens/menu/ui_menu_upgrade_buttons.h"
#include "screens/menu/ui_resource.h"
#include "screens/menu/ui_settings_popup.h"
#include "screens/menu/ui_units_level_up_popup.h"
#include "screens/offers/daily_timer.h"
#include "screens/offers/get_davizer_popup.h"
#include "screens/offers/god_cards_item_view.h"
#include "screens/offers/hero_offers_registration.h"
#include "screens/offers/reward_screens.h"
#include "screens/offers/shop_item_view.h"
#include "screens/offers/shop_troll_view.h"
#include "screens/offers/starter_pack_reward_view.h"
#include "screens/offers/starter_pack_rewards_display.h"
#include "screens/offers/troll_timer.h"
#include "screens/offers/ui_daily_reward.h"
#include "screens/offers/ui_davizer_offer.h"
#include "screens/offers/ui_gem_offer.h"
#include "screens/offers/ui_gems_offer.h"
#include "screens/offers/ui_gold_offer.h"
#include "screens/offers/ui_gold_offers_button.h"
#include "screens/offers/ui_in_app_popup.h"
#include "screens/offers/ui_no_ads_choice_popup.h"
#include "screens/offers/ui_no_ads_offer.h"
#include "screens/offers/ui_offer_timer.h"
#include "screens/offers/ui_shop_screen.h"
#include "screens/offers/ui_starter_pack_offer.h"
#include "screens/results/daily_reward_open_button.h"
#include "screens/results/daily_reward_screen.h"
#include "screens/results/islands_screen.h"
#include "screens/results/open_chest_screen.h"
#include "screens/results/rw_roulette.h"
#include "screens/results/start_buffs_screen.h"
#include "screens/results/ui_feature_unlock_popup.h"
#include "screens/results/ui_lose_panel.h"
#include "screens/results/ui_lose_screen.h"
#include "screens/results/ui_new_land_unlocked_screen.h"
#include "screens/results/ui_rate_us_popup.h"
#include "screens/results/ui_restart_screen.h"
#include "screens/results/ui_win_panel.h"
#include "screens/results/ui_win_screen.h"
#include "screens/tutorials/hero_tavern_tutorial.h"
#include "screens/tutorials/menu_tutorials_bindings.h"
#include "screens/tutorials/start_buffs_tutorial.h"

namespace Bowfolk {

// The type is given as a template argument, so its full definition must be included above; a
// forward declaration is not enough to rely on. Names without a namespace are looked up from
// Bowfolk outwards, and types that live elsewhere are written with their own namespace. A group
// comment inside covers the lines that plainly fit it, not everything down to the next comment.
void RegisterScreensComponents(Engine::ComponentRegistry& registry) {
    // The battle's heads-up display.
    registry.Register<UIGameScreen>();
    registry.Register<UIInputPanel>();
    registry.Register<UIAbilities>();
    registry.Register<UIAbility>();
    registry.Register<UIAbilityPopup>();
    registry.Register<UIHealthBar>();
    registry.Register<UIHealthBarController>();
    registry.Register<IconInWorldPos>();
    registry.Register<UILetterings>();
    registry.Register<UILetteringKilled>();
    registry.Register<UIDistancePanel>();
    registry.Register<UITrajectoryWidget>();
    registry.Register<UIBossScreen>();
    registry.Register<LoadingScreen>();
    registry.Register<UITutorial>();
    // From here to the win panel come the chest, unlock, island and win screens with their parts.
    // They are results screens, not pieces of the heads-up display above.
    registry.Register<OpenChestScreen>();
    registry.Register<UIFeatureUnlockPopup>();
    registry.Register<UINewLandUnlockedScreen>();
    registry.Register<IslandsScreen>();
    // The win screen holds references to the roulette and the panel registered next, and also to
    // the Davizer and no-ads widgets registered among the offers further down. Its parts are
    // therefore spread over several groups, and removing one of those lines touches this screen
    // too.
    registry.Register<UIWinScreen>();
    registry.Register<RWRoulette>();
    registry.Register<UIWinPanel>();
    registry.Register<UIResource>();
    registry.Register<UISettingsPopup>();
    registry.Register<SettingsButton>();
    // The main menu, its level bar, the tab bar and the tabs' attention badges.
    registry.Register<UIMenuScreen>();
    registry.Register<UIMenuPressButton>();
    registry.Register<UILevelBar>();
    // No included header is named after this type, nor after the four counter requesters below.
    // They come in through other headers, so an include whose own name seems unused here may still
    // be needed.
    registry.Register<UILevelExample>();
    registry.Register<UIMainPanel>();
    registry.Register<UIMainPanelButton>();
    registry.Register<Counter>();
    registry.Register<CounterRequestersController>();
    registry.Register<GodsCounterRequester>();
    registry.Register<HeroesCounterRequester>();
    registry.Register<ShopCounterRequester>();
    registry.Register<SkinsCounterRequester>();
    registry.Register<RewardObjectUI>();
    registry.Register<UIAdReward>();
    // The menu's upgrade buttons, their panel and the gear tier popup.
    registry.Register<UIArmyButton>();
    registry.Register<UICastleButton>();
    registry.Register<UIGearButton>();
    registry.Register<UIGoldRewardButton>();
    registry.Register<UIMenuUpgradeButtons>();
    registry.Register<UIUnitsLevelUpPopup>();
    registry.Register<UILoseScreen>();
    registry.Register<UILosePanel>();
    registry.Register<UIRestartScreen>();
    // Registered on every platform, although the win screen asks for the rating popup only on
    // Android. The platform choice is made by that screen at run time, not by this list.
    registry.Register<UIRateUsPopup>();
    // The level start's screens over the battle screen.
    registry.Register<SpotlightPopup>();
    registry.Register<StartBuffsScreen>();
    registry.Register<StartBuffsTutorial>();
    // The leading colons start the lookup at the global namespace. Without them, a namespace UI
    // nested in Bowfolk would be found first and hide the one meant here.
    registry.Register<::UI::Screens::GetDavizerPopup>();
    // The shop with its item views and troll sale, and the free rewards.
    registry.Register<ShopItemView>();
    registry.Register<GodCardsItemView>();
    registry.Register<UIShopScreen>();
    registry.Register<ShopTrollView>();
    registry.Register<TrollTimer>();
    registry.Register<UIInAppPopup>();
    registry.Register<UIDailyReward>();
    registry.Register<DailyRewardScreen>();
    registry.Register<DailyTimer>();
    registry.Register<DailyRewardOpenButton>();
    // The offers: gold.
    registry.Register<::UI::UIGoldOffer>();
    registry.Register<::UI::UIOfferTimer>();
    registry.Register<::UI::Screens::IdleMenu::Buttons::UIGoldOffersButton>();
    // The offers: gems and Davizer.
    registry.Register<::UI::ScreensElements::UIGemsOffer>();
    registry.Register<::UI::ScreensElements::UIDavizerOffer>();
    // One letter and the namespace tell this type from UIGemsOffer two lines above. They are
    // separate components, and neither registration stands in for the other.
    registry.Register<Gameplay::UI::UIGemOffer>();
    // The offers: the level-five no-ads choice.
    registry.Register<UINoAdsChoicePopup>();
    // The offers: no-ads, as a popup and as a widget inside other screens.
    registry.Register<UINoAdsOffer>();
    // Shares its class name with the line above but is another type: that one is found from
    // Bowfolk, this one is the widget that the win screen refers to. Dropping the qualification
    // would register the first type twice and leave the widget out.
    registry.Register<::UI::ScreensElements::UINoAdsOffer>();
    // The offers: starter packs.
    registry.Register<StarterPackRewardView>();
    registry.Register<StarterPackRewardsDisplay>();
    registry.Register<UIStarterPackRegularOffer>();
    registry.Register<UIStarterPackPremiumOffer>();
    // The gods' UI keeps its own list in this helper, so a new component of that family belongs
    // there. The registry is passed on by reference, and everything lands in the same place.
    Gameplay::UI::RegisterGodsUiComponents(registry);
    // The hero purchase popups and the menu's hero offers; the skins screen.
    RegisterHeroOfferComponents(registry);
    RegisterCollectionScreenComponents(registry);
    // The walk to the tavern after a hero was won.
    registry.Register<HeroTavernTutorial>();
    // The main menu's step tutorials.
    RegisterMenuTutorialComponents(registry);
}

void BindRewardScreens(Engine::DiContainer& container) {
    // Code that needs these screens asks for the interface and does not have to know
    // RewardScreens. AsSingle makes all of them share one instance within the container.
    container.Bind<Davizer::IRewardScreens>().To<RewardScreens>().AsSingle();
}

}  // namespace Bowfolk
