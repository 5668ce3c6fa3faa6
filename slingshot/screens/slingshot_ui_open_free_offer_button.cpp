/*
 * Opens the free ticket popup and keeps a marker in step with whether the free pack can be taken
 * now. RefreshIndicator works the marker out from the shop item, and Open has it run again when
 * the popup closes. The click and the check of opening_ belong to the base class, while Open here
 * raises and lowers that flag.
 */
#include "slingshot/screens/slingshot_ui_open_free_offer_button.h"

#include "economy/catalogue/price_currencies.h"
#include "economy/catalogue/slingshot_tickets_item.h"
#include "economy/shop/pricing.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "framework/ui/ui_controller.h"
#include "slingshot/screens/slingshot_ui_tickets_offer_free.h"

namespace SlingshotGame {

void SlingshotUIOpenFreeOfferButton::Inject(Engine::Injector& injector) {
    SlingshotUIOpenOfferButton::Inject(injector);
    Items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
}

void SlingshotUIOpenFreeOfferButton::Visit(Engine::FieldVisitor& v) {
    SlingshotUIOpenOfferButton::Visit(v);
    v.Field("freeTicketsItem", freeTicketsItem_);
    v.Field("indicator", indicator_);
}

void SlingshotUIOpenFreeOfferButton::OnDestroy() {
    offerClosed_.Disconnect();
    SlingshotUIOpenOfferButton::OnDestroy();
}

void SlingshotUIOpenFreeOfferButton::RefreshIndicator() {
    Engine::GameObject* indicator = indicator_.Get();
    if (!indicator) return;
    // No storage, no item and an item of another type all end as null, which hides the marker.
    auto item = Items_ ? std::dynamic_pointer_cast<Bowfolk::SlingshotTicketsItem>(Items_->ItemFor(freeTicketsItem_))
                       : nullptr;
    const auto pricing = item ? item->CurrentPricing() : nullptr;
    // Both conditions are needed: a pack that can be bought but is currently priced in another
    // currency gets no marker.
    indicator->SetActive(pricing && dynamic_cast<const Bowfolk::FreeCurrency*>(pricing->Currency.get()) &&
                         item->CanBePurchased());
}

Engine::Owned<void> SlingshotUIOpenFreeOfferButton::Open() {
    Thornvale::UI::UIController* ui = controller();
    if (!ui) co_return;
    // Raised before the wait, so the base's click handler ignores further clicks while the popup
    // is being created.
    opening_ = true;
    SlingshotUITicketsOfferFree* offer = co_await ui->AddScreenAsync<SlingshotUITicketsOfferFree>(
        std::string(SlingshotUITicketsOfferFree::kAddressableKey));
    opening_ = false;
    if (!offer) co_return;
    offer->SetShowReason("icon_click");
    // Subscribed before Show, so the first close is already heard.
    offerClosed_ = offer->OnClosed().Subscribe([this] { RefreshIndicator(); });
    offer->Show();
}

}  // namespace SlingshotGame
