/*
 * Declares a popup with two modes chosen by its template fields: a hero sold through the shop, or
 * one given for nothing. OnStartShow fills the state of a showing (item_, context_,
 * backgroundColor_, shown_), the animation and Buy read it, and OnStartClose drops the item
 * subscription. Callers subscribe to OnBought to learn of either outcome.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"
#include "screens/offers/hero_archetype_lookup.h"
#include "screens/offers/hero_popup_pop_in.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Shop {
class IShop;
class ShopItemsStorage;
}  // namespace Thornvale::Shop
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}
namespace Bowfolk {
class BowfolkItem;
class IOfferAnalytics;
class OfferAnalyticsContext;
}  // namespace Bowfolk

namespace Gameplay::UI {

// A hero for its shop price, or for free when the template names no shop item (the press then
// simply recruits the hero). It pops in part by part, raises OnBought and closes once bought.
class UIInAppHeroPopup final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UIInAppHeroPopup)

public:
    // Bound to btnBuy.
    void Buy();
    void OnCloseClicked();
    Engine::Event<>& OnBought() { return onBought_; }

    ::Bowfolk::BowfolkItem* item() const { return item_.get(); }
    const std::shared_ptr<const ::Bowfolk::OfferAnalyticsContext>& offerContext() const { return context_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;

private:
    ::Bowfolk::HeroPopInParts PopInParts() const;
    Thornvale::UI::UIController* Controller() const;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<::Bowfolk::IOfferAnalytics> analytics_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    ::Bowfolk::HeroArchetypeLookup heroes_;

    // Empty means a gift. An id the catalogue lacks also leaves item_ null, so item_ alone doesn't
    // tell a gift from a failed lookup.
    std::string heroShopItem_;
    // Read in gift mode only, to find the archetype and, through it, the save record.
    std::string heroType_;
    ::Bowfolk::HeroPopInRefs popIn_;
    Engine::Ref<Engine::Button> btnBuy_;
    Engine::Ref<Engine::Text> newPrice_;
    Engine::Ref<Engine::CanvasGroup> btnClose_;
    float closeButtonShowDelay_ = 0.5f;

    std::shared_ptr<::Bowfolk::BowfolkItem> item_;
    Engine::Color backgroundColor_;
    // Belongs to the latest showing; null without analytics or when the named item is missing.
    std::shared_ptr<const ::Bowfolk::OfferAnalyticsContext> context_;
    Engine::Event<> onBought_;
    // Button handlers, renewed at each enable, whereas shown_ lasts from the start of a showing to
    // the start of its close.
    std::vector<Engine::Connection> clicks_;
    std::vector<Engine::Connection> shown_;
};

}  // namespace Gameplay::UI
