#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "framework/ui/ui_popup_screen.h"
#include "screens/contracts/i_sourced_popup.h"
#include "screens/offers/shop_item_view.h"

namespace Thornvale::Shop {
class IShop;
class ShopItemsStorage;
}  // namespace Thornvale::Shop
namespace Bowfolk {
class BowfolkItem;
}

namespace Bowfolk {

// An offer popup the menu opens on its own (the no-ads offer, a starter pack, a hero's offer):
// it shows one shop item with its price, buys it through the shop and closes once it is bought,
// or closes on the close button.
class UIOfferPopup final : public Thornvale::UI::UIPopupScreen, public ISourcedPopup {
    BOWFOLK_COMPONENT(UIOfferPopup)

public:
    // Where the purchases of these popups start, as the shop's transaction notes it, unless the
    // opener names itself ("menu", "shop").
    static constexpr std::string_view kPurchaseSource = "offer";
    void SetSource(std::string source) override { source_ = std::move(source); }
    const std::string& source() const { return source_; }

    // The offered items by shop id: the first one that can be bought now is shown (else the first).
    std::vector<std::string> offerItems;

    // The item on show; null when the catalogue has none of the offered ids.
    ::Bowfolk::BowfolkItem* item() const { return item_.get(); }
    void Buy();
    void Decline();

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    void PickItem();

    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<::Bowfolk::BowfolkItem> item_;
    Engine::Ref<::Bowfolk::ShopItemView> itemView_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Button> closeButton_;
    std::vector<Engine::Connection> listening_;
    std::string source_{kPurchaseSource};
};

}  // namespace Bowfolk
