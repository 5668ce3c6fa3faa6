/*
 * Adds the embedded gems offer to the shared popup: its purchase counts like a pack's, and its
 * price can also call for the gems counter.
 */
#include "slingshot/screens/slingshot_ui_tickets_offer_free.h"

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/price_currencies.h"
#include "engine/serialization/field_visitor.h"
#include "screens/offers/ui_gems_offer.h"

namespace SlingshotGame {

void SlingshotUITicketsOfferFree::Visit(Engine::FieldVisitor& v) {
    SlingshotUITicketsOfferBase::Visit(v);
    v.Field("ticketsOffer", ticketsOffer_);
}

void SlingshotUITicketsOfferFree::Start() {
    // Subscribed before the base Start, whose node refresh may already show this offer.
    if (::UI::ScreensElements::UIGemsOffer* offer = ticketsOffer_.Get())
        Listen(offer->OnItemBought().Subscribe([this] { OnItemBoughtSucceeded(); }));
    SlingshotUITicketsOfferBase::Start();
}

void SlingshotUITicketsOfferFree::BeforeCurrencyNodes() {
    // The refresh runs several times; the offer is shown once, when the popup has both started and
    // begun to show.
    if (!shown_ || !offersInitialized_ || ticketsOfferShown_) return;
    if (::UI::ScreensElements::UIGemsOffer* offer = ticketsOffer_.Get()) {
        ticketsOfferShown_ = true;
        offer->Show(kPlacement, ShowReason());
    }
}

bool SlingshotUITicketsOfferFree::WantsGemsCounter() const {
    if (SlingshotUITicketsOfferBase::WantsGemsCounter()) return true;
    const ::UI::ScreensElements::UIGemsOffer* offer = ticketsOffer_.Get();
    Bowfolk::BowfolkItem* item = offer ? offer->item() : nullptr;
    // A missing offer, item or currency makes the cast or the check null, and the tickets counter
    // stays.
    return item && dynamic_cast<const Bowfolk::GemsCurrency*>(item->CurrentCurrency().get()) != nullptr;
}

}  // namespace SlingshotGame
