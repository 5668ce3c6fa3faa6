#include "screens/screens_registration.h"

#include "collection/gods/ui/gods_ui_registration.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "screens/menu/reward_object_ui.h"
#include "screens/menu/ui_ad_reward.h"
#include "screens/menu/ui_resource.h"
#include "screens/offers/get_davizer_popup.h"
#include "screens/offers/reward_screens.h"
#include "screens/offers/ui_offer_popup.h"
#include "screens/results/open_chest_screen.h"
#include "screens/results/rw_roulette.h"
#include "screens/results/ui_lose_screen.h"
#include "screens/results/ui_win_panel.h"
#include "screens/results/ui_win_screen.h"

namespace Bowfolk {

void RegisterScreensComponents(Engine::ComponentRegistry& registry) {
    registry.Register<::UI::Screens::OpenChestScreen>();
    registry.Register<UIWinScreen>();
    registry.Register<RWRoulette>();
    registry.Register<UIWinPanel>();
    registry.Register<UIResource>();
    registry.Register<RewardObjectUI>();
    registry.Register<UIAdReward>();
    registry.Register<UILoseScreen>();
    registry.Register<::UI::Screens::GetDavizerPopup>();
    registry.Register<::UI::Screens::UIOfferPopup>();
    Gameplay::UI::RegisterGodsUiComponents(registry);
}

void BindRewardScreens(Engine::DiContainer& container) {
    container.Bind<Davizer::IRewardScreens>().To<::UI::Screens::RewardScreens>().AsSingle();
}

}  // namespace Bowfolk
