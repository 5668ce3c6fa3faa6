#include "slingshot/screens/slingshot_ui_open_free_offer_button.h"

#include "economy/catalogue/price_currencies.h"
#include "economy/catalogue/slingshot_tickets_item.h"
#include "economy/shop/pricing.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/configs/features_config.h"
#include "slingshot/screens/slingshot_ui_tickets_offer_free.h"

namespace SlingshotGame {

void SlingshotUIOpenFreeOfferButton::Inject(Engine::Injector& injector) {
    UIController_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    FeaturesConfig_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    Items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
}

void SlingshotUIOpenFreeOfferButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("freeTicketsItem", freeTicketsItem_);
    v.Field("indicator", indicator_);
}

void SlingshotUIOpenFreeOfferButton::Start() {
    if (!FeaturesConfig_ || !FeaturesConfig_->SlingshotModeEnabled) {
        gameObject().SetActive(false);
        return;
    }
    if (Engine::Button* button = button_.Get())
        clicked_ = button->onClick().Subscribe([this] {
            if (!opening_) Open().Forget();
        });
    RefreshIndicator();
}

void SlingshotUIOpenFreeOfferButton::OnEnable() {
    RefreshIndicator();
}

void SlingshotUIOpenFreeOfferButton::OnDestroy() {
    clicked_.Disconnect();
    offerClosed_.Disconnect();
}

void SlingshotUIOpenFreeOfferButton::RefreshIndicator() {
    Engine::GameObject* indicator = indicator_.Get();
    if (!indicator) return;
    auto item = Items_ ? std::dynamic_pointer_cast<Bowfolk::SlingshotTicketsItem>(Items_->ItemFor(freeTicketsItem_))
                       : nullptr;
    const auto pricing = item ? item->CurrentPricing() : nullptr;
    indicator->SetActive(pricing && dynamic_cast<const Bowfolk::FreeCurrency*>(pricing->Currency.get()) &&
                         item->CanBePurchased());
}

Engine::Owned<void> SlingshotUIOpenFreeOfferButton::Open() {
    Thornvale::UI::UIController* ui = UIController_ ? UIController_->instance() : nullptr;
    if (!ui) co_return;
    opening_ = true;
    SlingshotUITicketsOfferFree* offer =
        co_await ui->AddScreenAsync<SlingshotUITicketsOfferFree>(std::string(SlingshotUITicketsOfferFree::kAddressableKey));
    opening_ = false;
    if (!offer) co_return;
    offer->SetShowReason("icon_click");
    offerClosed_ = offer->OnClosed().Subscribe([this] { RefreshIndicator(); });
    offer->Show();
}

}  // namespace SlingshotGame
