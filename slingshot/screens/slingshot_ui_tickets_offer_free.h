#pragma once
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "slingshot/screens/slingshot_ui_tickets_offer_base.h"

namespace UI::ScreensElements {
class UIGemsOffer;
}

namespace SlingshotGame {

// The popup a launch without a ticket (or the menu's free offer button) opens: the ticket packs
// with the timed free one, and the main game's gems offer. The first purchase raises
// TicketBought once, then the popup closes.
class SlingshotUITicketsOfferFree final : public SlingshotUITicketsOfferBase {
    BOWFOLK_COMPONENT(SlingshotUITicketsOfferFree)

public:
    static constexpr std::string_view kAddressableKey = "Popup_TicketOffer_Free";
    static constexpr const char* kPlacement = "tickets_offer_free";

    void Visit(Engine::FieldVisitor& v) override;
    Engine::Event<>& TicketBought() { return ticketBought_; }
    bool ticketsOfferShown() const { return ticketsOfferShown_; }

protected:
    std::string Placement() const override { return kPlacement; }
    bool WantsGemsCounter() const override;
    void OnFirstPurchase() override { ticketBought_.Invoke(); }
    void Start() override;
    void BeforeCurrencyNodes() override;

private:
    Engine::Ref<::UI::ScreensElements::UIGemsOffer> ticketsOffer_;
    bool ticketsOfferShown_ = false;
    Engine::Event<> ticketBought_;
};

}  // namespace SlingshotGame
