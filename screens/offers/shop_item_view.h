#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Engine {
class SignalBus;
}
namespace Thornvale::Shop {
class IShop;
class ShopItemsStorage;
}  // namespace Thornvale::Shop

namespace Bowfolk {

class BowfolkItem;
class IAdvertiser;
class IOfferAnalytics;
class OfferAnalyticsContext;

// One shop item laid out on a screen's template: its price as the shop prices it, greyed out
// when it cannot be bought now, hidden (or marked "SOLD") once it can no longer be bought, and
// a button that buys it through the shop. Only god cards packs report their showings and clicks
// as offers: the other items of the shop are plain goods.
class ShopItemView final : public Engine::Component {
    BOWFOLK_COMPONENT(ShopItemView)

public:
    static constexpr std::string_view kSoldText = "SOLD";

    // Resolves the template's `shopItem` id through the catalogue, then initialises with it.
    void Initialize();
    // The same for an item the caller holds (the offer popups pick theirs at run time).
    void Initialize(std::shared_ptr<BowfolkItem> item);
    // Activates the view again, then updates it.
    void Refresh();
    void UpdateView();
    // Buys the item with the source "shop"; the disabled button and the shop's own checks guard it.
    void BuyItem();
    // The item's purchase succeeded.
    void ItemBoughtSucceeded();
    bool ShouldBeShown() const;
    bool IsAvailable() const;

    BowfolkItem* item() const { return item_.get(); }
    Engine::Button* button() const { return button_.Get(); }
    const std::shared_ptr<BowfolkItem>& sharedItem() const { return item_; }
    const std::string& shopItemId() const { return shopItemId_; }
    void SetShopItemId(std::string id) { shopItemId_ = std::move(id); }
    bool initialized() const { return initialized_; }
    const std::shared_ptr<const OfferAnalyticsContext>& offerContext() const { return context_; }
    // Raised after each completed purchase of the item.
    Engine::Event<>& OnItemBought() { return itemBought_; }

    const std::string& priceText() const;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;

private:
    bool IsGodCards() const;
    void ShowItem();

    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<Engine::SignalBus> signals_;
    std::shared_ptr<IOfferAnalytics> analytics_;
    std::shared_ptr<IAdvertiser> advertiser_;
    std::shared_ptr<BowfolkItem> item_;
    std::shared_ptr<const OfferAnalyticsContext> context_;

    // Template fields.
    std::string shopItemId_;
    Engine::Ref<Engine::Text> price_;
    bool changePriceText_ = false;
    Engine::Color availablePriceColor_ = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Engine::Color notAvailablePriceColor_ = Engine::Color(0.6f, 0.6f, 0.6f, 1.0f);
    Engine::Ref<Engine::Button> button_;
    bool hideButton_ = true;
    bool setSold_ = false;
    // What the item is, beside its price.
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Text> countText_;

    bool initialized_ = false;
    bool hidingSelf_ = false;
    Engine::Event<> itemBought_;
    Engine::Connection buyClick_;
    std::vector<Engine::Connection> itemEvents_;
    std::vector<Engine::Connection> shopSignals_;
};

}  // namespace Bowfolk
