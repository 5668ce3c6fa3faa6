/*
 * Hands the seven hero offer component types to the caller's registry, one Register call for each.
 * It keeps no state of its own, so a further component of these screens takes part in this call
 * only once it is added to the list.
 */
#include "screens/offers/hero_offers_registration.h"

#include "engine/scene/component_registry.h"
#include "screens/offers/hero_offer_button.h"
#include "screens/offers/ui_ads_hero_popup.h"
#include "screens/offers/ui_hero_offer_buttons.h"
#include "screens/offers/ui_hero_offer_popup.h"
#include "screens/offers/ui_hero_progress_buttons.h"
#include "screens/offers/ui_in_app_hero_popup.h"

namespace Bowfolk {

void RegisterHeroOfferComponents(Engine::ComponentRegistry& registry) {
    registry.Register<UIAdsHeroPopup>();
    registry.Register<Gameplay::UI::UIInAppHeroPopup>();
    registry.Register<HeroOfferButton>();
    registry.Register<UIHeroOfferButtons>();
    registry.Register<UIHeroOfferPopup>();
    registry.Register<UIMerlinButton>();
    registry.Register<UIOdysseusButton>();
}

}  // namespace Bowfolk
