/*
 * Loads the paid ticket offer popup through the UI controller and shows it; without a controller
 * or a loaded popup nothing opens.
 */
#include "slingshot/screens/slingshot_ui_open_paid_offer_button.h"

#include <string>

#include "framework/ui/ui_controller.h"
#include "slingshot/screens/slingshot_ui_tickets_offer_paid.h"

namespace SlingshotGame {

Engine::Owned<void> SlingshotUIOpenPaidOfferButton::Open() {
    Thornvale::UI::UIController* ui = controller();
    if (!ui) co_return;
    opening_ = true;
    SlingshotUITicketsOfferPaid* offer = co_await ui->AddScreenAsync<SlingshotUITicketsOfferPaid>(
        std::string(SlingshotUITicketsOfferPaid::kAddressableKey));
    opening_ = false;
    if (!offer) co_return;
    // Given before Show, so the reason is already there when the show starts.
    offer->SetShowReason("icon_click");
    offer->Show();
}

}  // namespace SlingshotGame
