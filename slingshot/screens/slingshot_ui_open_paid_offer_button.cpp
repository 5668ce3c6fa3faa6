#include "slingshot/screens/slingshot_ui_open_paid_offer_button.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/configs/features_config.h"
#include "slingshot/screens/slingshot_ui_tickets_offer_paid.h"

namespace SlingshotGame {

void SlingshotUIOpenPaidOfferButton::Inject(Engine::Injector& injector) {
    UIController_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    FeaturesConfig_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
}

void SlingshotUIOpenPaidOfferButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

void SlingshotUIOpenPaidOfferButton::Start() {
    if (!FeaturesConfig_ || !FeaturesConfig_->SlingshotModeEnabled) {
        gameObject().SetActive(false);
        return;
    }
    if (Engine::Button* button = button_.Get())
        clicked_ = button->onClick().Subscribe([this] {
            if (!opening_) Open().Forget();
        });
}

void SlingshotUIOpenPaidOfferButton::OnDestroy() {
    clicked_.Disconnect();
}

Engine::Owned<void> SlingshotUIOpenPaidOfferButton::Open() {
    Thornvale::UI::UIController* ui = UIController_ ? UIController_->instance() : nullptr;
    if (!ui) co_return;
    opening_ = true;
    SlingshotUITicketsOfferPaid* offer =
        co_await ui->AddScreenAsync<SlingshotUITicketsOfferPaid>(std::string(SlingshotUITicketsOfferPaid::kAddressableKey));
    opening_ = false;
    if (!offer) co_return;
    offer->SetShowReason("icon_click");
    offer->Show();
}

}  // namespace SlingshotGame
