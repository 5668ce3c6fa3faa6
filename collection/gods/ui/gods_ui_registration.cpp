/*
 * Makes the gods UI known to the engine in two steps: one puts its component types in the
 * registry, the other binds the factory that makes god cards. The two work on separate objects and
 * neither calls the other.
 */
#include "collection/gods/ui/gods_ui_registration.h"

#include "collection/gods/ui/god_card_factory.h"
#include "collection/gods/ui/ui_god_bar_info.h"
#include "collection/gods/ui/ui_god_cards_offer.h"
#include "collection/gods/ui/ui_god_cards_offer_button.h"
#include "collection/gods/ui/ui_god_cards_offer_result.h"
#include "collection/gods/ui/ui_gods_screen.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/scene/component_registry.h"

namespace Gameplay::UI {

void RegisterGodsUiComponents(Engine::ComponentRegistry& registry) {
    registry.Register<UIGodCard>();
    registry.Register<UIGodsPanel>();
    registry.Register<UIGodDescriptionElement>();
    registry.Register<UIGodDescriptionPanel>();
    registry.Register<UIGodCardBar>();
    registry.Register<UIGodUpgradeButton>();
    registry.Register<UIGodBoosterView>();
    registry.Register<UIGodBarInfo>();
    registry.Register<UIGodSelectorArrows>();
    registry.Register<UIGodsScreen>();
    registry.Register<UIGodCardsOfferButton>();
    registry.Register<UIGodCardsOffer>();
    registry.Register<UIGodCardsOfferResult>();
}

void BindGodCardFactory(Engine::DiContainer& container) {
    container.Bind<GodCardFactory>()
        .FromMethod([](Engine::Injector& injector) {
            // The factory keeps a bare pointer to the container of the injector that asks for it,
            // so that container must outlive the factory.
            return std::make_shared<GodCardFactory>(&injector.container());
        })
        .AsSingle();
}

}  // namespace Gameplay::UI
