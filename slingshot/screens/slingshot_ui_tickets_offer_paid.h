#pragma once
#include <string>
#include <string_view>

#include "engine/scene/component_registry.h"
#include "slingshot/screens/slingshot_ui_tickets_offer_base.h"

namespace SlingshotGame {

// The ticket shop popup of the menu's paid offer button: ticket packs for an advertisement and
// for gems; a purchase closes it.
class SlingshotUITicketsOfferPaid final : public SlingshotUITicketsOfferBase {
    BOWFOLK_COMPONENT(SlingshotUITicketsOfferPaid)

public:
    static constexpr std::string_view kAddressableKey = "Popup_TicketOffer_Shop";
    static constexpr const char* kPlacement = "tickets_offer_shop";

protected:
    std::string Placement() const override { return kPlacement; }
};

}  // namespace SlingshotGame
