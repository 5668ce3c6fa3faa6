/*
 * Declares the offer block with its template fields and the state kept between Show and OnDisable.
 * Callers use Show and Hide and listen to OnItemBought; the private methods react to events from
 * the wallet, the item and the button. The item outlives a hide, while the subscriptions do not.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "screens/contracts/i_gem_offers.h"

namespace Engine {
class Button;
class GameObject;
class Text;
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
namespace Thornvale::Wallet {
class IWallet;
}
namespace Bowfolk {
class BowfolkItem;
class IOfferAnalytics;
class OfferAnalyticsContext;
}  // namespace Bowfolk

namespace UI::ScreensElements {

// An in-screen offer block for one shop item at its current price (a gem pack, or whatever item
// its template names). It refreshes with the wallet and the item's prices, and hides once bought.
class UIGemsOffer final : public Engine::Component, public ::Bowfolk::IGemsOfferBlock {
    BOWFOLK_COMPONENT(UIGemsOffer)

public:
    // Same as the longer form with an empty reason, which makes the reason follow from the
    // placement.
    void Show(const std::string& placement) override;
    void Show(const std::string& placement, const std::string& reason) override;
    void Hide() override;
    // The placement of the latest Show; Hide does not clear it.
    const std::string& placement() const override { return placement_; }
    void BuyItem();
    // Raised after a successful purchase, when the block is already hidden.
    Engine::Event<>& OnItemBought() { return onItemBought_; }

    ::Bowfolk::BowfolkItem* item() const { return item_.get(); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;

private:
    // Clears the connections and subscribed_ together; the two must stay in step, because Show
    // relies on the flag.
    void Unsubscribe();
    void RefreshView();
    void ItemBought();
    bool CanBuy() const;

    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<::Bowfolk::IOfferAnalytics> analytics_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;

    // The catalogue id to offer. It is read until a lookup succeeds; after that item_ is used, so
    // changing the id then has no effect.
    std::string gemsItem_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Text> priceText_;
    Engine::Ref<Engine::Text> gemsCountText_;
    // Shown only when the current price is in gems, and placed beside the price by RefreshView.
    Engine::Ref<Engine::GameObject> gemPriceIcon_;

    // Null until a Show finds the item in the catalogue.
    std::shared_ptr<::Bowfolk::BowfolkItem> item_;
    std::string placement_;
    bool subscribed_ = false;
    // Made by Show and renewed by BuyItem. It may be null, and a purchase can still go ahead.
    std::shared_ptr<const ::Bowfolk::OfferAnalyticsContext> context_;
    std::vector<Engine::Connection> subscriptions_;
    Engine::Event<> onItemBought_;
};

}  // namespace UI::ScreensElements
